#include "frontend/sdl/RendererChoice.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

namespace hope {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// What the current OpenGL context calls its renderer, or empty when there is no context.
std::string CurrentGlRenderer() {
    if (SDL_GL_GetCurrentContext() == nullptr) return {};
    using GetString = const unsigned char* (*)(unsigned);
    auto* get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (get == nullptr) return {};
    const unsigned char* name = get(kGlRenderer);
    return name != nullptr ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

// Whether the machine has a graphics device at all: without one every OpenGL is a
// rasteriser on the processor, and loading one only to hear so costs tens of megabytes.
bool HasGraphicsDevice() {
#ifdef __linux__
    std::error_code error;
    return std::filesystem::exists("/dev/dri", error) ||
           std::filesystem::exists("/dev/nvidia0", error);
#else
    return true;
#endif
}

// SDL's software renderer, drawing into the window's own pixels: without the hint SDL
// would put an OpenGL texture behind the window's surface, the very rasteriser avoided.
ChosenRenderer Software(SDL_Window* window, ChosenRenderer chosen) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    chosen.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return chosen;
}

}  // namespace

bool IsSoftwareGl(const std::string& glRenderer) {
    std::string lower = glRenderer;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* name :
         {"llvmpipe", "softpipe", "swiftshader", "software rasterizer", "swrast"}) {
        if (lower.find(name) != std::string::npos) return true;
    }
    return false;
}

ChosenRenderer ChooseRenderer(SDL_Window* window) {
    ChosenRenderer chosen;
    // Asked for by name: SDL's own choice, as the player or the packager wants it.
    if (const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER); asked != nullptr && *asked) {
        chosen.renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (chosen.renderer == nullptr) {
            chosen.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
        chosen.reason =
            std::string("drawing with the renderer SDL_RENDER_DRIVER names (") + asked + ")";
        return chosen;
    }
    if (!HasGraphicsDevice()) {
        chosen.reason = "drawing in software: this machine has no graphics device";
        return Software(window, std::move(chosen));
    }
    // Only to ask OpenGL who it is: a rasteriser on the processor would otherwise start a
    // thread a core for this one question.
    setenv("LP_NUM_THREADS", "0", 0);
    SDL_Renderer* accelerated =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (accelerated == nullptr) {
        chosen.reason =
            std::string("drawing in software: no accelerated renderer (") + SDL_GetError() + ")";
        return Software(window, std::move(chosen));
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(accelerated, &info);
    const std::string driver = info.name != nullptr ? info.name : "";
    const bool gl = driver.rfind("opengl", 0) == 0;
    const std::string gpu = gl ? CurrentGlRenderer() : std::string();
    if (!gl || !IsSoftwareGl(gpu)) {
        chosen.renderer = accelerated;
        chosen.reason = "drawing with SDL's " + driver + " renderer" +
                        (gpu.empty() ? std::string() : " on " + gpu);
        return chosen;
    }
    // OpenGL on the processor blends every pixel through a shader emulator: several times
    // the work of blitting the same pictures directly.
    SDL_DestroyRenderer(accelerated);
    chosen.reason = "drawing in software: the only OpenGL here (" + gpu +
                    ") runs on the processor, and SDL's software renderer costs less";
    return Software(window, std::move(chosen));
}

}  // namespace hope
