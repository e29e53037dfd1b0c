#pragma once

#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ShippedContent.h"
#include "content/CardContent.h"
#include "content/Content.h"
#include "content/ConversationContent.h"
#include "content/LayoutContent.h"
#include "game/deck/PanelManager.h"
#include "game/economy/LawButtonsFunctions.h"
#include "game/economy/WorkersPanel.h"
#include "game/ledger/SourceManager.h"
#include "game/ledger/selectioneffects.h"
#include "platform/Engine.h"
#include "platform/ImageView.h"
#include "platform/MemorySaveStore.h"
#include "platform/PushButton.h"
#include "platform/TextLabel.h"
#include "platform/ValueSlider.h"
#include "scenes/GameScene.h"

namespace hope::test {

// A small deck: n base cards whose options cost 10 iron (option 1) or 5 hope
// (option 2), and two cards in each group.
inline CardContent MakeCard(const std::string& id, const std::string& group) {
    CardContent card;
    card.id = id;
    card.group = group;
    card.speaker = {"Konuşan " + id, "Speaker " + id};
    card.request = {"İstek " + id, "Request " + id};
    card.options[0].text = {"Evet", "Yes"};
    card.options[0].effects.iron = -10;
    card.options[1].text = {"Hayır", "No"};
    card.options[1].effects.hope = -5;
    return card;
}

// The game's own layouts: every scene is placed as the game places it.
inline const LayoutBook& GameLayouts() {
    static const LayoutBook layouts = [] {
        ContentErrors errors;
        LocalizationTable texts;
        YAML::Node root;
        const std::string file = std::string(HOPE_SOURCE_CONTENT_DIR) + "/texts.yaml";
        if (LoadYamlFile(file, file, errors, root))
            LoadLocalizationTable(root, file, errors, texts);
        LayoutBook book;
        LoadLayouts(HOPE_SOURCE_CONTENT_DIR, texts, errors, book);
        EXPECT_TRUE(errors.Empty()) << errors.Joined();
        return book;
    }();
    return layouts;
}

inline Content SmallContent(int baseCards = 6) {
    Content content;
    content.layouts = GameLayouts();
    for (int i = 0; i < baseCards; ++i)
        content.deck.base.push_back(MakeCard("b" + std::to_string(i), "base"));
    for (int i = 0; i < 2; ++i) {
        content.deck.rich.push_back(MakeCard("r" + std::to_string(i), "rich"));
        content.deck.childLabour.push_back(MakeCard("c" + std::to_string(i), "childLabour"));
        content.deck.extraWork.push_back(MakeCard("e" + std::to_string(i), "extraWork"));
    }
    content.deck.settlersTr = {"İlk gelenler 1", "İlk gelenler 2"};
    content.deck.settlersEn = {"Settlers 1", "Settlers 2"};
    content.deck.financiersTr = {"Finansörler 1", "Finansörler 2"};
    content.deck.financiersEn = {"Financiers 1", "Financiers 2"};
    content.deck.hopeTr = {"Umut 1", "Umut 2"};
    content.deck.hopeEn = {"Hope 1", "Hope 2"};
    content.deck.notEnough = {"Yeterli kaynak yok!", "Not enough resources!"};
    return content;
}

// A two-node conversation in both languages: a greeting, then two choices that both run
// the given actions and end.
inline void AddConversation(Content& content, const std::string& id,
                            std::vector<ConversationAction> actions) {
    ConversationPair pair;
    pair.id = id;
    for (const bool turkish : {true, false}) {
        ConversationAsset asset;
        asset.name = id;
        ConversationNode greeting;
        greeting.label = "greeting";
        greeting.speaker = turkish ? "Kaptan Rıza" : "Captain Rıza";
        greeting.text = (turkish ? "Merhaba " : "Hello ") + id;
        greeting.next = 1;
        ConversationNode ask;
        ask.label = "ask";
        ask.speaker = greeting.speaker;
        ask.text = turkish ? "Ne dersin?" : "What do you say?";
        for (int i = 0; i < 2; ++i) {
            ConversationChoice choice;
            choice.text = (turkish ? "Seçenek " : "Option ") + std::to_string(i + 1);
            choice.actions = actions;
            ask.choices.push_back(choice);
        }
        asset.nodes = {greeting, ask};
        (turkish ? pair.turkish : pair.english) = asset;
    }
    content.conversations.byId[id] = pair;
}

// The game's own texts in both languages, read once, for tests of what a player reads.
inline const LocalizationTable& GameTexts() {
    return ShippedContent().texts;
}

// The content id of a card, as the scene names its object.
inline std::string IdOf(const SceneObject* card) {
    return card == nullptr ? "" : card->Name().substr(std::string("Card_").size());
}

// What the player sees of the deck, and what it holds.
struct Table {
    std::string card;               // the card on show; empty when none is
    std::vector<std::string> face;  // each layer of its person: picture and colour
    std::vector<std::string> draw, discard;
    friend bool operator==(const Table&, const Table&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Table& t) {
    out << "card " << t.card << ", draw";
    for (const auto& id : t.draw) out << ' ' << id;
    out << ", discard";
    for (const auto& id : t.discard) out << ' ' << id;
    return out;
}

// Each layer of a card's person: its tag, picture and colour.
inline std::vector<std::string> FaceOf(SceneObject& card) {
    std::vector<std::string> face;
    for (const auto& layer : card.FindByName("Person")->Children()) {
        const ImageView& image = *layer->GetComponent<ImageView>();
        const Colour& c = image.GetColour();
        face.push_back(layer->Tag() + " " + image.GetPicture().name + " " + std::to_string(c.r) +
                       "," + std::to_string(c.g) + "," + std::to_string(c.b));
    }
    return face;
}

inline Table TableOf(const PanelManager& deck) {
    Table t;
    if (SceneObject* card = deck.CardOnShow()) {
        t.card = IdOf(card);
        t.face = FaceOf(*card);
    }
    for (const SceneObject* card : deck.panels) t.draw.push_back(IdOf(card));
    for (const SceneObject* card : deck.YedekPanels) t.discard.push_back(IdOf(card));
    return t;
}

// The game scene, built from a content set and started on a store, driven as a player
// drives it.
class GameFixture : public ::testing::Test {
  protected:
    MemorySaveStore store;
    SaveStore* activeStore = &store;  // a test may play on another store
    std::unique_ptr<Engine> engine;
    Content content = SmallContent();
    Scene* scene = nullptr;
    // Empty scenes registered beside the game, for what leaves it.
    std::vector<std::string> otherScenes;
    // The device the game runs on; the engine's own desktop one when null.
    Device* device = nullptr;

    void SetUp() override { store.SetString("LocalizationSetting", "English"); }

    // Builds and starts the scene; call again to model a new start of the game.
    void StartGame(std::uint64_t seed = 99) {
        StopGame();
        engine = std::make_unique<Engine>(*activeStore, seed, nullptr, device);
        engine->log().SetEcho(false);
        engine->log().SetCapture(true);
        engine->loader().Register("Game",
                                  [this](Services& s) { return BuildGameScene(content, s); });
        for (const std::string& name : otherScenes) {
            engine->loader().Register(
                name, [name](Services& s) { return std::make_unique<Scene>(name, s); });
        }
        ASSERT_TRUE(engine->LoadScene("Game"));
        scene = engine->CurrentScene();
    }

    // Ends the scene as quitting does.
    void StopGame() {
        scene = nullptr;
        engine.reset();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine->Frame(1.0 / 60.0);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

    SourceManager& ledger() { return *Find("Systems")->GetComponent<SourceManager>(); }
    PanelManager& deck() { return *Find("Systems")->GetComponent<PanelManager>(); }
    WorkersPanel& workers() { return *Find("Systems")->GetComponent<WorkersPanel>(); }
    LawButtonsFunctions& laws() { return *Find("Systems")->GetComponent<LawButtonsFunctions>(); }
    SceneObject* Find(const std::string& name) { return scene->Find(name); }
    TextLabel& Label(const std::string& name) { return *Find(name)->GetComponent<TextLabel>(); }
    bool Shown(const std::string& name) { return Find(name)->ActiveInHierarchy(); }

    SceneObject* Card() { return deck().CardOnShow(); }
    selectioneffects& CardEffects() { return *Card()->GetComponent<selectioneffects>(); }
    // Taps an option of the card on show, as the player does: once the card has been in
    // view long enough to answer.
    void Choose(int option) {
        auto* button =
            Card()->FindByName(option == 1 ? "Option1" : "Option2")->GetComponent<PushButton>();
        while (button->RestLeft() > 0.0) Frames(1);
        ASSERT_TRUE(button->Click());
        Frames(1);
    }
};

}  // namespace hope::test
