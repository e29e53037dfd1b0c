#pragma once

#include <string>

namespace hope {

// A handle to a sound under content/ (WAV or OGG), named by its path there.
struct SoundClip {
    std::string name;

    bool Empty() const { return name.empty(); }
    friend bool operator==(const SoundClip&, const SoundClip&) = default;
};

}  // namespace hope
