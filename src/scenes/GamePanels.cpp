/*
 * Builds the game scene's panels from the layout book and hands the economy and story classes
 * pointers to the widgets they work with. Control runs back through click actions and slider
 * listeners, which hold those classes by reference and pass a row's number, so the classes must
 * outlive the panels. The workers, building, laws and shipyard panels share one frame and take
 * places 0 to 3 in the controller. Widget lists are appended row by row, so entry i belongs to row
 * i only when the lists start empty and each builder runs once for its object.
 */
#include "scenes/GamePanels.h"

#include <string>

#include "content/LayoutContent.h"
#include "game/economy/BuildingPanel.h"
#include "game/economy/LawButtonsFunctions.h"
#include "game/economy/LawStateView.h"
#include "game/economy/ShipYard.h"
#include "game/economy/WorkersPanel.h"
#include "game/menus/PanelController.h"
#include "game/story/ConversationView.h"
#include "scenes/LayoutPlace.h"
#include "scenes/Ui.h"

namespace hope {

namespace {

constexpr Colour kDim{0.75f, 0.8f, 0.9f, 1.0f};
// This is the row order of the workers panel and the price order of the buildings, and the words
// are part of localization keys and icon paths. The icon list in BuildWorkersPanel has to keep the
// same order.
constexpr const char* kLines[4] = {"iron", "water", "oil", "food"};
// Gives names such as "LawButtons[1]". The lookups below add "Text" to reach a button's caption,
// so this form has to match the one the indexed widgets are given.
std::string Indexed(const std::string& name, int i) {
    return name + "[" + std::to_string(i) + "]";
}

// Panel i of the row is the controller's panels[i]; its parts are named after the stem.
SceneObject& Frame(SceneObject& canvas, const std::string& name, PanelController& panels, int index,
                   const ScreenLayout& L, const std::string& captionName = "") {
    SceneObject& panel = ui::Panel(canvas, L[Indexed("panels", index)]);
    // An opaque night behind the framed picture: the card under a panel must not show through.
    ui::Panel(panel, L[name + "Backing"])
        .AddComponent<ImageView>(Picture{}, Colour{0.04f, 0.06f, 0.12f, 1.0f});
    ui::Panel(panel, L[name + "Frame"]);
    ui::LocalText(panel, L[name + "Title"], ui::kBrass, TextAlign::Left).SetBold(true);
    // An empty captionName means the stem's own caption, so "Laws" takes "LawsCaption". The
    // workers panel names another item because it hands that text to WorkersPanel.
    ui::LocalText(panel, L[captionName.empty() ? name + "Caption" : captionName], kDim,
                  TextAlign::Left);
    ui::Button(panel, L[name + "Close"], [&panels, index] { panels.ClosePanel(index); });
    panel.SetActive(false);
    return panel;
}

}  // namespace

// One row per store. A row's texts and slider join their lists before the slider's listener is
// attached at the end of the row, so UpdateSliderValues(i) finds them in place when the slider
// first moves. The upgrade button passes the same row number.
SceneObject& BuildWorkersPanel(SceneObject& canvas, WorkersPanel& w, PanelController& panels,
                               const LayoutBook& layouts) {
    const ScreenLayout& L = layouts.Of("workers");
    SceneObject& panel = Frame(canvas, "Workers", panels, 0, L, "LaborGücüText");
    // Frame made this text as its caption, so it is fetched back by the name of its layout item
    // rather than built twice.
    w.LaborGücüText = panel.FindByName("LaborGücüText")->GetComponent<TextLabel>();
    const char* icons[4] = {"art/icons/iron.svg", "art/icons/water.svg", "art/icons/oil.svg",
                            "art/icons/food.svg"};
    for (int i = 0; i < 4; ++i) {
        ui::Image(panel, L["LineIcon"], Colour::White(), i).SetPicture(Picture{icons[i]});
        ui::LocalText(panel, L["LineName"], ui::kFrost, TextAlign::Left, i)
            .SetLocalizationKey(std::string("workers.") + kLines[i]);
        w.sliderText.push_back(
            &ui::Text(panel, L["sliderText"], "0", ui::kFrost, TextAlign::Right, i));
        // ValueSlider clamps whatever it is given, so the wide maximum matters: under a maximum of
        // 50 a saved 80 would come back as 50, while under 100000 it stays 80.
        w.slider.push_back(&ui::Slider(panel, L["slider"], 0, 100000, 0, true, true, i));
        w.slider.back()->SetFillColour(ui::kBrass);
        ui::LocalText(panel, L["ProductionCaption"], kDim, TextAlign::Left, i);
        w.ÜretimText.push_back(
            &ui::Text(panel, L["ÜretimText"], "0", ui::kGain, TextAlign::Left, i));
        ui::LocalText(panel, L["LevelCaption"], kDim, TextAlign::Left, i);
        w.SeviyeText.push_back(
            &ui::Text(panel, L["SeviyeText"], "1", ui::kFrost, TextAlign::Left, i));
        ui::Text(panel, L["MultiplierSign"], "×", kDim, TextAlign::Left, i);
        w.ÇarpanText.push_back(
            &ui::Text(panel, L["ÇarpanText"], "1", ui::kFrost, TextAlign::Left, i));
        PushButton& upgrade = ui::Button(
            panel, L["UpgradeButtons"], [&w, i] { w.İncreaseProductionProduce(i); }, i);
        // The button makes its own caption, named "UpgradeButtons[2]Text" in row 2. It is moved to
        // a layout item of its own because the button also holds the price icon and the price.
        SceneObject& words = *upgrade.owner().FindByName(Indexed("UpgradeButtons", i) + "Text");
        words.SetRect(L["UpgradeButtonsText"].rect);
        words.AddComponent<LayoutPlace>(L["UpgradeButtonsText"], i);
        const LayoutItem& priceIcon = L["PriceIcon"];
        ui::Image(upgrade.owner(), Indexed("PriceIcon", i), priceIcon.rect, priceIcon.picture)
            .owner()
            .AddComponent<LayoutPlace>(priceIcon, i);
        const LayoutItem& price = L["PricesText"];
        w.PricesText.push_back(&ui::Text(upgrade.owner(), Indexed("PricesText", i), price.rect,
                                         "10", price.size, ui::kParchment, TextAlign::Left));
        w.PricesText.back()->owner().AddComponent<LayoutPlace>(price, i);
        // The slider's range is the labour force, which the laws set once the game is
        // loaded; until then it must not cut a saved allocation short.
        ValueSlider* s = w.slider.back();
        // Every move of a worker slider is checked against the labour force.
        s->AddListener([&w, i](float) { w.UpdateSliderValues(i); });
    }
    return panel;
}

// Two rows, 0 for the harbour and 1 for the university, using the same number for kPrices,
// kBuildDays and İnşaEt(i). The icon, name and text lists here have to keep that order, or a row
// would show one building and act on the other.
SceneObject& BuildConstructionPanel(SceneObject& canvas, BuildingPanel& b, PanelController& panels,
                                    const LayoutBook& layouts) {
    const ScreenLayout& L = layouts.Of("building");
    SceneObject& panel = Frame(canvas, "Building", panels, 1, L);
    const char* icons[2] = {"art/icons/harbour.svg", "art/icons/university.svg"};
    const char* names[2] = {"build.harbour", "build.university"};
    const char* about[2] = {"build.harbour.about", "build.university.about"};
    for (int i = 0; i < 2; ++i) {
        ui::Image(panel, L["BuildingIcon"], Colour::White(), i).SetPicture(Picture{icons[i]});
        TextLabel& name = ui::LocalText(panel, L["BuildingName"], ui::kFrost, TextAlign::Left, i);
        name.SetLocalizationKey(names[i]);
        name.SetBold(true);
        ui::LocalText(panel, L["BuildingAbout"], kDim, TextAlign::Left, i)
            .SetLocalizationKey(about[i]);
        // One price stands for all four stores, so the same text is used four times below. The
        // cast drops a fraction: 99.5 would be shown as 99.
        const std::string price = std::to_string(static_cast<int>(BuildingPanel::kPrices[i]));
        // The prices stand in a row of their own under each building.
        const float below = L["BuildingIcon"].step.y * static_cast<float>(i);
        // RectOf(k) steps along the stores and below steps down by building: with a step of 200,
        // building 0 is not moved and building 1 sits 200 lower. Names carry both numbers, so the
        // university's water icon is "PriceIcon1[1]".
        for (int k = 0; k < 4; ++k) {
            const std::string icon = std::string("art/icons/") + kLines[k] + ".svg";
            Rect at = L["PriceIcon"].RectOf(k);
            at.y += below;
            ui::Image(panel, Indexed("PriceIcon" + std::to_string(k), i), at, icon)
                .owner()
                .AddComponent<LayoutPlace>(L["PriceIcon"], k);
            at = L["Price"].RectOf(k);
            at.y += below;
            ui::Text(panel, Indexed("Price" + std::to_string(k), i), at, price, L["Price"].size,
                     ui::kFrost, TextAlign::Left)
                .owner()
                .AddComponent<LayoutPlace>(L["Price"], k);
        }
        ui::Image(panel, L["DaysIcon"], Colour::White(), i);
        ui::Text(panel, L["Days"], std::to_string(BuildingPanel::kBuildDays[i]), ui::kFrost,
                 TextAlign::Left, i);
        PushButton& build = ui::Button(
            panel, L["İnşaEtButtons"], [&b, i] { b.İnşaEt(i); }, i);
        b.İnşaEtButtons.push_back(&build);
        SceneObject* caption = build.owner().FindByName(Indexed("İnşaEtButtons", i) + "Text");
        // Renamed only after the lookup, which needs the old name: "İnşaEtButtons[0]Text" becomes
        // "İnşaEtButtonsText[0]".
        caption->SetName(Indexed("İnşaEtButtonsText", i));
        b.İnşaEtButtonsText.push_back(caption->GetComponent<TextLabel>());
        // Which store the price leaves short or empty, beside the button.
        ui::Text(panel, L["BuildWarning"], "", ui::kBrass, TextAlign::Left, i)
            .owner()
            .SetActive(false);
    }
    // Makes a caption and its value from one stem, so "MaxİnşaText" needs a layout item
    // "MaxİnşaTextCaption" as well. It returns the value's label, which starts at 0.
    const auto counter = [&](const std::string& name) {
        ui::LocalText(panel, L[name + "Caption"], kDim, TextAlign::Left);
        return &ui::Text(panel, L[name], "0", ui::kFrost, TextAlign::Left);
    };
    b.BuildingTimeText = counter("BuildingTimeText");
    b.İnşaattakiBinaText = counter("İnşaattakiBinaText");
    b.MaxİnşaText = counter("MaxİnşaText");
    return panel;
}

// The widgets are split between two holders: LawButtonsFunctions gets the buttons and the
// countdown, while the LawStateView on the panel gets the state texts and the buttons' captions.
// The view also keeps a plain pointer to the laws, which must therefore outlive the panel.
SceneObject& BuildLawsPanel(SceneObject& canvas, LawButtonsFunctions& laws, PanelController& panels,
                            const LayoutBook& layouts) {
    const ScreenLayout& L = layouts.Of("laws");
    SceneObject& panel = Frame(canvas, "Laws", panels, 2, L);
    auto& view = panel.AddComponent<LawStateView>();
    view.laws = &laws;
    const char* icons[2] = {"art/icons/law_child.svg", "art/icons/law_time.svg"};
    const char* names[2] = {"laws.child", "laws.time"};
    const char* about[2] = {"laws.child.about", "laws.time.about"};
    for (int i = 0; i < 2; ++i) {
        ui::Image(panel, L["LawSymbol"], Colour::White(), i).SetPicture(Picture{icons[i]});
        TextLabel& name = ui::LocalText(panel, L["LawName"], ui::kFrost, TextAlign::Left, i);
        name.SetLocalizationKey(names[i]);
        name.SetBold(true);
        ui::LocalText(panel, L["LawAbout"], kDim, TextAlign::Left, i).SetLocalizationKey(about[i]);
        view.states.push_back(&ui::LocalText(panel, L["LawState"], ui::kBrass, TextAlign::Left, i));
        PushButton& button = ui::Button(
            panel, L["LawButtons"],
            [&laws, i] {
                // Each law has a method of its own, so the row picks it. Every row but 0 runs
                // ExtraWorkTimeLawClick, so a third law needs a branch here.
                if (i == 0)
                    laws.ChildWorkersLawClick();
                else
                    laws.ExtraWorkTimeLawClick();
            },
            i);
        laws.LawButtons.push_back(&button);
        view.actions.push_back(button.owner()
                                   .FindByName(Indexed("LawButtons", i) + "Text")
                                   ->GetComponent<TextLabel>());
        // The price in hope on the button, as an upgrade's in iron; a caution under the
        // words about the law when passing it would put the lantern out.
        button.owner()
            .FindByName(Indexed("LawButtons", i) + "Text")
            ->SetRect(L["LawButtonWords"].rect);
        ui::Image(button.owner(), L["LawPriceIcon"], Colour::White(), i);
        // A literal, unlike the building prices, which come from BuildingPanel, so it has to be
        // kept in agreement with what a law costs.
        ui::Text(button.owner(), L["LawPrice"], "−25", ui::kParchment, TextAlign::Left, i);
        ui::Text(panel, L["LawWarning"], "", ui::kLoss, TextAlign::Left, i)
            .owner()
            .SetActive(false);
    }
    ui::LocalText(panel, L["CountdownCaption"], kDim, TextAlign::Left);
    laws.countdownText = &ui::Text(panel, L["countdownText"], "0", ui::kBrass, TextAlign::Center);
    return panel;
}

// City i in this list is the one that SendToMission(i) and kDaysAway[i] mean, so Paris is 2 in all
// of them. Reordering the names alone would show one city and send the ship to another.
// SendButtons and ShipReturnTimeText are filled in the same order.
SceneObject& BuildShipyardPanel(SceneObject& canvas, ShipYard& ships, PanelController& panels,
                                const LayoutBook& layouts) {
    const ScreenLayout& L = layouts.Of("ships");
    SceneObject& panel = Frame(canvas, "Shipyard", panels, 3, L);
    const char* cities[4] = {"london", "newyork", "paris", "istanbul"};
    for (int i = 0; i < 4; ++i) {
        const std::string city = std::string("ships.") + cities[i];
        ui::Image(panel, L["ShipIcon"], Colour::White(), i);
        TextLabel& name = ui::LocalText(panel, L["CityName"], ui::kFrost, TextAlign::Left, i);
        name.SetLocalizationKey(city);
        name.SetBold(true);
        ui::LocalText(panel, L["CityAbout"], kDim, TextAlign::Left, i)
            .SetLocalizationKey(city + ".about");
        ui::Image(panel, L["DaysIcon"], Colour::White(), i);
        ui::Text(panel, L["CityDays"], std::to_string(ShipYard::kDaysAway[i]), ui::kFrost,
                 TextAlign::Left, i);
        ui::Text(panel, L["CityPrice"], "75 × 4", kDim, TextAlign::Left, i);
        PushButton& send = ui::Button(
            panel, L["SendButtons"], [&ships, i] { ships.SendToMission(i); }, i);
        ships.SendButtons.push_back(&send);
        ships.ShipReturnTimeText.push_back(
            &ui::Text(panel, L["ShipReturnTimeText"], "0", ui::kBrass, TextAlign::Center, i));
    }
    // What the price of a voyage would leave short or empty, the same for every city.
    ui::Text(panel, L["ShipsWarning"], "", ui::kBrass, TextAlign::Left).owner().SetActive(false);
    ui::LocalText(panel, L["ShipsBackCaption"], kDim, TextAlign::Right);
    ui::LocalText(panel, L["GörevdekiShipCaption"], kDim, TextAlign::Left);
    ships.GörevdekiShipText =
        &ui::Text(panel, L["GörevdekiShipText"], "0", ui::kFrost, TextAlign::Left);
    ui::LocalText(panel, L["MaxShipCaption"], kDim, TextAlign::Left);
    ships.MaxShipText = &ui::Text(panel, L["MaxShipText"], "1", ui::kFrost, TextAlign::Left);
    return panel;
}

// Hands the view its panel, speaker, words, hint and choices. The buttons are made with a null
// action, so what a tap does has to be set through the pointers kept here.
SceneObject& BuildDialoguePanel(SceneObject& canvas, ConversationView& view,
                                const LayoutBook& layouts) {
    const ScreenLayout& L = layouts.Of("dialogue");
    // The dimmed screen takes every tap that is not meant for the dialogue.
    SceneObject& panel = ui::Dimmer(canvas, "DialoguePanel", 0.55f);
    panel.SetRect(L["DialoguePanel"].rect);
    panel.AddComponent<LayoutPlace>(L["DialoguePanel"], -1);
    SceneObject& slip = ui::Panel(panel, L["DialogueSlip"]);
    view.panel = &panel;
    // The speaker's face stands in the slip's top corner, the name beside it, so neither
    // covers the task or the stores behind the dimmer.
    view.speaker = &ui::Text(slip, L["DialogueSpeaker"], "", ui::kInk, TextAlign::Left);
    view.speaker->SetBold(true);
    // The words are one big button: a tap shows them whole or goes on.
    PushButton& words = ui::Button(slip, L["DialogueWords"], nullptr);
    // The button's picture is made clear and its pressed picture empty, so it remains a tap target
    // around the words without showing a shape of its own.
    words.Image()->SetColour(Colour::Clear());
    words.SetPressedPicture(Picture{});
    view.continueButton = &words;
    view.words = &ui::Text(words.owner(), L["DialogueText"], "", ui::kInk, TextAlign::Left);
    view.continueHint =
        &ui::LocalText(slip, L["DialogueContinue"], ui::kBrass, TextAlign::Right).owner();
    // Room for four choices at most: choices[i] is the button and choiceTexts[i] the caption on
    // it, so the two lists must stay in step.
    for (int i = 0; i < 4; ++i) {
        PushButton& choice = ui::Button(slip, L["DialogueChoices"], nullptr, i);
        view.choices.push_back(&choice);
        view.choiceTexts.push_back(choice.owner()
                                       .FindByName(Indexed("DialogueChoices", i) + "Text")
                                       ->GetComponent<TextLabel>());
    }
    return panel;
}

// One number ties the parts together: 6 gives the keys "explain.6.title" and "explain.6.text", the
// object name "panelsBilgilendirme[6]" and the argument of CloseBilgilendirmePanel.
SceneObject& BuildExplanationPanel(SceneObject& canvas, int index, PanelController& panels,
                                   const LayoutBook& layouts) {
    const ScreenLayout& L = layouts.Of("explanations");
    const std::string key = "explain." + std::to_string(index);
    // The dimmed screen behind the slip takes the taps meant for what lies under it.
    SceneObject& panel = ui::Dimmer(canvas, Indexed("panelsBilgilendirme", index), 0.72f);
    panel.SetRect(L["panelsBilgilendirme"].rect);
    panel.AddComponent<LayoutPlace>(L["panelsBilgilendirme"], index);
    SceneObject& slip = ui::Panel(panel, L["ExplanationSlip"]);
    // Each explanation is built from the same layout items, so without the index their slips,
    // titles and texts would share names and a lookup by name could not tell them apart.
    slip.SetName(Indexed("ExplanationSlip", index));
    TextLabel& title = ui::LocalText(slip, L["ExplanationTitle"], ui::kInk);
    title.owner().SetName(Indexed("ExplanationTitle", index));
    title.SetLocalizationKey(key + ".title");
    title.SetBold(true);
    TextLabel& text = ui::LocalText(slip, L["ExplanationText"], ui::kInk);
    text.owner().SetName(Indexed("ExplanationText", index));
    text.SetLocalizationKey(key + ".text");
    // Named with its index, its words too ("ExplanationClose[6]Text"), as scripts find them.
    ui::Button(
        slip, L["ExplanationClose"], [&panels, index] { panels.CloseBilgilendirmePanel(index); },
        index);
    panel.SetActive(false);
    return panel;
}

// The index chooses the layout item for the panel, such as "İpanels[0]", and is passed to
// CloseİPanel rather than the ClosePanel of the framed panels. The picture, title and text items
// carry no index, so a second panel of this kind would be built from the same ones.
SceneObject& BuildUniversityPanel(SceneObject& canvas, PanelController& panels, int index,
                                  const LayoutBook& layouts) {
    const ScreenLayout& L = layouts.Of("explanations");
    SceneObject& panel = ui::Panel(canvas, L[Indexed("İpanels", index)]);
    ui::Image(panel, L["UniversityPicture"]);
    ui::LocalText(panel, L["UniversityTitle"], ui::kInk).SetBold(true);
    ui::LocalText(panel, L["UniversityText"], ui::kInk);
    ui::Button(panel, L["UniversityClose"], [&panels, index] { panels.CloseİPanel(index); });
    panel.SetActive(false);
    return panel;
}

}  // namespace hope
