#pragma once

#include <map>
#include <string>

#include "platform/ParticleEffect.h"

namespace hope {

class SceneObject;
class PlatformController;

// The settlement behind the interface: the sky, the mountains, the houses with their
// windows, the harbour; the templates of the weather and event effects with the points
// where they appear; and the moods the scene is tinted with. Wires them to the controller.
void BuildWorld(SceneObject& world, PlatformController& effects,
                const std::map<std::string, ParticleSettings>& effectSettings);

}  // namespace hope
