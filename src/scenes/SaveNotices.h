#pragma once

namespace hope {

class SceneObject;
class SaveWarning;
struct ScreenLayout;

// The save's two notices on a scene: the slip while the game cannot be saved, and the
// note, once a run, that an unreadable save was kept aside (with a button that closes it).
// Placed by content/ui/notices.yaml.
SaveWarning& BuildSaveNotices(SceneObject& canvas, SceneObject& systems,
                              const ScreenLayout& layout);

}  // namespace hope
