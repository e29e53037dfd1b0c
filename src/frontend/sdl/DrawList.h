#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "frontend/sdl/BandPool.h"
#include "frontend/sdl/SpriteBlend.h"

namespace hope {

// One frame's drawing, gathered first and then carried out, so that what stayed the same
// since the last frame need not be drawn again. The longest run of drawing from the
// bottom up that two frames in a row shared (the sky, the land, the panels that held
// still) is composed once into a texture of the output's size; later frames copy it and
// draw only the rest, until something in that run changes. The run grows only by what
// has held still for several frames, so a text revealed letter by letter does not have
// everything under it composed again at each letter. The composed texture is the
// very pixels the same drawing gives on the output itself (the same operations on the
// same cleared pixels of the same format), so the picture is exactly the same either way.
class DrawList {
  public:
    explicit DrawList(SDL_Renderer* renderer);
    ~DrawList();
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;

    // The output's pixel format, which the composed texture must share to give the same
    // pixels; 0, the default, composes nothing and draws every frame whole.
    void SetOutputFormat(std::uint32_t format) { format_ = format; }
    // The surface a software renderer draws into when it has no target (null: unknown).
    // Known, its pictures drawn at their own size are drawn into it in bands, several at
    // once, by the very blits the renderer itself would use.
    void SetOutputSurface(SDL_Surface* surface) { output_ = surface; }

    void Clear() {
        ops_.clear();
        vertices_.clear();
        indices_.clear();
        sprites_.clear();
    }
    // opaque: every pixel of the texture is; drawn with full alpha, it is then copied,
    // which gives the very pixels blending would.
    // solidInside: a rectangle of the texture whose every pixel is opaque, or null. Drawn
    // at its own size and unfaded, what is drawn on it next and stays inside it is the same
    // pixels whatever lies under the picture: that part of a frame is kept and copied while
    // only what lies under it moves (weather behind a card).
    void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dest, double angle,
              const SDL_Colour& mod, bool opaque = false, const SDL_Rect* solidInside = nullptr);
    void Geometry(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);

    // Many copies of one picture, unturned, each with its own rectangle and colour: an
    // effect's particles. Drawn into a software output they are blended in one pass over
    // the rows, several bands at once; on a GPU they are one batch of triangles.
    struct Sprite {
        SDL_FRect dest{};
        SDL_Colour mod{};
    };
    void Sprites(SDL_Texture* texture, const std::vector<Sprite>& sprites);

    // Clears the output to black and draws the list clipped to clip. textures counts the
    // textures let go of so far: a texture made later at the same address is another.
    void Draw(const SDL_Rect& clip, std::uint64_t textures);

    // The composed texture goes (a lost device, a reset of render targets).
    void Forget();

    // How many operations the last Draw took from the composed texture.
    std::size_t Reused() const { return reused_; }
    // How many the last Draw drew in bands of the output.
    std::size_t Banded() const { return banded_; }
    // How many sprites the last Draw blended itself into the output.
    std::size_t Blended() const { return blended_; }
    // How many operations the last Draw took from kept parts of the output.
    std::size_t Kept() const { return kept_; }
    // The bytes of the parts of the output kept for the next frame.
    std::size_t KeptBytes() const {
        std::size_t bytes = 0;
        for (const KeptPart& part : keptParts_) bytes += part.pixels.size() * sizeof(std::uint32_t);
        return bytes;
    }

  private:
    struct Op {
        SDL_Texture* texture = nullptr;  // null: geometry
        SDL_Rect source{};
        bool hasSource = false;
        SDL_FRect dest{};
        double angle = 0.0;
        SDL_Colour mod{};
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        bool sprites = false;  // texture drawn at every sprite from firstSprite on
        int firstSprite = 0, spriteCount = 0;
        std::uint64_t hash = 0;
        double area = 0.0;  // pixels its rectangle covers
        SDL_Rect bounds{};  // the pixels it may touch; w 0 when not known (turned)
        SDL_Rect solid{};   // on the output, the pixels it covers opaquely; w 0: none
    };
    // A part of the output as drawn by a run of operations that stays inside the solid
    // rectangle of its first: the same run on the same rectangle gives these pixels again.
    struct KeptPart {
        std::uint64_t key = 0;
        SDL_Rect rect{};
        std::vector<std::uint32_t> pixels;
        bool used = false;
    };
    // From op from on, onto the output: a run kept before is copied back, else drawn and
    // kept. Returns where the run ends, or from when there is no such run.
    std::size_t ReplayKept(std::size_t from, std::size_t to, const SDL_Rect& clipped);
    // Operations from..to onto the output in bands or by the renderer, as they come.
    void ReplayToOutput(std::size_t from, std::size_t to, const SDL_Rect& clip);

    // toOutput: onto the output, clipped to clip, rather than onto the composed texture.
    void Replay(std::size_t from, std::size_t to, bool toOutput = false,
                const SDL_Rect* clip = nullptr);
    // Whether the operation is a picture that can be drawn in bands of the output clipped
    // to clipped, the same pixels, and where from and to as the software renderer takes
    // it; false for anything else.
    bool Bandable(const Op& op, const SDL_Rect& clipped, SDL_Rect& source, SDL_Rect& dest) const;
    // Whether the renderer draws into the output surface, pixel for pixel.
    bool DrawsWholeOutput() const;
    // Operations from..to, every one bandable, drawn into bands of the output.
    void DrawInBands(std::size_t from, std::size_t to, const SDL_Rect& clip);
    // A sprites operation blended into the output surface, clipped to clip.
    void BlendSprites(const Op& op, const SDL_Rect& clip);
    // A sprites operation handed to the renderer: one batch on a GPU, copies in software.
    void ReplaySprites(const Op& op);
    // The sprite's picture at w x h as the renderer would draw it, kept for later frames;
    // null when the texture's pixels cannot be read.
    const SpriteImage* SpriteAt(SDL_Texture* texture, int w, int h);
    bool Compose(std::size_t count, int width, int height, const SDL_Rect& clip);
    // The composed run, still held, drawn on up to count operations.
    bool Grow(std::size_t count, const SDL_Rect& clip);

    SDL_Renderer* renderer_;
    std::uint32_t format_ = 0;
    SDL_Surface* output_ = nullptr;
    std::vector<Op> ops_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Sprite> sprites_;
    std::vector<SDL_Vertex> batch_;  // a GPU's sprites as triangles, made afresh each time
    std::vector<int> batchIndices_;
    bool gpu_ = false;
    std::map<std::tuple<SDL_Texture*, int, int>, SpriteImage> spriteImages_;
    std::uint64_t spriteTextures_ = 0;  // the texture count the kept sprite images are of
    BandPool pool_;
    std::vector<std::uint64_t> last_;  // the previous frame's operations
    std::vector<std::uint32_t> ages_;  // frames in a row each operation has been the same

    SDL_Texture* composed_ = nullptr;
    std::vector<std::uint64_t> composedOps_;
    int composedWidth_ = 0;
    int composedHeight_ = 0;
    SDL_Rect composedClip_{};
    std::uint64_t composedTextures_ = 0;
    std::size_t reused_ = 0;
    std::size_t banded_ = 0;
    std::size_t blended_ = 0;
    std::size_t kept_ = 0;
    std::vector<KeptPart> keptParts_;
    // Sprites placed for one pass of BlendSprites, and the output's channel layout.
    struct Placed {
        const SpriteImage* image;
        int x, y;
        SDL_Colour mod;
    };
    std::vector<Placed> placed_;
    std::uint32_t layoutFormat_ = 0;
    bool layoutKnown_ = false;
    PixelLayout outputLayout_;
};

// A streaming texture holding a copy of a 32-bit surface's pixels, in the surface's own
// format: its pixels can be read back, so frames of a software renderer can draw it in
// bands. Null when the surface is not of 32 bits a pixel or the texture cannot be made.
SDL_Texture* ReadableTextureOf(SDL_Renderer* renderer, SDL_Surface* surface);

}  // namespace hope
