#pragma once

namespace hope {

class SceneObject;
class Gallery;
struct ScreenLayout;

// The button of the main menu that opens the gallery of endings and deaths; built before the
// menu's slips, so their dimmers lie over it. Placed by content/ui/menu.yaml.
void BuildGalleryButton(SceneObject& canvas, Gallery& gallery, const ScreenLayout& menu);

// The gallery itself, built hidden, placed by content/ui/gallery.yaml.
SceneObject& BuildGalleryPanel(SceneObject& canvas, Gallery& gallery, const ScreenLayout& layout);

}  // namespace hope
