/*
 * Gives the scene the letterbox's room above and below for its anchors, then the window's width
 * and height.
 */
#include "frontend/sdl/ScreenShape.h"

#include "frontend/sdl/Letterbox.h"
#include "scenes/LayoutAnchors.h"
#include "scenes/TurnPhone.h"

namespace hope {

void ApplyScreenShape(Scene& scene, const Letterbox& box) {
    ApplyAnchors(scene, box.RoomAbove(), box.RoomBelow());
    ApplyWindowShape(scene, box.WindowWidth(), box.WindowHeight());
}

}  // namespace hope
