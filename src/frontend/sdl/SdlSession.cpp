#include "frontend/sdl/SdlSession.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <cstdlib>

namespace hope {

SdlSession::SdlSession(Mode mode) {
    window_ = mode == Mode::Window;
    flags_ = window_ ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : 0;
    if (window_) {
        // A phone's back button arrives as a key instead of closing the app; a mouse click
        // must not come a second time as a made-up touch.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        // The desktop matches the window to its menu entry (its icon in the dock, its name
        // in the task switcher) by the window's class on X11 and its app id on Wayland:
        // both are the entry's name. A value the player set is theirs.
        setenv("SDL_VIDEO_X11_WMCLASS", HOPE_APP_ID, 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", HOPE_APP_ID, 0);
        SDL_SetHint(SDL_HINT_APP_NAME, "Hope Colony");
    }
    if (SDL_InitSubSystem(flags_) != 0) {
        error_ = std::string("SDL could not start: ") + SDL_GetError();
        return;
    }
    sdl_ = true;
    if (TTF_Init() != 0) {
        error_ = std::string("SDL_ttf could not start: ") + TTF_GetError();
        return;
    }
    ttf_ = true;
    // SVG needs no start; PNG loads its library here.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        error_ = std::string("SDL_image could not start: ") + IMG_GetError();
        return;
    }
    image_ = true;
}

SdlSession::~SdlSession() {
    if (image_) IMG_Quit();
    if (ttf_) TTF_Quit();
    if (!sdl_) return;
    // The window's session is the program's: SDL_Quit also lets go of what SDL started
    // on the side (its D-Bus connection, the screen saver's state).
    if (window_) {
        SDL_Quit();
    } else {
        SDL_QuitSubSystem(flags_);
    }
}

}  // namespace hope
