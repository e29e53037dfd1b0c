/*
 * Turns SDL's keyboard, mouse and touch events into what the game understands. The three key
 * functions keep no state and only classify an event, while WindowPointer follows a single press
 * from down to up and passes it to its PointerInput. It remembers the scene a press began in by
 * address and age, and that address is only compared, never followed, because the scene may
 * already be gone. ForgetIfGone has to run after a scene changes and before further events are
 * handled.
 */
#include "frontend/sdl/WindowPointer.h"

#include "platform/Keyboard.h"
#include "platform/Scene.h"

namespace hope {

// Without testKeys, Space, Q and W fall through to the final false, so the caller knows the key
// was not used.
bool PressGameKey(const SDL_KeyboardEvent& event, Keyboard& keys, bool testKeys) {
    if (event.repeat != 0) return false;
    const SDL_Keycode sym = event.keysym.sym;
    if (testKeys && sym == SDLK_SPACE) {
        keys.Press(Key::Space);
    } else if (testKeys && sym == SDLK_q) {
        keys.Press(Key::Q);
    } else if (testKeys && sym == SDLK_w) {
        keys.Press(Key::W);
    } else if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK ||
               event.keysym.scancode == SDL_SCANCODE_AC_BACK) {
        keys.Press(Key::Escape);
    } else {
        return false;
    }
    return true;
}

bool IsFullscreenToggle(const SDL_KeyboardEvent& event) {
    // A held key would otherwise flip the window back and forth with each repeat.
    if (event.repeat != 0) return false;
    const SDL_Keycode sym = event.keysym.sym;
    const bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
    return sym == SDLK_F11 || (enter && (event.keysym.mod & KMOD_ALT) != 0);
}

// Leaves key untouched when it returns false. The order matters: movement keys are matched before
// the repeat test and so go on while held, the pressing keys after it.
bool FocusKeyOf(const SDL_KeyboardEvent& event, FocusKey& key) {
    if (IsFullscreenToggle(event)) return false;
    // Ctrl and Alt with a key are the desktop's shortcuts, not the game's.
    if ((event.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0) return false;
    switch (event.keysym.sym) {
        case SDLK_TAB:
            key = (event.keysym.mod & KMOD_SHIFT) != 0 ? FocusKey::Previous : FocusKey::Next;
            return true;
        case SDLK_UP:
            key = FocusKey::Up;
            return true;
        case SDLK_DOWN:
            key = FocusKey::Down;
            return true;
        case SDLK_LEFT:
            key = FocusKey::Left;
            return true;
        case SDLK_RIGHT:
            key = FocusKey::Right;
            return true;
        default:
            break;
    }
    if (event.repeat != 0) return false;
    switch (event.keysym.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            key = FocusKey::Press;
            return true;
        case SDLK_1:
        case SDLK_KP_1:
            key = FocusKey::FirstOption;
            return true;
        case SDLK_2:
        case SDLK_KP_2:
            key = FocusKey::SecondOption;
            return true;
        default:
            return false;
    }
}

// Mouse positions are in window coordinates and SDL's touch positions are fractions of the window,
// hence the two conversions.
bool WindowPointer::Handle(const SDL_Event& event, const Letterbox& box, Scene* scene) {
    auto mouseAt = [&box](int x, int y) {
        return box.WindowToLogical({static_cast<float>(x), static_cast<float>(y)});
    };
    auto touchAt = [&box](float x, float y) { return box.TouchToLogical({x, y}); };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Down() covers both devices, so a click during a touch, or a second finger, starts
            // nothing.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                Down()) {
                return false;
            }
            mouseDown_ = true;
            Press(scene, mouseAt(event.button.x, event.button.y));
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) {
                Move(scene, mouseAt(event.motion.x, event.motion.y));
            }
            // True even with no button held, since hovering may change what is shown.
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !mouseDown_) {
                return false;
            }
            mouseDown_ = false;
            Release(scene, mouseAt(event.button.x, event.button.y));
            return true;
        case SDL_FINGERDOWN:
            if (Down()) return false;
            // Set even when there is no scene to press in, so that the matching finger-up is still
            // recognised as the pointer's.
            fingerDown_ = true;
            finger_ = event.tfinger.fingerId;
            Press(scene, touchAt(event.tfinger.x, event.tfinger.y));
            return true;
        case SDL_FINGERMOTION:
            if (fingerDown_ && event.tfinger.fingerId == finger_) {
                Move(scene, touchAt(event.tfinger.x, event.tfinger.y));
            }
            return true;
        case SDL_FINGERUP:
            // Only the finger that began the press can end it; others lifting are ignored.
            if (!fingerDown_ || event.tfinger.fingerId != finger_) return false;
            fingerDown_ = false;
            Release(scene, touchAt(event.tfinger.x, event.tfinger.y));
            return true;
        default:
            return false;
    }
}

void WindowPointer::Cancel(Scene* scene) {
    // The scene is handed on only when the press began in it; otherwise the pointer gets null and
    // no other scene hears of the press.
    pointer_.Cancel(scene != nullptr && scene == pressScene_ ? scene : nullptr);
    mouseDown_ = false;
    fingerDown_ = false;
    pressScene_ = nullptr;
}

// An age lower than at the press means a restart, or a new scene at the same address: pressed at
// 12.0 seconds, now at 0.3. Move and Release compare addresses alone and would not notice. The
// down flags stay set because the button or finger is still held, and its release must still be
// matched.
void WindowPointer::ForgetIfGone(const Scene* scene) {
    if (pressScene_ != nullptr &&
        (scene != pressScene_ || scene->TimeSinceStart() < pressSceneTime_)) {
        // The scene pressed in has gone; nothing it had may be clicked.
        pointer_.Cancel(nullptr);
        pressScene_ = nullptr;
    }
}

void WindowPointer::Press(Scene* scene, Vec2 logical) {
    if (scene == nullptr) return;
    pressScene_ = scene;
    pressSceneTime_ = scene->TimeSinceStart();
    pointer_.Press(*scene, logical);
}

void WindowPointer::Move(Scene* scene, Vec2 logical) {
    if (scene != nullptr && scene == pressScene_) pointer_.Move(*scene, logical);
}

void WindowPointer::Release(Scene* scene, Vec2 logical) {
    if (scene != nullptr && scene == pressScene_) {
        pointer_.Release(*scene, logical);
    } else {
        // The press began elsewhere or was already forgotten, so it ends without reaching the
        // scene now on show.
        pointer_.Cancel(nullptr);
    }
    pressScene_ = nullptr;
}

}  // namespace hope
