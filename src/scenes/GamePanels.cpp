#include "scenes/GamePanels.h"

#include <string>

#include "economy/BuildingPanel.h"
#include "economy/ShipYard.h"
#include "economy/WorkersPanel.h"
#include "events/LawButtonsFunctions.h"
#include "events/LawStateView.h"
#include "scenes/Ui.h"
#include "story/ConversationView.h"
#include "story/PanelController.h"

namespace hope {

namespace {

constexpr Colour kDim{0.75f, 0.8f, 0.9f, 1.0f};
constexpr const char* kLines[4] = {"iron", "water", "oil", "food"};
constexpr Rect kPanelFrame{40, 600, 1000, 1110};

std::string Indexed(const std::string& name, int i) {
    return name + "[" + std::to_string(i) + "]";
}

// Panel i of the row is the controller's panels[i]; its parts are named after the stem.
SceneObject& Frame(SceneObject& canvas, const std::string& name, const std::string& titleKey,
                   const std::string& captionKey, PanelController& panels, int index,
                   const std::string& captionName = "") {
    // An opaque night behind the framed picture: the card under a panel must not show through.
    SceneObject& panel = canvas.AddChild(Indexed("panels", index));
    panel.SetRect(kPanelFrame);
    ui::Panel(panel, name + "Backing", {10, 10, kPanelFrame.w - 20, kPanelFrame.h - 20}, "")
        .AddComponent<ImageView>(Picture{}, Colour{0.04f, 0.06f, 0.12f, 1.0f});
    ui::Panel(panel, name + "Frame", {0, 0, kPanelFrame.w, kPanelFrame.h}, "art/ui/panel.svg");
    ui::LocalText(panel, name + "Title", {40, 24, 800, 80}, titleKey, 56, ui::kBrass,
                  TextAlign::Left)
        .SetBold(true);
    ui::Text(panel, captionName.empty() ? name + "Caption" : captionName, {40, 104, 920, 96}, "",
             32, kDim, TextAlign::Left)
        .SetLocalizationKey(captionKey);
    ui::Button(panel, name + "Close", {860, 20, 110, 96}, "",
               [&panels, index] { panels.ClosePanel(index); })
        .Image()
        ->SetPicture(Picture{"art/icons/close.svg"});
    panel.SetActive(false);
    return panel;
}

}  // namespace

SceneObject& BuildWorkersPanel(SceneObject& canvas, WorkersPanel& w, PanelController& panels) {
    SceneObject& panel =
        Frame(canvas, "Workers", "workers.title", "workers.caption", panels, 0, "LaborGücüText");
    w.LaborGücüText = panel.FindByName("LaborGücüText")->GetComponent<TextLabel>();
    const char* icons[4] = {"art/icons/iron.svg", "art/icons/water.svg", "art/icons/oil.svg",
                            "art/icons/food.svg"};
    for (int i = 0; i < 4; ++i) {
        const float y = 220 + i * 220.0f;
        ui::Image(panel, Indexed("LineIcon", i), {40, y + 10, 90, 90}, icons[i]);
        ui::LocalText(panel, Indexed("LineName", i), {150, y, 420, 52},
                      std::string("workers.") + kLines[i], 40, ui::kFrost, TextAlign::Left);
        w.sliderText.push_back(&ui::Text(panel, Indexed("sliderText", i), {820, y, 140, 52}, "0",
                                         44, ui::kFrost, TextAlign::Right));
        w.slider.push_back(&ui::Slider(panel, Indexed("slider", i), {150, y + 44, 810, 96}, 0,
                                       100000, 0, true, true));
        w.slider.back()->SetFillColour(ui::kBrass);
        ui::LocalText(panel, Indexed("ProductionCaption", i), {40, y + 146, 190, 52},
                      "workers.production", 30, kDim, TextAlign::Left);
        w.ÜretimText.push_back(&ui::Text(panel, Indexed("ÜretimText", i), {230, y + 146, 110, 52},
                                         "0", 36, ui::kGain, TextAlign::Left));
        ui::LocalText(panel, Indexed("LevelCaption", i), {340, y + 146, 120, 52}, "workers.level",
                      30, kDim, TextAlign::Left);
        w.SeviyeText.push_back(&ui::Text(panel, Indexed("SeviyeText", i), {460, y + 146, 50, 52},
                                         "1", 36, ui::kFrost, TextAlign::Left));
        ui::Text(panel, Indexed("MultiplierSign", i), {510, y + 146, 36, 52}, "×", 36, kDim,
                 TextAlign::Left);
        w.ÇarpanText.push_back(&ui::Text(panel, Indexed("ÇarpanText", i), {546, y + 146, 90, 52},
                                         "1", 36, ui::kFrost, TextAlign::Left));
        PushButton& upgrade = ui::LocalButton(
            panel, Indexed("UpgradeButtons", i), {650, y + 124, 310, 96}, "workers.upgrade",
            [&w, i] { w.İncreaseProductionProduce(i); }, 32);
        upgrade.owner().FindByName(Indexed("UpgradeButtons", i) + "Text")->SetRect(12, 0, 190, 96);
        ui::Image(upgrade.owner(), Indexed("PriceIcon", i), {196, 26, 44, 44},
                  "art/icons/iron.svg");
        w.PricesText.push_back(&ui::Text(upgrade.owner(), Indexed("PricesText", i),
                                         {238, 0, 66, 96}, "10", 30, ui::kParchment,
                                         TextAlign::Left));
        // The slider's range is the labour force, which the laws set once the game is
        // loaded; until then it must not cut a saved allocation short.
        ValueSlider* s = w.slider.back();
        // Every move of a worker slider is checked against the labour force.
        s->AddListener([&w, i](float) { w.UpdateSliderValues(i); });
    }
    return panel;
}

SceneObject& BuildConstructionPanel(SceneObject& canvas, BuildingPanel& b,
                                    PanelController& panels) {
    SceneObject& panel = Frame(canvas, "Building", "build.title", "build.caption", panels, 1);
    const char* icons[2] = {"art/icons/harbour.svg", "art/icons/university.svg"};
    const char* names[2] = {"build.harbour", "build.university"};
    const char* about[2] = {"build.harbour.about", "build.university.about"};
    for (int i = 0; i < 2; ++i) {
        const float y = 230 + i * 340.0f;
        ui::Image(panel, Indexed("BuildingIcon", i), {40, y, 150, 150}, icons[i]);
        ui::LocalText(panel, Indexed("BuildingName", i), {220, y, 740, 56}, names[i], 44,
                      ui::kFrost, TextAlign::Left)
            .SetBold(true);
        ui::LocalText(panel, Indexed("BuildingAbout", i), {220, y + 56, 740, 100}, about[i], 30,
                      kDim, TextAlign::Left);
        const std::string price = std::to_string(static_cast<int>(BuildingPanel::kPrices[i]));
        for (int k = 0; k < 4; ++k) {
            const std::string icon = std::string("art/icons/") + kLines[k] + ".svg";
            ui::Image(panel, Indexed("PriceIcon" + std::to_string(k), i),
                      {220 + k * 130.0f, y + 166, 56, 56}, icon);
            ui::Text(panel, Indexed("Price" + std::to_string(k), i),
                     {280 + k * 130.0f, y + 166, 70, 56}, price, 32, ui::kFrost, TextAlign::Left);
        }
        ui::Image(panel, Indexed("DaysIcon", i), {740, y + 166, 56, 56}, "art/icons/day.svg");
        ui::Text(panel, Indexed("Days", i), {800, y + 166, 160, 56},
                 std::to_string(BuildingPanel::kBuildDays[i]), 32, ui::kFrost, TextAlign::Left);
        PushButton& build = ui::LocalButton(
            panel, Indexed("İnşaEtButtons", i), {220, y + 236, 520, 96}, "build.start",
            [&b, i] { b.İnşaEt(i); }, 36);
        b.İnşaEtButtons.push_back(&build);
        SceneObject* caption = build.owner().FindByName(Indexed("İnşaEtButtons", i) + "Text");
        caption->SetName(Indexed("İnşaEtButtonsText", i));
        b.İnşaEtButtonsText.push_back(caption->GetComponent<TextLabel>());
        // Which store the price leaves short or empty, beside the button.
        ui::Text(panel, Indexed("BuildWarning", i), {756, y + 230, 204, 108}, "", 33, ui::kBrass,
                 TextAlign::Left)
            .owner()
            .SetActive(false);
    }
    const float y = 940;
    const auto counter = [&](const char* name, const char* key, float x) {
        ui::LocalText(panel, std::string(name) + "Caption", {x, y, 230, 50}, key, 28, kDim,
                      TextAlign::Left);
        return &ui::Text(panel, name, {x, y + 46, 230, 64}, "0", 48, ui::kFrost, TextAlign::Left);
    };
    b.BuildingTimeText = counter("BuildingTimeText", "build.daysLeft", 40);
    b.İnşaattakiBinaText = counter("İnşaattakiBinaText", "build.underConstruction", 360);
    b.MaxİnşaText = counter("MaxİnşaText", "build.maximum", 680);
    return panel;
}

SceneObject& BuildLawsPanel(SceneObject& canvas, LawButtonsFunctions& laws,
                            PanelController& panels) {
    SceneObject& panel = Frame(canvas, "Laws", "laws.title", "laws.caption", panels, 2);
    auto& view = panel.AddComponent<LawStateView>();
    view.laws = &laws;
    const char* icons[2] = {"art/icons/law_child.svg", "art/icons/law_time.svg"};
    const char* names[2] = {"laws.child", "laws.time"};
    const char* about[2] = {"laws.child.about", "laws.time.about"};
    for (int i = 0; i < 2; ++i) {
        const float y = 230 + i * 330.0f;
        ui::Image(panel, Indexed("LawSymbol", i), {40, y, 150, 150}, icons[i]);
        ui::LocalText(panel, Indexed("LawName", i), {220, y, 740, 56}, names[i], 44, ui::kFrost,
                      TextAlign::Left)
            .SetBold(true);
        ui::LocalText(panel, Indexed("LawAbout", i), {220, y + 56, 740, 150}, about[i], 30, kDim,
                      TextAlign::Left);
        view.states.push_back(&ui::LocalText(panel, Indexed("LawState", i), {760, y + 210, 200, 96},
                                             "laws.notInForce", 30, ui::kBrass, TextAlign::Left));
        PushButton& button = ui::LocalButton(
            panel, Indexed("LawButtons", i), {220, y + 210, 520, 96}, "laws.pass",
            [&laws, i] {
                if (i == 0)
                    laws.ChildWorkersLawClick();
                else
                    laws.ExtraWorkTimeLawClick();
            },
            36);
        laws.LawButtons.push_back(&button);
        view.actions.push_back(button.owner()
                                   .FindByName(Indexed("LawButtons", i) + "Text")
                                   ->GetComponent<TextLabel>());
        // The price in hope on the button, as an upgrade's in iron; a caution under the
        // words about the law when passing it would put the lantern out.
        button.owner().FindByName(Indexed("LawButtons", i) + "Text")->SetRect(12, 0, 340, 96);
        ui::Image(button.owner(), Indexed("LawPriceIcon", i), {350, 24, 48, 48},
                  "art/icons/hope.svg");
        ui::Text(button.owner(), Indexed("LawPrice", i), {398, 0, 80, 96}, "−25", 33,
                 ui::kParchment, TextAlign::Left);
        ui::Text(panel, Indexed("LawWarning", i), {560, y + 162, 400, 44}, "", 33, ui::kLoss,
                 TextAlign::Right)
            .owner()
            .SetActive(false);
    }
    ui::LocalText(panel, "CountdownCaption", {40, 900, 700, 100}, "laws.cooldown", 32, kDim,
                  TextAlign::Left);
    laws.countdownText = &ui::Text(panel, "countdownText", {760, 890, 200, 110}, "0", 72,
                                   ui::kBrass, TextAlign::Center);
    return panel;
}

SceneObject& BuildShipyardPanel(SceneObject& canvas, ShipYard& ships, PanelController& panels) {
    SceneObject& panel = Frame(canvas, "Shipyard", "ships.title", "ships.caption", panels, 3);
    const char* cities[4] = {"london", "newyork", "paris", "istanbul"};
    for (int i = 0; i < 4; ++i) {
        const float y = 210 + i * 190.0f;
        const std::string city = std::string("ships.") + cities[i];
        ui::Image(panel, Indexed("ShipIcon", i), {40, y + 10, 100, 100}, "art/icons/ship.svg");
        ui::LocalText(panel, Indexed("CityName", i), {160, y, 420, 52}, city, 40, ui::kFrost,
                      TextAlign::Left)
            .SetBold(true);
        ui::LocalText(panel, Indexed("CityAbout", i), {160, y + 50, 460, 80}, city + ".about", 28,
                      kDim, TextAlign::Left);
        ui::Image(panel, Indexed("DaysIcon", i), {160, y + 126, 48, 48}, "art/icons/day.svg");
        ui::Text(panel, Indexed("CityDays", i), {212, y + 126, 60, 48},
                 std::to_string(ShipYard::kDaysAway[i]), 30, ui::kFrost, TextAlign::Left);
        ui::Text(panel, Indexed("CityPrice", i), {280, y + 126, 340, 48}, "75 × 4", 30, kDim,
                 TextAlign::Left);
        PushButton& send = ui::LocalButton(
            panel, Indexed("SendButtons", i), {640, y + 20, 220, 96}, "ships.send",
            [&ships, i] { ships.SendToMission(i); }, 34);
        ships.SendButtons.push_back(&send);
        ships.ShipReturnTimeText.push_back(&ui::Text(panel, Indexed("ShipReturnTimeText", i),
                                                     {870, y + 20, 90, 96}, "0", 44, ui::kBrass));
    }
    // What the price of a voyage would leave short or empty, the same for every city.
    ui::Text(panel, "ShipsWarning", {40, 958, 920, 50}, "", 33, ui::kBrass, TextAlign::Left)
        .owner()
        .SetActive(false);
    const float y = 980;
    ui::LocalText(panel, "ShipsBackCaption", {600, 196, 360, 34}, "ships.back", 24, kDim,
                  TextAlign::Right);
    ui::LocalText(panel, "GörevdekiShipCaption", {40, y + 40, 300, 50}, "ships.away", 30, kDim,
                  TextAlign::Left);
    ships.GörevdekiShipText = &ui::Text(panel, "GörevdekiShipText", {340, y + 30, 120, 70}, "0", 48,
                                        ui::kFrost, TextAlign::Left);
    ui::LocalText(panel, "MaxShipCaption", {520, y + 40, 240, 50}, "ships.maximum", 30, kDim,
                  TextAlign::Left);
    ships.MaxShipText = &ui::Text(panel, "MaxShipText", {760, y + 30, 120, 70}, "1", 48, ui::kFrost,
                                  TextAlign::Left);
    ships.ShipReturnTime.assign(4, 0);
    ships.ShipGittiMi.assign(4, 0);
    return panel;
}

SceneObject& BuildDialoguePanel(SceneObject& canvas, ConversationView& view) {
    // The dimmed screen takes every tap that is not meant for the dialogue.
    SceneObject& panel = ui::Dimmer(canvas, "DialoguePanel", 0.55f);
    SceneObject& slip = ui::Panel(panel, "DialogueSlip", {50, 620, 980, 1220}, "art/ui/card.svg");
    view.panel = &panel;
    // The speaker's face stands in the slip's top corner, the name beside it, so neither
    // covers the task or the stores behind the dimmer.
    view.speaker =
        &ui::Text(slip, "DialogueSpeaker", {270, 110, 670, 70}, "", 46, ui::kInk, TextAlign::Left);
    view.speaker->SetBold(true);
    // The words are one big button: a tap shows them whole or goes on.
    PushButton& words = ui::Button(slip, "DialogueWords", {50, 300, 880, 360}, "", nullptr);
    words.Image()->SetColour(Colour::Clear());
    words.SetPressedPicture(Picture{});
    view.continueButton = &words;
    view.words = &ui::Text(words.owner(), "DialogueText", {20, 10, 840, 340}, "", 38, ui::kInk,
                           TextAlign::Left);
    view.continueHint = &ui::LocalText(slip, "DialogueContinue", {560, 670, 380, 60},
                                       "dialogue.continue", 34, ui::kBrass, TextAlign::Right)
                             .owner();
    for (int i = 0; i < 4; ++i) {
        PushButton& choice = ui::Button(slip, Indexed("DialogueChoices", i),
                                        {70, 690 + i * 116.0f, 840, 104}, "", nullptr, 34);
        view.choices.push_back(&choice);
        view.choiceTexts.push_back(choice.owner()
                                       .FindByName(Indexed("DialogueChoices", i) + "Text")
                                       ->GetComponent<TextLabel>());
    }
    return panel;
}

SceneObject& BuildExplanationPanel(SceneObject& canvas, int index, PanelController& panels) {
    const std::string key = "explain." + std::to_string(index);
    // The dimmed screen behind the slip takes the taps meant for what lies under it.
    SceneObject& panel = ui::Dimmer(canvas, Indexed("panelsBilgilendirme", index), 0.72f);
    SceneObject& slip =
        ui::Panel(panel, Indexed("ExplanationSlip", index), {90, 520, 900, 900}, "art/ui/card.svg");
    ui::LocalText(slip, Indexed("ExplanationTitle", index), {60, 60, 780, 90}, key + ".title", 52,
                  ui::kInk)
        .SetBold(true);
    ui::LocalText(slip, Indexed("ExplanationText", index), {70, 170, 760, 520}, key + ".text", 36,
                  ui::kInk);
    ui::LocalButton(
        slip, Indexed("ExplanationClose", index), {220, 730, 460, 110}, "explain.close",
        [&panels, index] { panels.CloseBilgilendirmePanel(index); }, 40);
    panel.SetActive(false);
    return panel;
}

SceneObject& BuildUniversityPanel(SceneObject& canvas, PanelController& panels, int index) {
    SceneObject& panel =
        ui::Panel(canvas, Indexed("İpanels", index), {90, 620, 900, 860}, "art/ui/card.svg");
    ui::Image(panel, "UniversityPicture", {330, 50, 240, 240}, "art/icons/university.svg");
    ui::LocalText(panel, "UniversityTitle", {60, 300, 780, 80}, "university.title", 48, ui::kInk)
        .SetBold(true);
    ui::LocalText(panel, "UniversityText", {70, 390, 760, 300}, "university.text", 34, ui::kInk);
    ui::LocalButton(
        panel, "UniversityClose", {220, 710, 460, 110}, "explain.close",
        [&panels, index] { panels.CloseİPanel(index); }, 40);
    panel.SetActive(false);
    return panel;
}

}  // namespace hope
