#pragma once

#include <string>

namespace hope {

// What a player hears who starts a second copy of the game on a save that another copy has
// open. The terminal line is for whoever launched it from one; a player who tapped an icon
// sees no terminal, so where there is a screen the game says it there too.
class AlreadyRunningNotice {
  public:
    struct Text {
        std::string title;
        std::string message;
    };

    // In Turkish for "Turkish", in English for any other language or none.
    static Text For(const std::string& language);

    // A message box, which waits for the player's OK; false, and nothing shown, where no
    // screen can hold one (SDL then has nothing to show it on).
    static bool Show(const std::string& language);
};

}  // namespace hope
