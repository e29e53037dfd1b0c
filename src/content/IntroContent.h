#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/ContentErrors.h"
#include "platform/Picture.h"

namespace hope {

// The slides of the intro, in both languages, with one picture each.
struct IntroSlides {
    std::vector<std::string> turkish, english;
    std::vector<Picture> pictures;
};

// intro.yaml: a list of slides, each with a Turkish and an English text and a picture that
// exists under the content folder.
void LoadIntro(const std::filesystem::path& dir, ContentErrors& errors, IntroSlides& out);

}  // namespace hope
