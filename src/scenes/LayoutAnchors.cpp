#include "scenes/LayoutAnchors.h"

#include "content/LayoutContent.h"
#include "platform/Scene.h"
#include "scenes/LayoutPlace.h"

namespace hope {

void ApplyAnchors(Scene& scene, float roomAbove, float roomBelow) {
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
