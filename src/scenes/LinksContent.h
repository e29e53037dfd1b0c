#pragma once

#include <filesystem>

#include "frontend/MainMenu.h"
#include "scenes/ContentErrors.h"

namespace hope {

// links.yaml: the six addresses of the main menu's link buttons, each https.
void LoadLinks(const std::filesystem::path& dir, ContentErrors& errors, MainMenu::Links& out);

}  // namespace hope
