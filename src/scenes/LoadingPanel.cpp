/*
 * Builds a loading panel with a lantern and a line of text, gives it the caller's name and leaves
 * it inactive until it is shown.
 */
#include "scenes/LoadingPanel.h"

#include "content/LayoutContent.h"
#include "scenes/Ui.h"

namespace hope {

SceneObject& BuildLoadingPanel(SceneObject& parent, const std::string& name,
                               const ScreenLayout& L) {
    SceneObject& panel = ui::Panel(parent, L["LoadingPanel"], Colour{0.55f, 0.6f, 0.75f, 1.0f});
    panel.SetName(name);
    ui::Image(panel, L["LoadingLantern"]);
    ui::LocalText(panel, L["LoadingText"], ui::kFrost);
    panel.SetActive(false);
    return panel;
}

}  // namespace hope
