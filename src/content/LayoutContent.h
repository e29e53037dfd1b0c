#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace hope {

class ContentErrors;
struct LocalizationTable;

// Which edge of the safe area an object keeps to when the screen is taller than 9:16.
enum class LayoutAnchor { Top, Centre, Bottom };

// One named object of a screen as content/ui/ places it. A family (the four lines of the
// workers' panel) is one item with a step between its members.
struct LayoutItem {
    std::string name;
    Rect rect;
    // Centre: it stays on the 9:16 screen, which is centred in the safe area.
    LayoutAnchor anchor = LayoutAnchor::Centre;
    // Empty when the builder chooses: a picture path, a text key.
    std::string picture;
    std::string text;
    // The text's size in layout px; 0 when the item has no text of its own.
    float size = 0.0f;
    // A family's members stand this far apart; count is 0 for a single object.
    Vec2 step;
    int count = 0;
    // Where the item is written, for the checker's messages.
    int line = 0;
    int column = 0;

    // A family's member i (0 for a single object).
    Rect RectOf(int i) const {
        return {rect.x + step.x * static_cast<float>(i), rect.y + step.y * static_cast<float>(i),
                rect.w, rect.h};
    }
};

// One layout file: every object of a screen or a panel family by name.
struct ScreenLayout {
    std::string file;  // as shown in errors
    std::map<std::string, LayoutItem> items;

    // The item of a name the builders place; the loader has made sure every such name is
    // there, so asking for another is the program's fault, not the content's.
    const LayoutItem& operator[](const std::string& name) const;
    // "FILE:LINE:COL" of an item.
    std::string Where(const LayoutItem& item) const;
};

struct LayoutBook {
    // By the file's stem: "game" for content/ui/game.yaml.
    std::map<std::string, ScreenLayout> screens;

    const ScreenLayout& Of(const std::string& screen) const;
};

// The names each layout file must place, by file stem. "Buttons*4" is a family of four.
const std::map<std::string, std::vector<std::string>>& LayoutSchema();

// Reads content/ui/*.yaml: every file the schema names, each with exactly its names.
// Unknown keys and names, missing names, repeated names, rectangles that are not four
// numbers, text keys the texts table lacks and pictures that are not there are errors.
void LoadLayouts(const std::filesystem::path& dir, const LocalizationTable& texts,
                 ContentErrors& errors, LayoutBook& out);

}  // namespace hope
