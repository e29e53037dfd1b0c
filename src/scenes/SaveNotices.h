#pragma once

namespace hope {

class SceneObject;
class SaveWarning;

// The save's two notices on a scene: the slip while the game cannot be saved, and the
// note, once a run, that an unreadable save was kept aside (with a button that closes it).
SaveWarning& BuildSaveNotices(SceneObject& canvas, SceneObject& systems);

}  // namespace hope
