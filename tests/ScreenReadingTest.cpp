/*
 * Checks the text a screen reader gets for the colony's screen, by playing a started game and
 * comparing readings with what the scene shows. The fixture's tests take a reading as a value and
 * look controls up in it by object name. A reading does not follow the scene: after a click, a tap
 * or a change of language a frame is run and a new reading taken. The last test needs no scene and
 * checks only how marks become words.
 */
#include "frontend/sdl/ScreenReading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/sdl/PointerInput.h"
#include "game/menus/Example.h"
#include "support/GameFixture.h"

namespace hope {
namespace {

// What a screen reader is told of the colony's screen: the card and the buttons a finger
// could reach, in the game's language.
class ScreenReadingTest : public test::GameFixture {
  protected:
    // The titles are loaded once the game has started, and the frame that follows gives the scene
    // a turn with them before a test reads it. In each entry the Turkish text comes first and the
    // English second.
    void SetUp() override {
        GameFixture::SetUp();
        StartGame();
        LocalizationTable panels;
        panels.entries["workers.title"] = {"İşçiler", "Workers"};
        panels.entries["build.title"] = {"İnşaat", "Construction"};
        panels.entries["laws.title"] = {"Yasalar", "Laws"};
        engine->language().Load(panels);
        Frames(1);
    }
    ScreenReading Read() { return ScreenReading::Of(*scene, engine->language()); }
    // The pointer leads into the reading's own list, so the reading must outlive it: keep a
    // reading in a variable before using a control's fields. On a temporary Read() the result
    // serves only for a comparison with nullptr in the same expression.
    static const ScreenReading::Control* ControlOf(const ScreenReading& r, const char* object) {
        const auto found = std::find_if(r.controls.begin(), r.controls.end(),
                                        [&](const auto& c) { return c.object == object; });
        return found == r.controls.end() ? nullptr : &*found;
    }
    // Tests about the card call this first, because the explanation stands over it when a game
    // opens. It clicks the button directly, without a hit test, and does nothing when the button
    // is not active.
    void CloseTheExplanation() {
        if (SceneObject* close = scene->FindActive("ExplanationClose[6]")) {
            close->GetComponent<PushButton>()->Click();
            Frames(1);
        }
    }
    // Goes through the pointer's path, unlike a direct Click(), and fails with the reason it was
    // given. The object must be active, since the search result is dereferenced at once. A failed
    // assertion leaves this helper, not the test that called it.
    void Tap(const char* object) {
        std::string why;
        ASSERT_TRUE(PointerInput::Tap(*scene, *scene->FindActive(object), why)) << why;
        Frames(1);
    }
};

TEST_F(ScreenReadingTest, TheCardIsReadWithWhatEachAnswerMoves) {
    CloseTheExplanation();
    const std::string id = test::IdOf(Card());
    const ScreenReading reading = Read();
    EXPECT_EQ(reading.language, "en");
    ASSERT_TRUE(reading.hasCard);
    EXPECT_EQ(reading.card.speaker, "Speaker " + id);
    EXPECT_EQ(reading.card.request, "Request " + id);
    ASSERT_EQ(reading.card.answers.size(), 2u);
    EXPECT_EQ(reading.card.answers[0].words, "Yes");
    EXPECT_EQ(reading.card.answers[0].moves, "iron falls by 10");
    EXPECT_EQ(reading.card.answers[1].words, "No");
    EXPECT_EQ(reading.card.answers[1].moves, "hope falls");

    // The answers are buttons named by their words, and the row's pictures by their panels.
    const ScreenReading::Control* yes = ControlOf(reading, "Option1");
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(yes->name, "Yes");
    EXPECT_EQ(yes->description, "iron falls by 10");
    // Drawn where the finger finds it: the option's own size, on the lower card.
    EXPECT_EQ(yes->bounds.w, Card()->FindByName("Option1")->LocalRect().w);
    EXPECT_GT(yes->bounds.y, Card()->FindByName("Request")->LocalRect().y);
    const std::vector<std::pair<const char*, const char*>> row = {{"Buttons[0]", "Workers"},
                                                                  {"Buttons[1]", "Construction"},
                                                                  {"Buttons[2]", "Laws"},
                                                                  {"MenuButton", "Menu"}};
    for (const auto& [object, name] : row) {
        const ScreenReading::Control* control = ControlOf(reading, object);
        ASSERT_NE(control, nullptr) << object;
        EXPECT_EQ(control->name, name) << object;
        EXPECT_EQ(control->description, "") << object;
    }
    // Nothing changed, nothing new to say.
    EXPECT_EQ(Read(), reading);
}

TEST_F(ScreenReadingTest, WhatCoversTheCardTakesItsButtonsAway) {
    // The first explanation stands over the card: its own button is the one to press.
    // It says what it explains.
    {
        const ScreenReading covered = Read();
        // hasCard stays true under a cover, so it does not tell whether the answers can be
        // pressed.
        EXPECT_TRUE(covered.hasCard);
        EXPECT_EQ(ControlOf(covered, "Option1"), nullptr);
        EXPECT_EQ(ControlOf(covered, "Buttons[0]"), nullptr);
        const ScreenReading::Control* close = ControlOf(covered, "ExplanationClose[6]");
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->name, Label("ExplanationClose[6]Text").Text());
        EXPECT_EQ(close->description,
                  Label("ExplanationTitle[6]").Text() + ". " + Label("ExplanationText[6]").Text());
        CloseTheExplanation();
    }
    ASSERT_NE(ControlOf(Read(), "Option1"), nullptr);
    Tap("Buttons[0]");
    // The panel's first opening explains it, over the panel.
    SceneObject* explained = scene->FindActive("ExplanationClose[0]");
    ASSERT_NE(explained, nullptr);
    ASSERT_NE(ControlOf(Read(), "ExplanationClose[0]"), nullptr);
    EXPECT_EQ(ControlOf(Read(), "WorkersClose"), nullptr);
    explained->GetComponent<PushButton>()->Click();
    Frames(1);
    // With the explanation gone the panel's own close button is offered, while the answers stay
    // absent because the panel still covers them.
    const ScreenReading panel = Read();
    EXPECT_EQ(ControlOf(panel, "Option1"), nullptr);
    EXPECT_EQ(ControlOf(panel, "Option2"), nullptr);
    const ScreenReading::Control* close = ControlOf(panel, "WorkersClose");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->name, "Close");
}

TEST_F(ScreenReadingTest, ATurkishGameIsReadInTurkish) {
    CloseTheExplanation();
    Example::Choose(engine->services(), "Turkish");
    Frames(1);
    const ScreenReading reading = Read();
    EXPECT_EQ(reading.language, "tr");
    EXPECT_EQ(reading.card.answers[0].words, "Evet");
    EXPECT_EQ(reading.card.answers[0].moves, "demir 10 azalır");
    EXPECT_EQ(ControlOf(reading, "Buttons[0]")->name, "İşçiler");
    EXPECT_EQ(ControlOf(reading, "MenuButton")->name, "Menü");
}

TEST(ScreenReadingMarks, EachMarkIsSaidInWords) {
    struct Case {
        int kind;
        // An arrow alone gives a direction, digits after it an amount, a doubled arrow a twofold
        // change: kind 1 with ▼20 is "water falls by 20". Kind 5 takes sideways arrows instead.
        const char* mark;
        bool turkish;
        const char* words;
    };
    const Case cases[] = {
        {0, "▼", false, "iron falls"},
        {3, "▲▲", false, "food rises twice over"},
        {3, "▲▲", true, "gıda iki kat artar"},
        {1, "▼20", false, "water falls by 20"},
        {4, "▼20", true, "umut 20 azalır"},
        {5, "◀", false, "the balance leans toward the first settlers"},
        {5, "▶", true, "denge Finansörlere kayar"},
        {5, "▶4", false, "the balance leans 4 toward the financiers"},
        {6, "▲", false, "more adults"},
        {7, "▼3", true, "çocuk sayısı 3 azalır"},
        // A mark the reading does not know is read as it is drawn.
        {2, "?", false, "?"},
        {9, "▲", false, "▲"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScreenReading::MarkInWords(c.kind, c.mark, c.turkish), c.words)
            << c.kind << " " << c.mark;
    }
}

}  // namespace
}  // namespace hope
