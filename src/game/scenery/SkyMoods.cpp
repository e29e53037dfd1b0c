#include "game/scenery/SkyMoods.h"

#include <algorithm>
#include <cmath>

#include "game/scenery/PlatformController.h"
#include "platform/SpriteView.h"
#include "platform/Wiring.h"

namespace hope {

namespace {

// How near a colour has come to a mood's colour from the night's, 0–1: a fade from night
// reads as its progress, and a colour of another mood reads as none.
float Share(const Colour& now, const Colour& night, const Colour& mood) {
    const auto distance = [](const Colour& a, const Colour& b) {
        return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                         (a.b - b.b) * (a.b - b.b));
    };
    const float whole = distance(night, mood);
    if (whole < 1e-4f) return 0.0f;
    return std::clamp(1.0f - distance(now, mood) / whole, 0.0f, 1.0f);
}

void SetAlpha(SpriteView* sprite, float alpha) {
    if (sprite == nullptr) return;
    Colour c = sprite->GetColour();
    if (c.a == alpha) return;
    c.a = alpha;
    sprite->SetColour(c);
}

}  // namespace

void SkyMoods::Update() {
    const PlatformController& p = *platformController;
    if (p.SkyRender != nullptr && p.SkyColors.size() >= 2)
        SetAlpha(DaySky, Share(p.SkyRender->GetColour(), p.SkyColors[0], p.SkyColors[1]));
    if (!p.gameSceneSpriteRenderers.empty() && p.gameSceneSpriteRenderers.front() != nullptr) {
        SetAlpha(BloodMoon, Share(p.gameSceneSpriteRenderers.front()->GetColour(), p.nightColors,
                                  p.bloodMoonColors));
    }
}

void SkyMoods::CheckWiring() const {
    Wiring("SkyMoods")
        .Needs("platformController", platformController)
        .Needs("DaySky", DaySky)
        .Needs("BloodMoon", BloodMoon)
        .Check();
}

}  // namespace hope
