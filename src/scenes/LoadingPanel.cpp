/*
 * Stacks a tinted night sky, a picture and a localised word under one full-screen panel, so that
 * whoever holds the returned reference shows or hides them together.
 */
#include "scenes/LoadingPanel.h"

#include "scenes/Ui.h"

namespace hope {

SceneObject& BuildLoadingPanel(SceneObject& parent, const std::string& name) {
    SceneObject& panel = ui::Panel(parent, name, {0, 0, kLogicalWidth, kLogicalHeight},
                                   "art/scene/sky_night.svg", Colour{0.55f, 0.6f, 0.75f, 1.0f});
    ui::Image(panel, "LoadingLantern", {390, 700, 300, 300}, "art/icons/hope.svg");
    ui::LocalText(panel, "LoadingText", {90, 1060, 900, 120}, "loading", 72, ui::kFrost);
    panel.SetActive(false);
    return panel;
}

}  // namespace hope
