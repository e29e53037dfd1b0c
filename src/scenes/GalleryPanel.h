#pragma once

namespace hope {

class SceneObject;
class Gallery;

// The button of the main menu that opens the gallery of endings and deaths, and the
// gallery itself, built hidden.
SceneObject& BuildGalleryPanel(SceneObject& canvas, Gallery& gallery);

}  // namespace hope
