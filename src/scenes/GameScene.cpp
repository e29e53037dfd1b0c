#include "scenes/GameScene.h"

#include <array>
#include <string>

#include "core/SourceManager.h"
#include "core/selectioneffects.h"
#include "economy/BuildingPanel.h"
#include "economy/ShipYard.h"
#include "economy/WorkersPanel.h"
#include "events/LawButtonsFunctions.h"
#include "events/PanelManager.h"
#include "events/TaskManager.h"
#include "persistence/PlayerData.h"
#include "platform/ImageView.h"
#include "platform/Scene.h"
#include "platform/SoundPlayer.h"
#include "platform/SpriteView.h"
#include "scenes/CardContent.h"
#include "scenes/Content.h"
#include "scenes/LoadingPanel.h"
#include "scenes/PersonLook.h"
#include "scenes/Ui.h"
#include "story/MainStoryManager.h"
#include "story/PanelController.h"
#include "story/PlatformController.h"
#include "story/RenkAta.h"

namespace hope {

namespace {

constexpr Colour kDim{0.75f, 0.8f, 0.9f, 1.0f};
constexpr const char* kLines[4] = {"iron", "water", "oil", "food"};

// The sky, the mountains, the houses and the harbour behind everything.
void BuildBackdrop(Scene& scene) {
    SceneObject& world = scene.CreateObject("World");
    world.SetRect(0, 0, kLogicalWidth, kLogicalHeight);
    const auto sprite = [&](const char* name, Rect rect, const char* picture, Colour colour) {
        SceneObject& o = world.AddChild(name);
        o.SetRect(rect);
        o.AddComponent<SpriteView>(Picture{picture}, colour);
    };
    sprite("Sky", {0, 0, kLogicalWidth, kLogicalHeight}, "pictures/scene/sky_night.svg",
           {0.55f, 0.62f, 0.85f, 1});
    sprite("Mountains", {0, 900, 1080, 600}, "pictures/scene/mountains.svg", {0.55f, 0.6f, 0.78f, 1});
    sprite("Houses", {0, 1120, 1080, 600}, "pictures/scene/houses.svg", {0.6f, 0.62f, 0.78f, 1});
    sprite("Ground", {0, 1600, 1080, 700}, "pictures/scene/ground.svg", {0.6f, 0.64f, 0.8f, 1});
}

struct Hud {
    TextLabel* values[4]{};
    TextLabel* indicators[4]{};
};

TextLabel& Stat(SceneObject& parent, const std::string& name, Rect rect, const char* icon,
                float size) {
    ui::Image(parent, name + "Icon", {rect.x, rect.y, rect.h, rect.h}, icon);
    return ui::Text(parent, name, {rect.x + rect.h + 8, rect.y, rect.w - rect.h - 8, rect.h}, "0",
                    size, ui::kFrost, TextAlign::Left);
}

void BuildHud(SceneObject& canvas, SourceManager& s) {
    SceneObject& hud = ui::Panel(canvas, "Hud", {0, 0, 1080, 520}, "pictures/ui/panel.svg",
                                 {1, 1, 1, 0.9f});
    const char* stockIcons[4] = {"pictures/icons/iron.svg", "pictures/icons/water.svg",
                                 "pictures/icons/oil.svg", "pictures/icons/food.svg"};
    TextLabel** values[4] = {&s.ironText, &s.WaterText, &s.OilText, &s.FoodText};
    TextLabel** indicators[4] = {&s.previousironText, &s.previousWaterText, &s.previousOilText,
                                 &s.previousFoodText};
    const char* valueNames[4] = {"ironText", "WaterText", "OilText", "FoodText"};
    const char* indicatorNames[4] = {"previousironText", "previousWaterText", "previousOilText",
                                     "previousFoodText"};
    for (int k = 0; k < 4; ++k) {
        const float x = 24 + k * 262.0f;
        *values[k] = &Stat(hud, valueNames[k], {x, 30, 250, 96}, stockIcons[k], 58);
        *indicators[k] = &ui::Text(hud, indicatorNames[k], {x + 104, 122, 146, 48}, "", 40,
                                   ui::kGain, TextAlign::Left);
    }
    s.PopulationText = &Stat(hud, "PopulationText", {24, 190, 200, 72}, "pictures/icons/population.svg", 44);
    s.previousPopulationText =
        &ui::Text(hud, "previousPopulationText", {104, 258, 120, 40}, "", 34, ui::kGain, TextAlign::Left);
    s.AdultPopulationText = &Stat(hud, "AdultPopulationText", {234, 190, 200, 72}, "pictures/icons/adult.svg", 44);
    s.ChildPopulationText = &Stat(hud, "ChildPopulationText", {444, 190, 200, 72}, "pictures/icons/child.svg", 44);
    s.LaborPopulationText = &Stat(hud, "LaborPopulationText", {654, 190, 200, 72}, "pictures/icons/labour.svg", 44);
    s.WorkingPopulationText = &Stat(hud, "WorkingPopulationText", {864, 190, 200, 72}, "pictures/icons/working.svg", 44);
    s.TimeText = &Stat(hud, "TimeText", {24, 300, 300, 72}, "pictures/icons/day.svg", 44);
    ui::LocalText(hud, "DayCaption", {104, 352, 220, 36}, "hud.day", 28, kDim, TextAlign::Left);
    s.TimeGerisayımText = &Stat(hud, "TimeGerisayımText", {334, 300, 300, 72}, "pictures/icons/payout.svg", 44);
    ui::LocalText(hud, "PayoutCaption", {414, 352, 300, 36}, "hud.payout", 28, kDim, TextAlign::Left);

    ui::Image(hud, "HopeIcon", {24, 400, 64, 64}, "pictures/icons/hope.svg");
    s.HopeBar = &ui::Slider(hud, "HopeBar", {104, 414, 440, 36}, 0, 100, 50, false, false);
    s.RichAndPoorBar = &ui::Slider(hud, "RichAndPoorBar", {640, 414, 416, 36}, 0, 100, 50, false, false);
    // The balance shows and hides with its bar.
    ui::Image(s.RichAndPoorBar->owner(), "BalanceIcon", {-80, -14, 64, 64}, "pictures/icons/balance.svg");
}

// One card: its person, the request and the two options.
SceneObject& BuildCard(SceneObject& parent, const CardContent& card, LocalizationTable& texts,
                       const PersonLook& look) {
    const std::string key = "card." + card.id;
    texts.entries[key + ".speaker"] = {card.speaker.turkish, card.speaker.english};
    texts.entries[key + ".request"] = {card.request.turkish, card.request.english};
    texts.entries[key + ".option1"] = {card.options[0].text.turkish, card.options[0].text.english};
    texts.entries[key + ".option2"] = {card.options[1].text.turkish, card.options[1].text.english};

    SceneObject& object = ui::Panel(parent, "Card_" + card.id, {0, 0, 940, 1150}, "pictures/ui/card.svg");
    object.SetTag(card.tag);
    SceneObject& person = object.AddChild("Person");
    person.SetRect(290, 40, 360, 450);
    look.Apply(person.AddComponent<RenkAta>());
    for (const char* layer : {"Body", "Skin", "Eyes", "Hair", "Beard", "Clothes"}) {
        SceneObject& l = person.AddChild(layer);
        l.SetRect(0, 0, 360, 450);
        l.SetTag(layer);
        l.AddComponent<ImageView>();
    }
    ui::LocalText(object, "Speaker", {60, 500, 820, 64}, key + ".speaker", 44, ui::kInk).SetBold(true);
    ui::LocalText(object, "Request", {70, 570, 800, 300}, key + ".request", 38, ui::kInk);
    ui::LocalButton(object, "Option1", {90, 890, 760, 112}, key + ".option1", nullptr, 40);
    ui::LocalButton(object, "Option2", {90, 1012, 760, 112}, key + ".option2", nullptr, 40);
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

void BuildWorkersPanel(SceneObject& canvas, WorkersPanel& w) {
    SceneObject& panel = ui::Panel(canvas, "WorkersPanel", {40, 300, 1000, 1360}, "pictures/ui/panel.svg");
    ui::LocalText(panel, "WorkersTitle", {40, 30, 920, 80}, "workers.title", 56, ui::kBrass);
    w.LaborGücüText = &ui::LocalText(panel, "LaborGücüText", {40, 110, 920, 60}, "workers.caption", 34, kDim);
    const char* icons[4] = {"pictures/icons/iron.svg", "pictures/icons/water.svg",
                            "pictures/icons/oil.svg", "pictures/icons/food.svg"};
    for (int i = 0; i < 4; ++i) {
        const std::string n = "[" + std::to_string(i) + "]";
        const float y = 190 + i * 280.0f;
        ui::Image(panel, std::string("LineIcon") + n, {40, y, 110, 110}, icons[i]);
        ui::LocalText(panel, std::string("LineName") + n, {170, y, 400, 56},
                      std::string("workers.") + kLines[i], 44, ui::kFrost, TextAlign::Left);
        w.sliderText.push_back(&ui::Text(panel, "sliderText" + n, {820, y, 140, 56}, "0", 44,
                                         ui::kFrost, TextAlign::Right));
        w.slider.push_back(&ui::Slider(panel, "slider" + n, {170, y + 56, 790, 96}, 0, 80, 0, true, true));
        ui::LocalText(panel, "ProductionCaption" + n, {40, y + 160, 200, 44}, "workers.production", 30, kDim, TextAlign::Left);
        w.ÜretimText.push_back(&ui::Text(panel, "ÜretimText" + n, {240, y + 160, 120, 44}, "0", 34, ui::kGain, TextAlign::Left));
        ui::LocalText(panel, "LevelCaption" + n, {360, y + 160, 110, 44}, "workers.level", 30, kDim, TextAlign::Left);
        w.SeviyeText.push_back(&ui::Text(panel, "SeviyeText" + n, {470, y + 160, 60, 44}, "1", 34, ui::kFrost, TextAlign::Left));
        ui::Text(panel, "MultiplierSign" + n, {530, y + 160, 40, 44}, "×", 34, kDim, TextAlign::Left);
        w.ÇarpanText.push_back(&ui::Text(panel, "ÇarpanText" + n, {570, y + 160, 80, 44}, "1", 34, ui::kFrost, TextAlign::Left));
        PushButton& upgrade = ui::LocalButton(panel, "UpgradeButtons" + n, {660, y + 150, 300, 96},
                                              "workers.upgrade", [&w, i] { w.İncreaseProductionProduce(i); }, 32);
        upgrade.owner().FindByName("UpgradeButtons" + n + "Text")->SetRect(16, 0, 190, 96);
        ui::Image(upgrade.owner(), "PriceIcon" + n, {200, 24, 48, 48}, "pictures/icons/iron.svg");
        w.PricesText.push_back(&ui::Text(upgrade.owner(), "PricesText" + n, {236, 0, 60, 96}, "10", 30, ui::kParchment));
        ValueSlider* s = w.slider.back();
        s->AddListener([&w, i](float) { w.UpdateSliderValues(i); });
    }
    ui::Button(panel, "WorkersClose", {350, 1250, 300, 96}, "✕", [&panel] { panel.SetActive(false); }, 48);
    panel.SetActive(false);
}

}  // namespace

std::unique_ptr<Scene> BuildGameScene(const Content& content, Services& services) {
    auto scene = std::make_unique<Scene>("Game", services);
    BuildBackdrop(*scene);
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
    auto& building = systems.AddComponent<BuildingPanel>();
    auto& ships = systems.AddComponent<ShipYard>();
    auto& story = systems.AddComponent<MainStoryManager>();
    auto& effects = systems.AddComponent<PlatformController>();
    auto& ledger = systems.AddComponent<SourceManager>();
    auto& laws = systems.AddComponent<LawButtonsFunctions>();

    BuildHud(canvas, ledger);
    // The symbols of the laws in force, beside the day.
    SceneObject* hud = canvas.FindByName("Hud");
    laws.LawImages.push_back(&ui::Image(*hud, "LawImages[0]", {700, 300, 80, 80}, "pictures/icons/law_child.svg").owner());
    laws.LawImages.push_back(&ui::Image(*hud, "LawImages[1]", {800, 300, 80, 80}, "pictures/icons/law_time.svg").owner());

    // The deck.
    SceneObject& table = canvas.AddChild("Cards");
    table.SetRect(70, 540, 940, 1150);
    LocalizationTable cardTexts;
    const PersonLook look = PersonLook::Default();
    auto& cardSound = systems.AddComponent<SoundPlayer>();
    const auto addCards = [&](const std::vector<CardContent>& cards, std::vector<SceneObject*>& list) {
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
    cardTexts.entries["notEnough"] = {content.deck.notEnough.turkish, content.deck.notEnough.english};
    services.language.Load(cardTexts);

    // The row of panel buttons.
    SceneObject& row = canvas.AddChild("PanelButtons");
    row.SetRect(0, 1730, 1080, 170);
    BuildWorkersPanel(canvas, workers);
    SceneObject* workersPanelObject = canvas.FindByName("WorkersPanel");
    PushButton& workersButton = ui::Button(row, "PanelButtons[0]", {40, 10, 150, 150}, "",
                                           [workersPanelObject] {
                                               workersPanelObject->SetActive(!workersPanelObject->ActiveSelf());
                                           });
    workersButton.Image()->SetPicture(Picture{"pictures/icons/panel_workers.svg"});
    workersButton.SetPressedPicture(Picture{"pictures/icons/panel_workers_open.svg"});

    // The not-enough notice.
    SceneObject& notice = ui::Panel(canvas, "NotEnoughSourceText", {140, 860, 800, 200}, "pictures/ui/notice.svg");
    // The slip and its words are one object: showing the label shows the slip.
    ledger.NotEnoughSourceText = &notice.AddComponent<TextLabel>("", 48);
    ledger.NotEnoughSourceText->SetLocalizationKey("notEnough");
    ledger.NotEnoughSourceText->SetColour(ui::kLoss);
    notice.SetActive(false);

    // Game over.
    SceneObject& gameOver = ui::Panel(canvas, "GameOverPnl", {0, 0, 1080, 1920}, "pictures/ui/panel.svg");
    ledger.GameOverPnl = &gameOver;
    ui::LocalText(gameOver, "GameOverTitle", {60, 420, 960, 120}, "gameover.title", 72, ui::kLoss).SetBold(true);
    ledger.Ölümtext = &ui::Text(gameOver, "Ölümtext", {90, 580, 900, 520}, "", 48, ui::kFrost);
    ui::LocalButton(gameOver, "LeaveButton", {240, 1300, 600, 130}, "gameover.leave",
                    [&ledger] { ledger.skip2("Loading"); }, 44);
    ledger.loadingScreen = &BuildLoadingPanel(canvas, "loadingScreen");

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
    ledger.OtheraudioSources = {&cardSound};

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
    ships.sourceManager = &ledger;
    story.sourceManager = &ledger;
    tasks.sourceManager = &ledger;
    laws.sourceManager = &ledger;
    laws.workersPanel = &workers;
    laws.panelManager = &deck;
    panelController.PanelBilgilendirmeYapıldıMı.assign(7, 0);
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
