#include "scenes/TurnPhone.h"

#include <algorithm>

#include "content/LayoutContent.h"
#include "platform/Scene.h"
#include "scenes/LayoutCheck.h"
#include "scenes/LayoutPlace.h"
#include "scenes/Ui.h"

namespace hope {

namespace {

constexpr const char* kPanel = "TurnPhonePanel";
// The smallest text a reader can take in, in points (CSS px on a page).
constexpr float kSmallestReadable = 12.0f;

}  // namespace

void BuildTurnPhonePanel(Scene& scene, const ScreenLayout& L) {
    // Opaque: a game glimpsed behind it would only invite taps it cannot take.
    SceneObject& panel = ui::Dimmer(scene.Root(), kPanel, 1.0f);
    panel.SetRect(L[kPanel].rect);
    panel.AddComponent<LayoutPlace>(L[kPanel], -1);
    ui::Image(panel, L["TurnPhoneIcon"]);
    ui::LocalText(panel, L["TurnPhoneText"], ui::kParchment).SetBold(true);
    panel.SetActive(false);
}

void ApplyWindowShape(Scene& scene, float width, float height) {
    SceneObject* panel = scene.Find(kPanel);
    if (panel == nullptr) return;
    // The portrait screen fits the window's height: on a phone on its side that sets the
    // smallest text under 12 points, where on a desktop's wide window it still reads.
    const float scale = std::min(width / kLogicalWidth, height / kLogicalHeight);
    const bool wide = width > height && kMinTextSize * scale < kSmallestReadable;
    if (panel->ActiveSelf() != wide) panel->SetActive(wide);
    // Over everything, the weather the scene made after it included.
    if (wide) panel->BringToFront();
}

}  // namespace hope
