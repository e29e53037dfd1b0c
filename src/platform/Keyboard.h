#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace hope {

enum class Key { Space, Q, W, Escape };

// The keys that went down in the current frame. The front end presses them before the
// frame; the engine clears them after it.
class Keyboard {
  public:
    bool GetKeyDown(Key key) const { return down_[Index(key)]; }
    void Press(Key key) { down_[Index(key)] = true; }
    void EndFrame() { down_.fill(false); }

    // "SPACE", "Q", "W", "ESCAPE" (any case); false for anything else.
    static bool FromName(const std::string_view name, Key& out);

  private:
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    std::array<bool, 4> down_{};
};

}  // namespace hope
