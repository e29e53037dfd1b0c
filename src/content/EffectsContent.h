#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "content/ContentErrors.h"
#include "platform/ParticleEffect.h"

namespace hope {

// The names of the eight effects, in the order of the scene's effect templates: the
// order in which the card tags Fire, Rain, Bird, ElectrikSpark, Çöp, PetrolSızıntısı, Wind
// and Snow call for them.
inline constexpr const char* kEffectNames[8] = {"fire",    "rain", "birds", "sparks",
                                                "rubbish", "leak", "wind",  "snow"};

// effects.yaml: every effect of kEffectNames, each a set of particle settings.
void LoadEffects(const std::filesystem::path& dir, ContentErrors& errors,
                 std::map<std::string, ParticleSettings>& out);

}  // namespace hope
