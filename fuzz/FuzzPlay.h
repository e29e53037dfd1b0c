#pragma once

#include <filesystem>
#include <string>

#include "content/Content.h"

namespace hope {

class Engine;
class SaveStore;

namespace fuzz {

// The game's own content, read once per fuzzing process. Faults in it end the process: a
// fuzzer on broken seeds would only find those.
const Content& GameContent();

// A folder of this process's own under the system's temporary folder, made on first use.
const std::filesystem::path& ScratchDir();

// Plays a scene of the content on the store for a short while, as a player would: rounds
// of frames, each ending in a tap on a card's option or on whatever says to go on.
void Play(const Content& content, SaveStore& store, const std::string& scene, int rounds = 18);

}  // namespace fuzz
}  // namespace hope
