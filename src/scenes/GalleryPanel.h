#pragma once

namespace hope {

class SceneObject;
class Gallery;

// The button of the main menu that opens the gallery of endings and deaths; built before the
// menu's slips, so their dimmers lie over it.
void BuildGalleryButton(SceneObject& canvas, Gallery& gallery);

// The gallery itself, built hidden.
SceneObject& BuildGalleryPanel(SceneObject& canvas, Gallery& gallery);

}  // namespace hope
