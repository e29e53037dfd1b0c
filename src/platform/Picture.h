#pragma once

#include <string>

namespace hope {

// A handle to a picture under content/ (SVG or PNG), named by its path there.
// The front end rasterizes it; the game only passes handles around.
struct Picture {
    std::string name;

    bool Empty() const { return name.empty(); }
    friend bool operator==(const Picture&, const Picture&) = default;
};

}  // namespace hope
