#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/ParticleEffect.h"

namespace hope {

class SceneObject;
class PlatformController;
class SpriteView;

// The settlement's pictures in their night colours: the sky, then the land (mountains,
// harbour, houses). The game scene tints them by mood; the menu shows them as they are.
struct Scenery {
    SpriteView* daySky = nullptr;
    SpriteView* bloodMoon = nullptr;
    SpriteView* sky = nullptr;
    std::vector<SpriteView*> land;
};
Scenery BuildScenery(SceneObject& world);

// The settlement behind the interface: the sky, the mountains, the houses with their
// windows, the harbour; the templates of the weather and event effects with the points
// where they appear; and the moods the scene is tinted with. Wires them to the controller.
void BuildWorld(SceneObject& world, PlatformController& effects,
                const std::map<std::string, ParticleSettings>& effectSettings);

}  // namespace hope
