#pragma once

#include <filesystem>

#include "content/ContentErrors.h"
#include "frontend/MainMenu.h"

namespace hope {

// links.yaml: the six addresses of the main menu's link buttons, each https.
void LoadLinks(const std::filesystem::path& dir, ContentErrors& errors, MainMenu::Links& out);

}  // namespace hope
