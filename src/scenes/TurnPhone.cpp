#include "scenes/TurnPhone.h"

#include "content/LayoutContent.h"
#include "platform/Scene.h"
#include "scenes/LayoutPlace.h"
#include "scenes/Ui.h"

namespace hope {

namespace {

constexpr const char* kPanel = "TurnPhonePanel";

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
    const bool wide = width > height;
    if (panel->ActiveSelf() != wide) panel->SetActive(wide);
}

}  // namespace hope
