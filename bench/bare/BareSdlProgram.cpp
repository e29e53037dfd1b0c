// The yardstick for the game's start-up: the least an SDL2 program with SDL2_image and
// SDL2_ttf does to put a picture drawn from SVG and one line of text into a PNG of the
// game's size, the same kind of work as the game's first frame. The benchmark script times
// the game against this, so that a slower or faster machine moves both and the ratio stays.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: bare-sdl-program FONT.ttf PICTURE.svg OUT.png\n");
        return 2;
    }
    if (SDL_Init(0) != 0 || TTF_Init() != 0) return 1;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    TTF_Font* font = TTF_OpenFont(argv[1], 64);
    if (renderer == nullptr || font == nullptr) return 1;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RWops* file = SDL_RWFromFile(argv[2], "rb");
    SDL_Surface* drawn = file != nullptr ? IMG_LoadSizedSVG_RW(file, 1080, 1920) : nullptr;
    if (file != nullptr) SDL_RWclose(file);
    if (drawn == nullptr) return 1;
    SDL_Texture* picture = SDL_CreateTextureFromSurface(renderer, drawn);
    SDL_RenderCopy(renderer, picture, nullptr, nullptr);
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Hope Colony", SDL_Color{255, 255, 255, 255});
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
    const SDL_Rect where{100, 900, text->w, text->h};
    SDL_RenderCopy(renderer, texture, nullptr, &where);
    SDL_RenderFlush(renderer);
    const int status = IMG_SavePNG(surface, argv[3]) == 0 ? 0 : 1;
    SDL_DestroyTexture(picture);
    SDL_FreeSurface(drawn);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(text);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    TTF_Quit();
    SDL_Quit();
    return status;
}
