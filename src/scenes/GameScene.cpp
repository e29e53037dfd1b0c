#include "scenes/GameScene.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "content/CardContent.h"
#include "content/Content.h"
#include "game/deck/PanelManager.h"
#include "game/deck/WaitADayButton.h"
#include "game/economy/BuildingPanel.h"
#include "game/economy/LawButtonsFunctions.h"
#include "game/economy/PriceTags.h"
#include "game/economy/ShipYard.h"
#include "game/economy/WorkersPanel.h"
#include "game/ledger/ChoicePreview.h"
#include "game/ledger/SourceManager.h"
#include "game/ledger/selectioneffects.h"
#include "game/menus/BackKey.h"
#include "game/menus/ChoiceMarks.h"
#include "game/menus/PanelController.h"
#include "game/menus/PauseMenu.h"
#include "game/menus/SettingsMenu.h"
#include "game/menus/UiSounds.h"
#include "game/saving/ConversationProgress.h"
#include "game/saving/PlayerData.h"
#include "game/scenery/PersonLook.h"
#include "game/scenery/PlatformController.h"
#include "game/scenery/RenkAta.h"
#include "game/story/Chronicle.h"
#include "game/story/ConversationView.h"
#include "game/story/MainStoryManager.h"
#include "game/story/MusicDirector.h"
#include "game/story/SpeakerPortrait.h"
#include "game/story/TaskManager.h"
#include "platform/CardSwipe.h"
#include "platform/ConversationPlayer.h"
#include "platform/ImageView.h"
#include "platform/SaveStore.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/SoundPlayer.h"
#include "platform/SpriteView.h"
#include "scenes/ChroniclePanels.h"
#include "scenes/ColonyHolder.h"
#include "scenes/ConversationActions.h"
#include "scenes/GamePanels.h"
#include "scenes/LayoutPlace.h"
#include "scenes/LoadingPanel.h"
#include "scenes/PausePanel.h"
#include "scenes/SaveNotices.h"
#include "scenes/SceneWorld.h"
#include "scenes/SettingsPanel.h"
#include "scenes/Ui.h"

namespace hope {

namespace {

constexpr Colour kDim{0.75f, 0.8f, 0.9f, 1.0f};

// A number with its icon: the item's rectangle holds both, the icon a square at its left.
TextLabel& Stat(SceneObject& parent, const LayoutItem& item) {
    const Rect rect = item.rect;
    ui::Image(parent, item.name + "Icon", {rect.x, rect.y, rect.h, rect.h}, item.picture);
    TextLabel& label = ui::Text(parent, item, "0", ui::kFrost, TextAlign::Left);
    label.owner().SetRect(rect.x + rect.h + 8, rect.y, rect.w - rect.h - 8, rect.h);
    label.SetWrap(false);  // a number on two lines reads as two numbers
    return label;
}

SceneObject& BuildHud(SceneObject& canvas, SourceManager& s, const ScreenLayout& L) {
    SceneObject& hud = ui::Panel(canvas, L["PanelsImage[0]"], {1, 1, 1, 0.9f});
    TextLabel** values[4] = {&s.ironText, &s.WaterText, &s.OilText, &s.FoodText};
    TextLabel** indicators[4] = {&s.previousironText, &s.previousWaterText, &s.previousOilText,
                                 &s.previousFoodText};
    const char* valueNames[4] = {"ironText", "WaterText", "OilText", "FoodText"};
    const char* indicatorNames[4] = {"previousironText", "previousWaterText", "previousOilText",
                                     "previousFoodText"};
    // The amount, and the mark of its direction just before it, under the indicator's object
    // so that it shows and hides with it.
    const auto indicator = [&](const std::string& name) -> TextLabel& {
        TextLabel& amount = ui::Text(hud, L[name], "", ui::kGain, TextAlign::Left);
        amount.SetWrap(false);
        const float size = amount.Size();
        const Rect rect = amount.owner().LocalRect();
        const float markWidth = size * 0.85f;
        const std::string stem = name.substr(0, name.size() - std::string("Text").size());
        TextLabel& mark =
            ui::Text(amount.owner(), stem + "Mark", {-markWidth - 2, 0, markWidth, rect.h},
                     SourceManager::kGainMark, size, ui::kGain, TextAlign::Right);
        mark.SetWrap(false);
        s.changeMarks.push_back({&amount, &mark});
        return amount;
    };
    for (int k = 0; k < 4; ++k) {
        *values[k] = &Stat(hud, L[valueNames[k]]);
        *indicators[k] = &indicator(indicatorNames[k]);
    }
    s.PopulationText = &Stat(hud, L["PopulationText"]);
    s.previousPopulationText = &indicator("previousPopulationText");
    s.AdultPopulationText = &Stat(hud, L["AdultPopulationText"]);
    s.ChildPopulationText = &Stat(hud, L["ChildPopulationText"]);
    s.LaborPopulationText = &Stat(hud, L["LaborPopulationText"]);
    s.WorkingPopulationText = &Stat(hud, L["WorkingPopulationText"]);
    s.TimeText = &Stat(hud, L["TimeText"]);
    ui::LocalText(hud, L["DayCaption"], kDim, TextAlign::Left);
    s.TimeGerisayımText = &Stat(hud, L["TimeGerisayımText"]);
    ui::LocalText(hud, L["PayoutCaption"], kDim, TextAlign::Left);

    ui::Image(hud, L["HopeIcon"]);
    s.HopeBar = &ui::Slider(hud, L["HopeBar"], 0, 100, 50, false, false);
    constexpr Colour kLantern{1.0f, 0.72f, 0.28f, 1.0f};
    s.HopeBar->SetFillColour(kLantern);
    s.HopeText = &ui::Text(hud, L["HopeText"], "50", kLantern, TextAlign::Left);
    s.HopeText->SetWrap(false);
    s.HopeText->SetBold(true);
    s.RichAndPoorBar = &ui::Slider(hud, L["RichAndPoorBar"], 0, 100, 50, false, false);
    s.RichAndPoorBar->SetFillColour(ui::kBrass);
    // The balance and its marks show and hide with its bar: the even middle, the two
    // deadly ends in the colour of loss, and which side each half leans to.
    SceneObject& balance = s.RichAndPoorBar->owner();
    ui::Image(balance, L["BalanceIcon"]);
    ui::Image(balance, L["BalanceCentre"], ui::kFrost);
    for (int end = 0; end < 2; ++end) ui::Image(balance, L["BalanceEnds"], ui::kLoss, end);
    constexpr const char* kSides[2] = {"balance.settlers", "balance.financiers"};
    for (int side = 0; side < 2; ++side) {
        TextLabel& words = ui::LocalText(balance, L["BalanceSides"], kDim,
                                         side == 0 ? TextAlign::Left : TextAlign::Right, side);
        words.SetLocalizationKey(kSides[side]);
        words.SetWrap(false);
    }
    return hud;
}

// A person of six layers, drawn from the look's lists.
SceneObject& BuildPerson(SceneObject& parent, const std::string& name, Rect rect,
                         const PersonLook& look) {
    // The person carries the component that holds the look's lists, and the layers under it start
    // without a picture. The same builder serves the cards and the dialogue, which differ only in
    // rectangle and look.
    SceneObject& person = parent.AddChild(name);
    person.SetRect(rect);
    look.Apply(person.AddComponent<RenkAta>());
    // The order is the stacking order, since siblings are drawn as they stand in the tree: the
    // body lies at the bottom and the clothes cover the rest.
    for (const char* layer : {"Body", "Skin", "Eyes", "Hair", "Beard", "Clothes"}) {
        SceneObject& l = person.AddChild(layer);
        l.SetRect(0, 0, rect.w, rect.h);
        l.SetTag(layer);
        l.AddComponent<ImageView>();
    }
    return person;
}

// One card: its person, the request and the two options.
SceneObject& BuildCard(SceneObject& parent, const CardContent& card, LocalizationTable& texts,
                       const PersonLook& look, const ScreenLayout& L) {
    const std::string key = "card." + card.id;
    texts.entries[key + ".speaker"] = {card.speaker.turkish, card.speaker.english};
    texts.entries[key + ".request"] = {card.request.turkish, card.request.english};
    texts.entries[key + ".option1"] = {card.options[0].text.turkish, card.options[0].text.english};
    texts.entries[key + ".option2"] = {card.options[1].text.turkish, card.options[1].text.english};

    SceneObject& object = ui::Panel(parent, L["Card"]);
    object.SetName("Card_" + card.id);
    object.SetTag(card.tag);
    BuildPerson(object, "Person", L["Person"].rect, look)
        .AddComponent<LayoutPlace>(L["Person"], -1);
    TextLabel& speaker = ui::LocalText(object, L["Speaker"], ui::kInk);
    speaker.SetLocalizationKey(key + ".speaker");
    speaker.SetBold(true);
    ui::LocalText(object, L["Request"], ui::kInk).SetLocalizationKey(key + ".request");
    for (const std::string option : {"1", "2"}) {
        const std::string name = "Option" + option;
        PushButton& button = ui::Button(object, L[name], nullptr);
        button.owner()
            .FindByName(name + "Text")
            ->GetComponent<TextLabel>()
            ->SetLocalizationKey(key + ".option" + option);
    }
    for (const char* name : {"Option1", "Option2"}) object.FindByName(name)->SetTag("seçimbutonu");
    object.SetActive(false);
    return object;
}

void WireCard(SceneObject& object, const CardContent& card, selectioneffects& e) {
    const CardEffects& a = card.options[0].effects;
    const CardEffects& b = card.options[1].effects;
    e.ironEffect1 = a.iron;
    e.WaterEffect1 = a.water;
    e.OilEffect1 = a.oil;
    e.FoodEffect1 = a.food;
    e.HopeEffect1 = a.hope;
    e.RichAndPoorEffect1 = a.richAndPoor;
    e.AdultPopulationEffect1 = a.adults;
    e.ChildPopulationEffect1 = a.children;
    e.ironEffect2 = b.iron;
    e.WaterEffect2 = b.water;
    e.OilEffect2 = b.oil;
    e.FoodEffect2 = b.food;
    e.HopeEffect2 = b.hope;
    e.RichAndPoorEffect2 = b.richAndPoor;
    e.AdultPopulationEffect2 = b.adults;
    e.ChildPopulationEffect2 = b.children;
    for (int option = 1; option <= 2; ++option) {
        auto* button =
            object.FindByName("Option" + std::to_string(option))->GetComponent<PushButton>();
        button->AddListener([&e, option] { e.Choose(option); });
        button->SetRestAfterShown(selectioneffects::kTimeToRead);
    }
    // A drag to the left answers with the first option, to the right with the second: the
    // first usually takes the settlers' side, and the balance puts the settlers on the left.
    auto& swipe = object.AddComponent<CardSwipe>();
    for (CardSwipe::Side* side : {&swipe.left, &swipe.right}) {
        SceneObject& option = *object.FindByName(side == &swipe.left ? "Option1" : "Option2");
        const Rect r = option.LocalRect();
        side->option = option.GetComponent<PushButton>();
        side->light = &ui::Panel(option, option.Name() + "Light", {-14, -12, r.w + 28, r.h + 24},
                                 "art/ui/option_light.svg");
        side->light->SetActive(false);
    }
}

// Under each option's words, a mark for every thing the option moves.
void BuildPreview(SceneObject& object, const selectioneffects& e, ChoicePreview& preview,
                  const ScreenLayout& L) {
    constexpr Colour kUp{0.50f, 0.92f, 0.55f, 1.0f};
    constexpr Colour kDown{1.0f, 0.50f, 0.44f, 1.0f};
    preview.cells.reserve(16);  // at most eight marks an option
    for (int option = 1; option <= 2; ++option) {
        const std::string name = "Option" + std::to_string(option);
        SceneObject& button = *object.FindByName(name);
        SceneObject& words = *button.FindByName(name + "Text");
        const LayoutItem& place = L["OptionWords"];
        words.SetRect(place.rect);
        words.GetComponent<TextLabel>()->SetSize(place.size);
        const std::vector<PreviewMark> marks = PreviewMarks(e, option, 0);
        // The marks share the option's width when more come than fit at their own.
        const LayoutItem& first = L["OptionPreview"];
        const float width = button.LocalRect().w;
        const float count = static_cast<float>(marks.size());
        const float cell = std::min(first.rect.w, count > 0 ? width / count : width);
        const float icon = first.rect.h * 0.9f;
        float x = (width - cell * count) / 2;
        for (const PreviewMark& mark : marks) {
            const std::string stem = name + "Preview" + std::to_string(static_cast<int>(mark.kind));
            ui::Image(button, stem + "Icon", {x, first.rect.y + 2, icon, icon},
                      PreviewIcon(mark.kind));
            const Colour colour = mark.kind == PreviewKind::Balance ? ui::kBrass
                                  : mark.amount > 0                 ? kUp
                                                                    : kDown;
            TextLabel& text = ui::Text(
                button, stem, {x + icon + 2, first.rect.y, cell - icon - 4, first.rect.h},
                PreviewText(mark, IsStock(mark.kind)), first.size, colour, TextAlign::Left);
            text.owner().AddComponent<LayoutPlace>(first, -1);
            text.SetWrap(false);
            preview.cells.push_back({option, mark.kind, &text, colour});
            x += cell;
        }
        // The not-enough sign at the end of the marks, shown while the stores cannot pay.
        preview.options[option - 1] = button.GetComponent<PushButton>();
        SceneObject& sign = ui::Image(button, L["OptionShort"]).owner();
        sign.SetName(name + "Short");
        sign.SetActive(false);
        preview.shortSigns[option - 1] = &sign;
    }
}

// The prices of the panels' purchases, weighed against the stores.
void WirePriceTags(PriceTags& tags, SceneObject& canvas, const SceneObject& cardTable) {
    // One walk of the canvas, not one per price, and none of the deck's cards, which hold
    // no price: a bigger deck costs the walk nothing.
    std::unordered_map<std::string_view, SceneObject*> named;
    named.emplace(canvas.Name(), &canvas);
    for (const auto& child : canvas.Children()) {
        if (child.get() == &cardTable) continue;
        child->Visit([&named](SceneObject& object) { named.emplace(object.Name(), &object); });
    }
    const auto find = [&named](const std::string& name) { return named.at(name); };
    const auto label = [&](const std::string& name) {
        return find(name)->GetComponent<TextLabel>();
    };
    const auto indexed = [](const std::string& name, int i) {
        return name + "[" + std::to_string(i) + "]";
    };
    for (int i = 0; i < 2; ++i) {
        std::array<TextLabel*, 4> prices{};
        for (int k = 0; k < 4; ++k) prices[k] = label(indexed("Price" + std::to_string(k), i));
        tags.buildPrices.push_back(prices);
        tags.buildWarnings.push_back(label(indexed("BuildWarning", i)));
        tags.lawPrices.push_back(label(indexed("LawPrice", i)));
        tags.lawWarnings.push_back(label(indexed("LawWarning", i)));
    }
    for (int i = 0; i < 4; ++i) {
        tags.upgradeButtons.push_back(
            find(indexed("UpgradeButtons", i))->GetComponent<PushButton>());
        tags.shipPrices.push_back(label(indexed("CityPrice", i)));
    }
    tags.shipWarning = label("ShipsWarning");
    tags.buildColour = tags.buildPrices[0][0]->GetColour();
    tags.upgradeColour = label("PricesText[0]")->GetColour();
    tags.shipColour = tags.shipPrices[0]->GetColour();
    tags.lawColour = tags.lawPrices[0]->GetColour();
}

}  // namespace

std::unique_ptr<Scene> BuildGameScene(const Content& content, Services& services) {
    auto scene = std::make_unique<Scene>("Game", services);
    const ScreenLayout& L = content.layouts.Of("game");
    // First in the tree, so drawn first: the settlement behind the interface.
    SceneObject& world = scene->CreateObject("World");
    // The weather over the settlement and under every text and button.
    SceneObject& weather = scene->CreateObject("Weather");
    weather.SetRect(0, 0, kLogicalWidth, kLogicalHeight);
    SceneObject& canvas = scene->CreateObject("Canvas");
    canvas.SetRect(0, 0, kLogicalWidth, kLogicalHeight);
    SceneObject& systems = scene->CreateObject("Systems");

    // Creation order is start order: the task lists and the saved sliders are in place
    // before the ledger starts, and the laws read what the ledger loaded.
    // First of all: the colony the others show and change outlives them.
    Colony& colony = systems.AddComponent<ColonyHolder>().colony;
    auto& tasks = systems.AddComponent<TaskManager>();
    auto& workers = systems.AddComponent<WorkersPanel>(colony);
    auto& panelController = systems.AddComponent<PanelController>();
    auto& playerData = systems.AddComponent<PlayerData>(colony);
    auto& deck = systems.AddComponent<PanelManager>(colony);
    auto& story = systems.AddComponent<MainStoryManager>(colony);
    auto& ledger = systems.AddComponent<SourceManager>(colony);
    // After the ledger, whose start shows the first card: the weather follows that card.
    auto& effects = systems.AddComponent<PlatformController>();
    auto& building = systems.AddComponent<BuildingPanel>(colony);
    auto& ships = systems.AddComponent<ShipYard>(colony);
    auto& laws = systems.AddComponent<LawButtonsFunctions>(colony);
    // Last: it reads what the others loaded.
    auto& chronicle = systems.AddComponent<Chronicle>();

    SceneObject* hud = &BuildHud(canvas, ledger, L);
    BuildWorld(world, effects, content.effects);
    // The symbols of the laws in force, beside the day.
    laws.LawImages.push_back(&ui::Image(*hud, L["LawImages[0]"]).owner());
    laws.LawImages.push_back(&ui::Image(*hud, L["LawImages[1]"]).owner());

    // The deck.
    SceneObject& table = ui::Panel(canvas, L["SelectionPool"]);
    LocalizationTable cardTexts;
    const PersonLook anyone = PersonLook::Default();
    // Many cards show the same person: each look is made once.
    std::unordered_map<const PeopleLook*, PersonLook> looks;
    const auto lookOf = [&](const CardPerson& person) -> const PersonLook& {
        const PeopleLook* people = content.people.LookOf(person);
        if (people == nullptr) return anyone;
        auto found = looks.find(people);
        if (found == looks.end()) found = looks.emplace(people, PersonLook::Of(*people)).first;
        return found->second;
    };
    auto& cardSound = systems.AddComponent<SoundPlayer>();
    const auto addCards = [&](const std::vector<CardContent>& cards,
                              std::vector<SceneObject*>& list) {
        for (const CardContent& card : cards) {
            SceneObject& object = BuildCard(table, card, cardTexts, lookOf(card.person), L);
            auto& e = object.AddComponent<selectioneffects>();
            e.sourceManager = &ledger;
            e.panelManager = &deck;
            e.workersPanel = &workers;
            e.mainStoryManager = &story;
            e.platformController = &effects;
            e.audiosource = &cardSound;
            e.CardSkipSound = SoundClip{"sounds/card.wav"};
            WireCard(object, card, e);
            auto& preview = object.AddComponent<ChoicePreview>();
            preview.sourceManager = &ledger;
            preview.buildingPanel = &building;
            preview.panelController = &panelController;
            BuildPreview(object, e, preview, L);
            deck.NameCard(object, card.id);
            deck.SetCardRules(object, card);
            // A follow-up waits outside the piles until an answer calls it.
            (card.followUpOnly ? deck.FollowUpPanels : list).push_back(&object);
        }
    };
    deck.people = &content.people;
    deck.cardTable = &table;
    addCards(content.deck.base, deck.panels);
    addCards(content.deck.rich, deck.ZenginlerPanels);
    addCards(content.deck.childLabour, deck.ChildWorkersPanels);
    addCards(content.deck.extraWork, deck.ExtraWorkTimePanels);
    cardTexts.entries["notEnough"] = {content.deck.notEnough.turkish,
                                      content.deck.notEnough.english};
    services.language.Load(std::move(cardTexts));

    // The way on when the card on show asks more than the stores hold either way. Over
    // the person, so the request and both refused answers stay in view.
    PushButton& wait = ui::Button(canvas, L["WaitADay"], [&deck] {
        if (SceneObject* card = deck.CardOnShow())
            if (auto* options = card->GetComponent<selectioneffects>()) options->WaitADay();
    });
    SceneObject& waitNotice = ui::Panel(wait.owner(), L["WaitADayNotice"]);
    ui::LocalText(waitNotice, L["WaitADayText"], ui::kInk);
    wait.SetRestAfterShown(selectioneffects::kTimeToRead);
    wait.owner().SetActive(false);
    auto& waitControl = systems.AddComponent<WaitADayButton>();
    waitControl.panelManager = &deck;
    waitControl.sourceManager = &ledger;
    waitControl.button = &wait.owner();

    // The task, always in view.
    SceneObject& taskStrip = ui::Panel(canvas, L["PanelsImage[1]"]);
    tasks.TaskText = &ui::Text(taskStrip, L["TaskText"], "", ui::kParchment);
    tasks.TaskList = content.tasks.turkish;
    tasks.TaskListEn = content.tasks.english;
    for (const Content::Deed& deed : content.tasks.deeds)
        tasks.Deeds.push_back({deed.stage, deed.done, deed.turkish, deed.english});

    // The panels and the row of buttons that opens them.
    const LayoutBook& book = content.layouts;
    panelController.panels = {&BuildWorkersPanel(canvas, workers, panelController, book),
                              &BuildConstructionPanel(canvas, building, panelController, book),
                              &BuildLawsPanel(canvas, laws, panelController, book),
                              &BuildShipyardPanel(canvas, ships, panelController, book)};
    SceneObject& row = ui::Panel(canvas, L["PanelButtons"]);
    // The shipyard has no button of its own in the row: it opens from the harbour's, which
    // stands in the row once the harbour does.
    const char* rowIcons[4] = {"workers", "build", "laws", "ships"};
    for (int i = 0; i < 4; ++i) {
        PushButton& button = ui::Button(
            row, L["Buttons"], [&panelController, i] { panelController.TogglePanel(i); }, i);
        const std::string icon = std::string("art/icons/panel_") + rowIcons[i];
        panelController.Buttons.push_back(&button);
        panelController.Buttons1Images.push_back(Picture{icon + ".svg"});
        panelController.Buttons2Images.push_back(Picture{icon + "_open.svg"});
        button.SetPressedPicture(Picture{icon + "_open.svg"});
    }
    PushButton& harbourAccess = *panelController.Buttons[3];
    harbourAccess.Image()->SetPicture(Picture{"art/icons/panel_ships.svg"});
    // The access button of the finished university, beside the harbour's.
    SceneObject& university = BuildUniversityPanel(canvas, panelController, 0, book);
    panelController.İpanels = {&university};
    PushButton& universityAccess =
        ui::Button(row, L["AçılacakBuildingsButtons[1]"],
                   [&panelController] { panelController.ShowİPanel(0); });
    building.AçılacakBuildingsButtons = {&harbourAccess, &universityAccess};

    // The bell of a ship back home: the last place of the row, clear of the card.
    PushButton& arrived =
        ui::Button(row, L["ShipArrivedButton"], [&ships] { ships.ShipArrivedPanelOpen(); });
    SceneObject& bellWords = *arrived.owner().FindByName("ShipArrivedButtonText");
    bellWords.SetRect(L["ShipArrivedButtonText"].rect);
    bellWords.GetComponent<TextLabel>()->SetSize(L["ShipArrivedButtonText"].size);
    bellWords.GetComponent<TextLabel>()->SetBold(true);
    bellWords.AddComponent<LayoutPlace>(L["ShipArrivedButtonText"], -1);
    ui::Image(arrived.owner(), L["ShipArrivedIcon"]);
    ships.ShipArrivedButton = &arrived;

    // The conversations: the player, its panel, and what their actions may call.
    auto& conversations = systems.AddComponent<ConversationPlayer>();
    auto& dialogue = systems.AddComponent<ConversationView>();
    dialogue.player = &conversations;
    SceneObject& dialoguePanel = BuildDialoguePanel(canvas, dialogue, book);
    // The named speaker shows their face in the dialogue, as on their cards.
    auto& portrait = dialoguePanel.AddComponent<SpeakerPortrait>();
    portrait.speaker = dialogue.speaker;
    const LayoutItem& face = book.Of("dialogue")["DialoguePerson"];
    portrait.portrait =
        &BuildPerson(*dialoguePanel.FindByName("DialogueSlip"), face.name, face.rect, anyone);
    portrait.portrait->AddComponent<LayoutPlace>(face, -1);
    portrait.nameBesideFace = dialogue.speaker->owner().LocalRect();
    portrait.nameAlone = {60, portrait.nameBesideFace.y, 860, portrait.nameBesideFace.h};
    for (const Character& character : content.people.characters) {
        const PersonLook look = PersonLook::Of(character.look);
        portrait.looks[character.name.turkish] = look;
        portrait.looks[character.name.english] = look;
    }
    ships.conversationPlayer = &conversations;
    story.conversationPlayer = &conversations;
    auto& progress = systems.AddComponent<ConversationProgress>();
    progress.player = &conversations;
    progress.sourceManager = &ledger;
    ships.progress = &progress;
    story.progress = &progress;
    playerData.conversationProgress = &progress;
    conversations.SetActionHandler(MakeActionHandler(ledger, deck, story, ships, services.log));
    const ConversationLibrary& library = content.conversations;
    ships.London = library.Find("london", true);
    ships.NewYork = library.Find("newyork", true);
    ships.Paris = library.Find("paris", true);
    ships.İstanbul = library.Find("istanbul", true);
    ships.LondonEn = library.Find("london", false);
    ships.NewYorkEn = library.Find("newyork", false);
    ships.ParisEn = library.Find("paris", false);
    ships.İstanbulEn = library.Find("istanbul", false);
    for (const bool turkish : {true, false}) {
        MainStoryManager::Episodes& set = turkish ? story.Tr : story.En;
        set.FirstEpisode = library.Find("first", turkish);
        set.Second1Episode = library.Find("second1", turkish);
        set.Third1Episode = library.Find("third1", turkish);
        set.Third2Episode = library.Find("third2", turkish);
        set.Fourth1Episode = library.Find("fourth1", turkish);
        set.Fifth1Episode = library.Find("fifth1", turkish);
        set.Fifth2Episode = library.Find("fifth2", turkish);
        set.Sixth1Episode = library.Find("sixth1", turkish);
        set.Seventh1Episode = library.Find("seventh1", turkish);
        set.Seventh2Episode = library.Find("seventh2", turkish);
        set.Seventh3Episode = library.Find("seventh3", turkish);
        set.Seventh4Episode = library.Find("seventh4", turkish);
    }

    // One explanation per index; index 6 explains hope at the first start.
    for (int i = 0; i < PanelController::kExplanations; ++i)
        panelController.panelsBilgilendirme.push_back(
            &BuildExplanationPanel(canvas, i, panelController, book));
    panelController.PanelBilgilendirmeYapıldıMı.assign(PanelController::kExplanations, 0);

    // The not-enough notice.
    // Over the task strip, between the stores it names and the card: clear of the
    // speaker's face and of every panel's purchases.
    SceneObject& notice = ui::Panel(canvas, L["NotEnoughSourceText"]);
    // The slip and its words are one object: showing the label shows the slip.
    ledger.NotEnoughSourceText = &notice.AddComponent<TextLabel>("", L["NotEnoughSourceText"].size);
    ledger.NotEnoughSourceText->SetLocalizationKey("notEnough");
    ledger.NotEnoughSourceText->SetColour(ui::kLoss);
    notice.SetActive(false);

    auto& priceTags = systems.AddComponent<PriceTags>();
    WirePriceTags(priceTags, canvas, table);
    priceTags.sourceManager = &ledger;
    priceTags.buildingPanel = &building;
    priceTags.workersPanel = &workers;
    priceTags.shipYard = &ships;
    priceTags.laws = &laws;
    ledger.priceTags = &priceTags;

    // The pause, under the game-over panel and the end screen, which leave no way to it.
    auto& pause = systems.AddComponent<PauseMenu>();
    ui::Button(*hud, L["MenuButton"], [&pause] { pause.Open(); });
    auto& settingsMenu = systems.AddComponent<SettingsMenu>();
    auto& marks = systems.AddComponent<ChoiceMarks>();
    BuildPausePanel(canvas, pause, settingsMenu, marks, book.Of("pause"), book.Of("howto"));
    // Over the pause it is opened from.
    BuildSettingsPanel(canvas, settingsMenu, marks, book.Of("settings"));
    settingsMenu.setLanguage = [&pause](const std::string& language) {
        pause.SetLanguage(language);
    };

    // Game over.
    // Opaque: the closing sentence and the run's account stand alone, and nothing of the
    // card or a conversation beneath shows through or takes a tap.
    SceneObject& gameOver = ui::Dimmer(canvas, "GameOverPnl", 1.0f);
    gameOver.SetRect(L["GameOverPnl"].rect);
    gameOver.AddComponent<LayoutPlace>(L["GameOverPnl"], -1);
    ui::Panel(gameOver, L["GameOverFrame"]);
    // The title sits in the frame's band, as the end screen's does.
    ledger.GameOverPnl = &gameOver;
    ui::LocalText(gameOver, L["GameOverTitle"], ui::kLoss).SetBold(true);
    ledger.GameOverCauseText = &ui::Text(gameOver, L["GameOverCause"], "", ui::kBrass);
    ledger.GameOverCauseText->SetBold(true);
    ledger.Ölümtext = &ui::Text(gameOver, L["Ölümtext"], "", ui::kFrost);
    chronicle.GameOverText =
        &ui::Text(gameOver, L["GameOverChronicle"], "", ui::kParchment, TextAlign::Left);
    ui::Button(gameOver, L["RestoreButton"], [&playerData, &chronicle] {
        playerData.LoadGameDataYedek();
        chronicle.Restart();
    });
    // Leaving goes through the start-up scene to the main menu; without a menu to reach it
    // would end on the loading screen, so the button waits for the menu to exist.
    if (services.loader.Has("MainMenu")) {
        ui::Button(gameOver, L["LeaveButton"], [&ledger] { ledger.skip2("Loading"); });
    }
    BuildChart(gameOver, L, "GameOverChart", chronicle, false);
    BuildEndScreen(canvas, chronicle, "Game", book.Of("chronicle"));
    ledger.loadingScreen = &BuildLoadingPanel(canvas, "loadingScreen", book.Of("loading"));
    BuildSaveNotices(canvas, systems, book.Of("notices"));

    ledger.İlkGelenlerÖldürmeCümleleri = content.deck.settlersTr;
    ledger.FinansörlerÖldürmeCümleleri = content.deck.financiersTr;
    ledger.MoralBittiÖldürmeCümleleri = content.deck.hopeTr;
    ledger.İlkGelenlerÖldürmeCümleleri_En = content.deck.settlersEn;
    ledger.FinansörlerÖldürmeCümleleri_En = content.deck.financiersEn;
    ledger.MoralBittiÖldürmeCümleleri_En = content.deck.hopeEn;

    // Sounds.
    auto& music = systems.AddComponent<SoundPlayer>();
    ledger.audioSourceCanvas = &music;
    ledger.FailMusic = SoundClip{"sounds/fail.ogg"};
    auto& buildSound = systems.AddComponent<SoundPlayer>();
    building.audioSource = &buildSound;
    building.constructionSound = SoundClip{"sounds/build.ogg"};
    auto& lawSound = systems.AddComponent<SoundPlayer>();
    laws.audioSource = &lawSound;
    laws.GaveHit = SoundClip{"sounds/gavel.ogg"};
    laws.NewLaws = {SoundClip{"sounds/law_a.ogg"}, SoundClip{"sounds/law_b.ogg"}};
    auto& bell = systems.AddComponent<SoundPlayer>();
    ships.audioSource = &bell;
    ships.ShipBellSound = SoundClip{"sounds/bell.ogg"};
    ledger.OtheraudioSources = {&cardSound, &buildSound, &lawSound, &bell};

    // References between the components.
    ledger.buildingPanel = &building;
    ledger.shipYard = &ships;
    ledger.workersPanel = &workers;
    ledger.platformController = &effects;
    ledger.taskmanager = &tasks;
    ledger.playerData = &playerData;
    ledger.mainStoryManager = &story;
    ledger.lawButtonsFunctions = &laws;
    ledger.panelManager = &deck;
    ledger.panelController = &panelController;
    workers.sourceManager = &ledger;
    deck.lawButtonsFunctions = &laws;
    deck.sourceManager = &ledger;
    deck.workersPanel = &workers;
    building.sourceManager = &ledger;
    building.workersPanel = &workers;
    ships.sourceManager = &ledger;
    ships.panelManager = &deck;
    ships.platformController = &effects;
    ships.playerData = &playerData;
    effects.sourceManager = &ledger;
    effects.SelectionPool = &table;
    effects.weatherLayer = &weather;
    effects.PanelsImage = {hud->GetComponent<ImageView>(), taskStrip.GetComponent<ImageView>()};
    story.sourceManager = &ledger;
    story.panelManager = &deck;
    story.platformController = &effects;
    tasks.sourceManager = &ledger;
    tasks.panelController = &panelController;
    laws.sourceManager = &ledger;
    laws.workersPanel = &workers;
    laws.panelManager = &deck;
    // The back key closes an explanation first, then the university, then the open panel
    // (through the controller, so its button shows it closed).
    auto& back = systems.AddComponent<BackKey>();
    back.panels.push_back({settingsMenu.SettingsPanel, {}});
    back.panels.push_back({pause.HowToPlayPanel, {}});
    back.panels.push_back({pause.PausePanel, [&pause] { pause.Resume(); }});
    // With nothing open, the back key pauses, as a phone's game does; never over the end of
    // a game.
    back.otherwise = [&pause, &ledger, &chronicle] {
        const bool over = ledger.GameOverPnl->ActiveSelf() ||
                          (chronicle.EndScreen != nullptr && chronicle.EndScreen->ActiveSelf());
        if (!over) pause.Open();
    };
    // Later explanations are drawn over earlier ones: topmost first.
    const auto& explanations = panelController.panelsBilgilendirme;
    for (auto it = explanations.rbegin(); it != explanations.rend(); ++it)
        back.panels.push_back({*it, {}});
    back.panels.push_back({&university, {}});
    for (std::size_t i = 0; i < panelController.panels.size(); ++i) {
        back.panels.push_back({panelController.panels[i], [&panelController, i] {
                                   panelController.ClosePanel(static_cast<int>(i));
                               }});
    }
    playerData.sourceManager = &ledger;
    playerData.lawButtonsFunctions = &laws;
    playerData.buildingPanel = &building;
    playerData.mainStoryManager = &story;
    playerData.workersPanel = &workers;
    playerData.panelManager = &deck;
    playerData.platformController = &effects;
    playerData.shipYard = &ships;
    playerData.panelController = &panelController;
    chronicle.sourceManager = &ledger;
    chronicle.buildingPanel = &building;
    chronicle.shipYard = &ships;
    chronicle.mainStoryManager = &story;
    chronicle.conversationPlayer = &conversations;
    chronicle.conversationProgress = &progress;
    // The music and ambience follow the mood; the interface has its small sounds.
    auto& director = systems.AddComponent<MusicDirector>();
    director.sourceManager = &ledger;
    director.platformController = &effects;
    director.conversationPlayer = &conversations;
    director.chronicle = &chronicle;
    auto& uiSound = systems.AddComponent<SoundPlayer>();
    auto& uiSounds = systems.AddComponent<UiSounds>();
    uiSounds.player = &uiSound;
    uiSounds.cardTable = &table;
    ledger.OtheraudioSources.push_back(&uiSound);
    pause.onMusicVolume = [&director](float v) { director.SetVolume(v); };
    pause.effectPlayers = {&cardSound, &buildSound, &lawSound, &bell, &music, &uiSound};
    pause.onLanguage = [&ledger, &tasks, &ships, &story] {
        ledger.UseLanguage();
        tasks.UseLanguage();
        ships.UseLanguage();
        story.UseLanguage();
    };
    if (services.loader.Has("MainMenu")) {
        pause.onLeave = [&ledger, &services] {
            // Saved at every refresh already; made permanent before the scene goes.
            services.store.Flush();
            ledger.skip2("Loading");
        };
    } else {
        pause.PausePanel->FindByName("MainMenuButton")->SetActive(false);
    }
    return scene;
}

}  // namespace hope
