#pragma once

#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace hope {

// The renderer a window draws with, and why that one, in words for the log.
struct ChosenRenderer {
    SDL_Renderer* renderer = nullptr;
    std::string reason;
};

// The cheapest renderer that really is accelerated: a graphics chip's when there is one;
// where the only OpenGL is a rasteriser on the processor (llvmpipe, softpipe, SwiftShader),
// SDL's own software renderer, which draws the same picture for a fraction of the work.
ChosenRenderer ChooseRenderer(SDL_Window* window);

// Whether an OpenGL renderer's name is one of the rasterisers that run on the processor.
bool IsSoftwareGl(const std::string& glRenderer);

}  // namespace hope
