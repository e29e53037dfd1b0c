#include "backend/sdl/Application.h"

// The whole program in one: the headless runner of the web build. The desktop game starts
// from DesktopMain.cpp.
int main(int argc, char** argv) {
    return hope::RunApplication(argc, argv);
}
