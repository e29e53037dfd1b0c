#include "backend/sdl/Application.h"

// What the executable calls once it has loaded this module; the only name it exports.
extern "C" __attribute__((visibility("default"))) int HopeColonyRun(int argc, char** argv) {
    return hope::RunApplication(argc, argv);
}
