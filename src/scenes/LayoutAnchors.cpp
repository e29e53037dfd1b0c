#include "scenes/LayoutAnchors.h"

#include "content/LayoutContent.h"
#include "platform/Scene.h"
#include "scenes/LayoutPlace.h"

namespace hope {

namespace {

// The room a scene's objects were last moved for, kept on its root: the window asks before
// every frame it draws, and a scene is walked again only when its screen changed shape.
class AnchoredRoom final : public SceneComponent {
  public:
    float above = 0.0f;
    float below = 0.0f;
};

}  // namespace

void ApplyAnchors(Scene& scene, float roomAbove, float roomBelow) {
    auto* applied = scene.Root().GetComponent<AnchoredRoom>();
    // A scene is built for a 9:16 screen: until it is moved, it has no room to give.
    if (applied == nullptr) {
        if (roomAbove == 0.0f && roomBelow == 0.0f) return;
        applied = &scene.Root().AddComponent<AnchoredRoom>();
    } else if (applied->above == roomAbove && applied->below == roomBelow) {
        return;
    }
    applied->above = roomAbove;
    applied->below = roomBelow;
    scene.Root().Visit([&](SceneObject& object) {
        const auto* place = object.GetComponent<LayoutPlace>();
        if (place == nullptr || place->Item().anchor == LayoutAnchor::Centre) return;
        // From the item's own place, so that the room can change with the screen's shape.
        Rect rect = place->Item().RectOf(place->Index() < 0 ? 0 : place->Index());
        rect.y += place->Item().anchor == LayoutAnchor::Top ? -roomAbove : roomBelow;
        if (!(rect == object.LocalRect())) object.SetRect(rect);
    });
}

}  // namespace hope
