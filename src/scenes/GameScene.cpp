#include "scenes/GameScene.h"

#include <array>
#include <string>

#include "content/CardContent.h"
#include "content/Content.h"
#include "core/SourceManager.h"
#include "core/selectioneffects.h"
#include "economy/BuildingPanel.h"
#include "economy/ShipYard.h"
#include "economy/WorkersPanel.h"
#include "events/LawButtonsFunctions.h"
#include "events/PanelManager.h"
#include "events/TaskManager.h"
#include "frontend/BackKey.h"
#include "persistence/PlayerData.h"
#include "platform/ConversationPlayer.h"
#include "platform/ImageView.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/SoundPlayer.h"
#include "platform/SpriteView.h"
#include "scenes/ConversationActions.h"
#include "scenes/GamePanels.h"
#include "scenes/LoadingPanel.h"
#include "scenes/PersonLook.h"
#include "scenes/SaveNotices.h"
#include "scenes/SceneWorld.h"
#include "scenes/Ui.h"
#include "story/ConversationView.h"
#include "story/MainStoryManager.h"
#include "story/PanelController.h"
#include "story/PlatformController.h"
#include "story/RenkAta.h"

namespace hope {

namespace {

constexpr Colour kDim{0.75f, 0.8f, 0.9f, 1.0f};

TextLabel& Stat(SceneObject& parent, const std::string& name, Rect rect, const char* icon,
                float size) {
    ui::Image(parent, name + "Icon", {rect.x, rect.y, rect.h, rect.h}, icon);
    TextLabel& label =
        ui::Text(parent, name, {rect.x + rect.h + 8, rect.y, rect.w - rect.h - 8, rect.h}, "0",
                 size, ui::kFrost, TextAlign::Left);
    label.SetWrap(false);  // a number on two lines reads as two numbers
    return label;
}

void BuildHud(SceneObject& canvas, SourceManager& s) {
    SceneObject& hud =
        ui::Panel(canvas, "PanelsImage[0]", {0, 0, 1080, 520}, "art/ui/panel.svg", {1, 1, 1, 0.9f});
    const char* stockIcons[4] = {"art/icons/iron.svg", "art/icons/water.svg", "art/icons/oil.svg",
                                 "art/icons/food.svg"};
    TextLabel** values[4] = {&s.ironText, &s.WaterText, &s.OilText, &s.FoodText};
    TextLabel** indicators[4] = {&s.previousironText, &s.previousWaterText, &s.previousOilText,
                                 &s.previousFoodText};
    const char* valueNames[4] = {"ironText", "WaterText", "OilText", "FoodText"};
    const char* indicatorNames[4] = {"previousironText", "previousWaterText", "previousOilText",
                                     "previousFoodText"};
    for (int k = 0; k < 4; ++k) {
        const float x = 24 + k * 262.0f;
        *values[k] = &Stat(hud, valueNames[k], {x, 30, 250, 96}, stockIcons[k], 52);
        *indicators[k] = &ui::Text(hud, indicatorNames[k], {x + 104, 122, 146, 48}, "", 40,
                                   ui::kGain, TextAlign::Left);
    }
    s.PopulationText =
        &Stat(hud, "PopulationText", {24, 190, 200, 72}, "art/icons/population.svg", 44);
    s.previousPopulationText = &ui::Text(hud, "previousPopulationText", {104, 258, 120, 40}, "", 34,
                                         ui::kGain, TextAlign::Left);
    s.AdultPopulationText =
        &Stat(hud, "AdultPopulationText", {234, 190, 200, 72}, "art/icons/adult.svg", 44);
    s.ChildPopulationText =
        &Stat(hud, "ChildPopulationText", {444, 190, 200, 72}, "art/icons/child.svg", 44);
    s.LaborPopulationText =
        &Stat(hud, "LaborPopulationText", {654, 190, 200, 72}, "art/icons/labour.svg", 44);
    s.WorkingPopulationText =
        &Stat(hud, "WorkingPopulationText", {864, 190, 200, 72}, "art/icons/working.svg", 44);
    s.TimeText = &Stat(hud, "TimeText", {24, 300, 300, 72}, "art/icons/day.svg", 44);
    ui::LocalText(hud, "DayCaption", {104, 352, 220, 36}, "hud.day", 28, kDim, TextAlign::Left);
    s.TimeGerisayımText =
        &Stat(hud, "TimeGerisayımText", {334, 300, 300, 72}, "art/icons/payout.svg", 44);
    ui::LocalText(hud, "PayoutCaption", {414, 352, 300, 36}, "hud.payout", 28, kDim,
                  TextAlign::Left);

    ui::Image(hud, "HopeIcon", {24, 400, 64, 64}, "art/icons/hope.svg");
    s.HopeBar = &ui::Slider(hud, "HopeBar", {104, 414, 440, 36}, 0, 100, 50, false, false);
    s.HopeBar->SetFillColour({1.0f, 0.72f, 0.28f, 1.0f});  // lantern light
    s.RichAndPoorBar =
        &ui::Slider(hud, "RichAndPoorBar", {640, 414, 416, 36}, 0, 100, 50, false, false);
    s.RichAndPoorBar->SetFillColour(ui::kBrass);
    // The balance shows and hides with its bar.
    ui::Image(s.RichAndPoorBar->owner(), "BalanceIcon", {-80, -14, 64, 64},
              "art/icons/balance.svg");
}

// One card: its person, the request and the two options.
SceneObject& BuildCard(SceneObject& parent, const CardContent& card, LocalizationTable& texts,
                       const PersonLook& look) {
    const std::string key = "card." + card.id;
    texts.entries[key + ".speaker"] = {card.speaker.turkish, card.speaker.english};
    texts.entries[key + ".request"] = {card.request.turkish, card.request.english};
    texts.entries[key + ".option1"] = {card.options[0].text.turkish, card.options[0].text.english};
    texts.entries[key + ".option2"] = {card.options[1].text.turkish, card.options[1].text.english};

    SceneObject& object =
        ui::Panel(parent, "Card_" + card.id, {0, 0, 940, 1090}, "art/ui/card.svg");
    object.SetTag(card.tag);
    SceneObject& person = object.AddChild("Person");
    person.SetRect(310, 24, 320, 400);
    look.Apply(person.AddComponent<RenkAta>());
    for (const char* layer : {"Body", "Skin", "Eyes", "Hair", "Beard", "Clothes"}) {
        SceneObject& l = person.AddChild(layer);
        l.SetRect(0, 0, 320, 400);
        l.SetTag(layer);
        l.AddComponent<ImageView>();
    }
    ui::LocalText(object, "Speaker", {60, 430, 820, 64}, key + ".speaker", 44, ui::kInk)
        .SetBold(true);
    ui::LocalText(object, "Request", {70, 500, 800, 320}, key + ".request", 38, ui::kInk);
    ui::LocalButton(object, "Option1", {90, 840, 760, 112}, key + ".option1", nullptr, 40);
    ui::LocalButton(object, "Option2", {90, 962, 760, 112}, key + ".option2", nullptr, 40);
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
    object.FindByName("Option1")->GetComponent<PushButton>()->AddListener([&e] { e.Choose(1); });
    object.FindByName("Option2")->GetComponent<PushButton>()->AddListener([&e] { e.Choose(2); });
}

}  // namespace

std::unique_ptr<Scene> BuildGameScene(const Content& content, Services& services) {
    auto scene = std::make_unique<Scene>("Game", services);
    // First in the tree, so drawn first: the settlement behind the interface.
    SceneObject& world = scene->CreateObject("World");
    SceneObject& canvas = scene->CreateObject("Canvas");
    canvas.SetRect(0, 0, kLogicalWidth, kLogicalHeight);
    SceneObject& systems = scene->CreateObject("Systems");

    // Creation order is start order: the task lists and the saved sliders are in place
    // before the ledger starts, and the laws read what the ledger loaded.
    auto& tasks = systems.AddComponent<TaskManager>();
    auto& workers = systems.AddComponent<WorkersPanel>();
    auto& panelController = systems.AddComponent<PanelController>();
    auto& playerData = systems.AddComponent<PlayerData>();
    auto& deck = systems.AddComponent<PanelManager>();
    auto& story = systems.AddComponent<MainStoryManager>();
    auto& ledger = systems.AddComponent<SourceManager>();
    // After the ledger, whose start shows the first card: the weather follows that card.
    auto& effects = systems.AddComponent<PlatformController>();
    auto& building = systems.AddComponent<BuildingPanel>();
    auto& ships = systems.AddComponent<ShipYard>();
    auto& laws = systems.AddComponent<LawButtonsFunctions>();

    BuildHud(canvas, ledger);
    BuildWorld(world, effects, content.effects);
    // The symbols of the laws in force, beside the day.
    SceneObject* hud = canvas.FindByName("PanelsImage[0]");
    laws.LawImages.push_back(
        &ui::Image(*hud, "LawImages[0]", {700, 300, 80, 80}, "art/icons/law_child.svg").owner());
    laws.LawImages.push_back(
        &ui::Image(*hud, "LawImages[1]", {800, 300, 80, 80}, "art/icons/law_time.svg").owner());

    // The deck.
    SceneObject& table = canvas.AddChild("SelectionPool");
    table.SetRect(70, 610, 940, 1090);
    LocalizationTable cardTexts;
    const PersonLook look = PersonLook::Default();
    auto& cardSound = systems.AddComponent<SoundPlayer>();
    const auto addCards = [&](const std::vector<CardContent>& cards,
                              std::vector<SceneObject*>& list) {
        for (const CardContent& card : cards) {
            SceneObject& object = BuildCard(table, card, cardTexts, look);
            auto& e = object.AddComponent<selectioneffects>();
            e.sourceManager = &ledger;
            e.panelManager = &deck;
            e.workersPanel = &workers;
            e.mainStoryManager = &story;
            e.platformController = &effects;
            e.audiosource = &cardSound;
            e.CardSkipSound = SoundClip{"sounds/card.wav"};
            WireCard(object, card, e);
            list.push_back(&object);
        }
    };
    addCards(content.deck.base, deck.panels);
    addCards(content.deck.rich, deck.ZenginlerPanels);
    addCards(content.deck.childLabour, deck.ChildWorkersPanels);
    addCards(content.deck.extraWork, deck.ExtraWorkTimePanels);
    cardTexts.entries["notEnough"] = {content.deck.notEnough.turkish,
                                      content.deck.notEnough.english};
    services.language.Load(cardTexts);

    // The task, always in view.
    SceneObject& taskStrip =
        ui::Panel(canvas, "PanelsImage[1]", {20, 528, 1040, 72}, "art/ui/panel.svg");
    tasks.TaskText = &ui::Text(taskStrip, "TaskText", {24, 0, 992, 72}, "", 30, ui::kParchment);
    tasks.TaskList = content.tasks.turkish;
    tasks.TaskListEn = content.tasks.english;

    // The panels and the row of buttons that opens them.
    panelController.panels = {&BuildWorkersPanel(canvas, workers, panelController),
                              &BuildConstructionPanel(canvas, building, panelController),
                              &BuildLawsPanel(canvas, laws, panelController),
                              &BuildShipyardPanel(canvas, ships, panelController)};
    SceneObject& row = canvas.AddChild("PanelButtons");
    row.SetRect(0, 1730, 1080, 180);
    const char* rowIcons[4] = {"workers", "build", "laws", "ships"};
    for (int i = 0; i < 4; ++i) {
        PushButton& button =
            ui::Button(row, "Buttons[" + std::to_string(i) + "]", {30 + i * 175.0f, 10, 160, 160},
                       "", [&panelController, i] { panelController.TogglePanel(i); });
        const std::string icon = std::string("art/icons/panel_") + rowIcons[i];
        panelController.Buttons.push_back(&button);
        panelController.Buttons1Images.push_back(Picture{icon + ".svg"});
        panelController.Buttons2Images.push_back(Picture{icon + "_open.svg"});
        button.SetPressedPicture(Picture{icon + "_open.svg"});
    }
    // The access buttons of the finished buildings, at the edge of the harbour.
    SceneObject& university = BuildUniversityPanel(canvas, panelController, 0);
    panelController.İpanels = {&university};
    PushButton& harbourAccess =
        ui::Button(row, "AçılacakBuildingsButtons[0]", {730, 10, 160, 160}, "",
                   [&panelController] { panelController.ShowPanel(3); });
    harbourAccess.Image()->SetPicture(Picture{"art/icons/harbour.svg"});
    PushButton& universityAccess =
        ui::Button(row, "AçılacakBuildingsButtons[1]", {900, 10, 160, 160}, "",
                   [&panelController] { panelController.ShowİPanel(0); });
    universityAccess.Image()->SetPicture(Picture{"art/icons/university.svg"});
    building.AçılacakBuildingsButtons = {&harbourAccess, &universityAccess};

    // The bell of a ship back home, above the quay.
    PushButton& arrived = ui::LocalButton(
        canvas, "ShipArrivedButton", {640, 1600, 400, 110}, "ships.arrived",
        [&ships] { ships.ShipArrivedPanelOpen(); }, 38);
    ui::Image(arrived.owner(), "ShipArrivedIcon", {-90, 5, 100, 100}, "art/icons/ship.svg");
    ships.ShipArrivedButton = &arrived;

    // The conversations: the player, its panel, and what their actions may call.
    auto& conversations = systems.AddComponent<ConversationPlayer>();
    auto& dialogue = systems.AddComponent<ConversationView>();
    dialogue.player = &conversations;
    BuildDialoguePanel(canvas, dialogue);
    ships.conversationPlayer = &conversations;
    story.conversationPlayer = &conversations;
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
    for (int i = 0; i < 7; ++i)
        panelController.panelsBilgilendirme.push_back(
            &BuildExplanationPanel(canvas, i, panelController));
    panelController.PanelBilgilendirmeYapıldıMı.assign(7, 0);

    // The not-enough notice.
    SceneObject& notice =
        ui::Panel(canvas, "NotEnoughSourceText", {140, 860, 800, 200}, "art/ui/notice.svg");
    // The slip and its words are one object: showing the label shows the slip.
    ledger.NotEnoughSourceText = &notice.AddComponent<TextLabel>("", 48);
    ledger.NotEnoughSourceText->SetLocalizationKey("notEnough");
    ledger.NotEnoughSourceText->SetColour(ui::kLoss);
    notice.SetActive(false);

    // Game over.
    // Nearly opaque: the closing sentence stands alone, and the card beneath takes no tap.
    SceneObject& gameOver = ui::Dimmer(canvas, "GameOverPnl", 0.94f);
    ui::Panel(gameOver, "GameOverFrame", {0, 0, 1080, 1920}, "art/ui/panel.svg");
    ledger.GameOverPnl = &gameOver;
    ui::LocalText(gameOver, "GameOverTitle", {60, 420, 960, 120}, "gameover.title", 72, ui::kLoss)
        .SetBold(true);
    ledger.Ölümtext = &ui::Text(gameOver, "Ölümtext", {90, 580, 900, 520}, "", 48, ui::kFrost);
    ui::LocalButton(
        gameOver, "RestoreButton", {240, 1200, 600, 130}, "gameover.restore",
        [&playerData] { playerData.LoadGameDataYedek(); }, 44);
    // Leaving goes through the start-up scene to the main menu; without a menu to reach it
    // would end on the loading screen, so the button waits for the menu to exist.
    if (services.loader.Has("MainMenu")) {
        ui::LocalButton(
            gameOver, "LeaveButton", {240, 1360, 600, 130}, "gameover.leave",
            [&ledger] { ledger.skip2("Loading"); }, 44);
    }
    ledger.loadingScreen = &BuildLoadingPanel(canvas, "loadingScreen");
    BuildSaveNotices(canvas, systems);

    ledger.İlkGelenlerÖldürmeCümleleri = content.deck.settlersTr;
    ledger.FinansörlerÖldürmeCümleleri = content.deck.financiersTr;
    ledger.MoralBittiÖldürmeCümleleri = content.deck.hopeTr;
    ledger.İlkGelenlerÖldürmeCümleleri_En = content.deck.settlersEn;
    ledger.FinansörlerÖldürmeCümleleri_En = content.deck.financiersEn;
    ledger.MoralBittiÖldürmeCümleleri_En = content.deck.hopeEn;

    // Sounds.
    auto& music = systems.AddComponent<SoundPlayer>();
    ledger.audioSourceCanvas = &music;
    ledger.FailMusic = SoundClip{"sounds/fail.wav"};
    auto& buildSound = systems.AddComponent<SoundPlayer>();
    building.audioSource = &buildSound;
    building.constructionSound = SoundClip{"sounds/build.wav"};
    auto& lawSound = systems.AddComponent<SoundPlayer>();
    laws.audioSource = &lawSound;
    laws.GaveHit = SoundClip{"sounds/gavel.wav"};
    laws.NewLaws = {SoundClip{"sounds/law_a.wav"}, SoundClip{"sounds/law_b.wav"}};
    auto& bell = systems.AddComponent<SoundPlayer>();
    ships.audioSource = &bell;
    ships.ShipBellSound = SoundClip{"sounds/bell.wav"};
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
    workers.İncreasePrices.assign(4, 0);
    workers.Çarpanlar.assign(4, 0);
    workers.Seviyeler.assign(4, 0);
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
    effects.PanelsImage = {canvas.FindByName("PanelsImage[0]")->GetComponent<ImageView>(),
                           taskStrip.GetComponent<ImageView>()};
    story.sourceManager = &ledger;
    story.panelManager = &deck;
    story.platformController = &effects;
    tasks.sourceManager = &ledger;
    laws.sourceManager = &ledger;
    laws.workersPanel = &workers;
    laws.panelManager = &deck;
    // The back key closes an explanation first, then the university, then the open panel
    // (through the controller, so its button shows it closed).
    auto& back = systems.AddComponent<BackKey>();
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
    return scene;
}

}  // namespace hope
