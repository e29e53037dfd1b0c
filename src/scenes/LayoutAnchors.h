#pragma once

namespace hope {

class Scene;

// On a screen taller than 9:16 the safe area has room above and below the 9:16 screen the
// interface is laid out on (in layout px). Objects anchored to the top move up into the
// room above, those anchored to the bottom move down into the room below; the others stay
// centred. Moving them again with other room puts them where that room says.
void ApplyAnchors(Scene& scene, float roomAbove, float roomBelow);

}  // namespace hope
