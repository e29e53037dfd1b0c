/*
 * Builds the gallery's button and its panel, and hands the Gallery pointers to the count, the rows
 * and the panel. Clicks go back through Open and Close, so the Gallery must outlive both. The
 * count and the rows start as empty texts.
 */
#include "scenes/GalleryPanel.h"

#include <string>

#include "content/LayoutContent.h"
#include "game/menus/Gallery.h"
#include "platform/SceneObject.h"
#include "scenes/LayoutPlace.h"
#include "scenes/Ui.h"

namespace hope {

void BuildGalleryButton(SceneObject& canvas, Gallery& gallery, const ScreenLayout& menu) {
    ui::Button(canvas, menu["GalleryButton"], [&gallery] { gallery.Open(); });
}

SceneObject& BuildGalleryPanel(SceneObject& canvas, Gallery& gallery, const ScreenLayout& L) {
    SceneObject& panel = ui::Dimmer(canvas, "GalleryPanel", 0.97f);
    panel.SetRect(L["GalleryPanel"].rect);
    panel.AddComponent<LayoutPlace>(L["GalleryPanel"], -1);
    SceneObject& slip = ui::Panel(panel, L["GallerySlip"]);
    ui::LocalText(slip, L["GalleryTitle"], ui::kParchment).SetBold(true);
    gallery.CountText = &ui::Text(slip, L["GalleryCount"], "", ui::kFrost);
    ui::LocalText(slip, L["EndingsCaption"], ui::kFrost, TextAlign::Left);
    // The rows are named from 1, as the gallery counts them.
    const auto row = [&](const LayoutItem& item, const std::string& stem, int i) {
        TextLabel& text = ui::Text(slip, stem + std::to_string(i + 1), item.RectOf(i), "",
                                   item.size, ui::kBrass, TextAlign::Left);
        // The text was made from a bare rectangle, so its tie to the layout item is added by hand.
        text.owner().AddComponent<LayoutPlace>(item, i);
        gallery.Rows.push_back(&text);
    };
    // Rows is only appended to: starting empty, it holds the endings at 0 to 3 and the losses at 4
    // to 6.
    for (int i = 0; i < 4; ++i) row(L["GalleryEnding"], "GalleryEnding", i);
    ui::LocalText(slip, L["LossesCaption"], ui::kFrost, TextAlign::Left);
    for (int i = 0; i < 3; ++i) row(L["GalleryLoss"], "GalleryLoss", i);
    ui::Button(slip, L["GalleryClose"], [&gallery] { gallery.Close(); });
    gallery.GalleryPanel = &panel;
    return panel;
}

}  // namespace hope
