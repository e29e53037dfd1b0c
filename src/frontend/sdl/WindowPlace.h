#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hope {

// A rectangle of the desktop, in window points.
struct ScreenArea {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const ScreenArea&) const = default;
};

// Where the window opens and how large: the portrait screen as large as it sits
// comfortably in a display's usable area (what the panels and docks leave, in the points
// the display's scale gives), with room left for the title bar; or where the player left
// it last time, kept on a display that is still there.
struct WindowPlace {
    ScreenArea area;
    bool fullscreen = false;

    // The first size on a display of this usable area, centred in it.
    static WindowPlace First(const ScreenArea& usable);
    // The remembered place on the displays there are now: moved and shrunk into the usable
    // area of the display under its centre; none when no display is under it (the screen
    // it was on has gone), nor for a place too small to be a window.
    static std::optional<WindowPlace> Remembered(const WindowPlace& place,
                                                 const std::vector<ScreenArea>& usable);

    // As kept among the settings: "x y w h" and " fullscreen" when it filled the screen.
    std::string ToText() const;
    static std::optional<WindowPlace> FromText(const std::string& text);

    // The smallest window, half the first size of a laptop's screen.
    static constexpr int kMinimumWidth = 270;
    static constexpr int kMinimumHeight = 480;
};

}  // namespace hope
