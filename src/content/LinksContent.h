#pragma once

#include <filesystem>
#include <string>

#include "content/ContentErrors.h"

namespace hope {

// The studio's pages behind the main menu's link buttons, a setting of the front end.
struct StudioLinks {
    std::string tiktok, youtube, instagram, twitter, facebook, discord;
};

// links.yaml: the six addresses of the main menu's link buttons, each https.
void LoadLinks(const std::filesystem::path& dir, ContentErrors& errors, StudioLinks& out);

}  // namespace hope
