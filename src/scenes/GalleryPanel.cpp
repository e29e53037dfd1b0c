/*
 * Builds the gallery's menu button and its panel, leaving the count and the row texts empty and
 * giving the gallery pointers to them. The button callbacks hold the gallery by reference, so it
 * must outlive them.
 */
#include "scenes/GalleryPanel.h"

#include <string>

#include "frontend/Gallery.h"
#include "platform/SceneObject.h"
#include "scenes/Ui.h"

namespace hope {

void BuildGalleryButton(SceneObject& canvas, Gallery& gallery) {
    ui::LocalButton(
        canvas, "GalleryButton", {760, 40, 300, 100}, "menu.gallery",
        [&gallery] { gallery.Open(); }, 36);
}

SceneObject& BuildGalleryPanel(SceneObject& canvas, Gallery& gallery) {
    SceneObject& panel = ui::Dimmer(canvas, "GalleryPanel", 0.97f);
    SceneObject& slip = ui::Panel(panel, "GallerySlip", {90, 260, 900, 1400}, "art/ui/panel.svg");
    ui::LocalText(slip, "GalleryTitle", {60, 40, 780, 90}, "gallery.title", 56, ui::kParchment)
        .SetBold(true);
    gallery.CountText = &ui::Text(slip, "GalleryCount", {60, 130, 780, 60}, "", 36, ui::kFrost);
    ui::LocalText(slip, "EndingsCaption", {70, 210, 760, 56}, "gallery.endings", 36, ui::kFrost,
                  TextAlign::Left);
    // Rows is one flat list: the endings are pushed first and take slots 0 to 3 if it starts
    // empty, so the order of the two loops fixes what each slot stands for.
    for (int i = 0; i < 4; ++i) {
        gallery.Rows.push_back(&ui::Text(slip, "GalleryEnding" + std::to_string(i + 1),
                                         {110, 280 + i * 100.0f, 720, 90}, "", 44, ui::kBrass,
                                         TextAlign::Left));
    }
    ui::LocalText(slip, "LossesCaption", {70, 700, 760, 56}, "gallery.losses", 36, ui::kFrost,
                  TextAlign::Left);
    // The losses follow in slots 4 to 6; GalleryLoss1 is slot 4, at y 770.
    for (int i = 0; i < 3; ++i) {
        gallery.Rows.push_back(&ui::Text(slip, "GalleryLoss" + std::to_string(i + 1),
                                         {110, 770 + i * 100.0f, 720, 90}, "", 44, ui::kBrass,
                                         TextAlign::Left));
    }
    ui::LocalButton(
        slip, "GalleryClose", {220, 1200, 460, 110}, "explain.close",
        [&gallery] { gallery.Close(); }, 40);
    gallery.GalleryPanel = &panel;
    return panel;
}

}  // namespace hope
