#include "boot/Launch.h"
#include "frontend/sdl/SdlHost.h"

#if HOPE_WITH_MIMALLOC
#include <mimalloc.h>

#include <chrono>
#include <thread>
#endif

namespace {

// A window's pictures are made and dropped megabytes at a time, the first start's most of
// all (drawn, packed for the disk, made textures). Memory handed back to the system as
// soon as it is free keeps the peak to what is really in use at once, some ten megabytes
// less, and costs a frame nothing to measure. Simulated games keep the default: they drop
// thousands of small blocks, and reuse them.
void BeforeGame() {
#if HOPE_WITH_MIMALLOC
    const long usual = mi_option_get(mi_option_decommit_delay);
    mi_option_set(mi_option_decommit_delay, 0);
    // Once the first screens are made, a frame's own buffers come and go every frame: kept a
    // moment, as usual, they are used again instead of handed back and faulted in anew,
    // which with weather falling costs a software window a third of its drawing.
    std::thread([usual] {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        mi_option_set(mi_option_decommit_delay, usual);
    }).detach();
#endif
}

}  // namespace

int main(int argc, char** argv) {
    hope::SdlHost host;
    return hope::Launch(argc, argv, host, BeforeGame);
}
