#include "backend/sdl/Application.h"

int main(int argc, char** argv) {
    return hope::RunApplication(argc, argv);
}
