#include "frontend/sdl/WindowPlace.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace hope {

namespace {

// Of the usable height, what the window takes: the rest is the title bar's and a margin,
// so the window is never drawn past the top of the screen or under a panel.
constexpr double kShareOfHeight = 0.88;
constexpr double kShareOfWidth = 0.92;

}  // namespace

WindowPlace WindowPlace::First(const ScreenArea& usable) {
    int h = static_cast<int>(usable.h * kShareOfHeight);
    int w = h * 9 / 16;
    const int widest = static_cast<int>(usable.w * kShareOfWidth);
    if (w > widest) {
        w = widest;
        h = w * 16 / 9;
    }
    // A display smaller than the smallest window gets the smallest window, from its top.
    w = std::max(w, kMinimumWidth);
    h = std::max(h, kMinimumHeight);
    WindowPlace place;
    place.area = {usable.x + std::max(0, (usable.w - w) / 2),
                  usable.y + std::max(0, (usable.h - h) / 2), w, h};
    return place;
}

std::optional<WindowPlace> WindowPlace::Remembered(const WindowPlace& place,
                                                   const std::vector<ScreenArea>& usable) {
    const ScreenArea& a = place.area;
    if (a.w < kMinimumWidth || a.h < kMinimumHeight) return std::nullopt;
    const int cx = a.x + a.w / 2;
    const int cy = a.y + a.h / 2;
    for (const ScreenArea& u : usable) {
        if (cx < u.x || cx >= u.x + u.w || cy < u.y || cy >= u.y + u.h) continue;
        WindowPlace kept = place;
        ScreenArea& k = kept.area;
        k.w = std::min(k.w, std::max(u.w, kMinimumWidth));
        k.h = std::min(k.h, std::max(u.h, kMinimumHeight));
        k.x = std::clamp(k.x, u.x, std::max(u.x, u.x + u.w - k.w));
        k.y = std::clamp(k.y, u.y, std::max(u.y, u.y + u.h - k.h));
        return kept;
    }
    return std::nullopt;
}

std::string WindowPlace::ToText() const {
    return std::to_string(area.x) + " " + std::to_string(area.y) + " " + std::to_string(area.w) +
           " " + std::to_string(area.h) + (fullscreen ? " fullscreen" : "");
}

std::optional<WindowPlace> WindowPlace::FromText(const std::string& text) {
    WindowPlace place;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int* field : {&place.area.x, &place.area.y, &place.area.w, &place.area.h}) {
        while (at < end && *at == ' ') ++at;
        const auto [ptr, ec] = std::from_chars(at, end, *field);
        if (ec != std::errc() || ptr == at) return std::nullopt;
        at = ptr;
    }
    const std::string_view rest(at, static_cast<std::size_t>(end - at));
    if (rest == " fullscreen") {
        place.fullscreen = true;
    } else if (!rest.empty()) {
        return std::nullopt;
    }
    return place;
}

}  // namespace hope
