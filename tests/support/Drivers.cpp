#include <cstdlib>

namespace {

// No display and no sound card on a build machine: the tests draw with SDL's offscreen
// driver and play into its dummy one, unless the environment already chose others. The
// executables the tests start inherit the choice.
const bool kDriversChosen = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

}  // namespace
