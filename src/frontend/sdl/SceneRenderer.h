#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/sdl/DrawList.h"
#include "frontend/sdl/FontLocator.h"
#include "frontend/sdl/PictureCache.h"
#include "frontend/sdl/Placement.h"
#include "frontend/sdl/TextCache.h"
#include "platform/Colour.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;

namespace hope {

class ImageView;
class Letterbox;
class Log;
class ParticleEffect;
class PushButton;
class Scene;
class SceneObject;
class SpriteView;
class TextLabel;
class ValueSlider;

// Draws a scene into an SDL renderer: the window's, or a software one on a surface for
// screenshots, with the same code. Objects are drawn depth first in child order, those
// inactive in the hierarchy left out; on each object its pictures first, then a slider,
// particles and its text on top. Scale, rotation and alpha carry down to the children.
class SceneRenderer {
  public:
    // pictureCache: where rasterized pictures are kept between runs; empty keeps none.
    SceneRenderer(SDL_Renderer* renderer, const FontFiles& fonts, std::filesystem::path contentDir,
                  Log& log, std::filesystem::path pictureCache = {});
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // The pictures it draws of its own accord (a slider's parts), for the content check.
    static std::vector<std::string> OwnPictures();

    // Clears the whole output to black and draws the scene (if any) letterboxed into it.
    // Nothing is presented: the caller does that, or reads the pixels.
    void Render(const Scene* scene, const Letterbox& box);

    // The pictures a scene not yet shown will draw first, at the sizes it will draw them in
    // that letterbox, noted so that PrepareNext can make them one at a time while the
    // screen holds still; those already held are left out. The scene is only looked at.
    // shownAnyway: an object of it, hidden now, planned for as it will look once shown.
    void PlanAhead(const Scene& scene, const Letterbox& box,
                   const SceneObject* shownAnyway = nullptr);
    // Makes the next picture planned, so that the frame that needs it finds it made; false
    // when none is left. The same pixels as made when drawn.
    bool PrepareNext();
    bool HasPlanned() const { return !planned_.empty(); }
    // The pictures planned ahead and not yet made, first to be made first.
    const std::vector<PictureCache::Request>& Planned() const { return planned_; }

    std::size_t TextsRasterized() const { return texts_.Rasterized(); }
    void SeedPicturesFrom(std::filesystem::path dir) { pictures_.SeedFrom(std::move(dir)); }
    std::size_t PicturesRasterized() const { return pictures_.Rasterized(); }
    std::size_t SvgsDrawn() const { return pictures_.SvgsDrawn(); }
    std::size_t PictureBytes() const { return pictures_.Bytes(); }
    // After a lost graphics device: every texture is made again when next drawn.
    void DropTextures();
    // The output's pixel format, so that what holds still between frames can be composed
    // once and copied (see DrawList); without it every frame is drawn whole.
    // software: drawn by SDL's software renderer, whose stretching can be done ahead.
    void SetOutputFormat(std::uint32_t format, bool software) {
        list_.SetOutputFormat(format);
        software_ = software;
    }
    // The surface a software renderer draws into (see DrawList); null while unknown.
    void SetOutputSurface(SDL_Surface* surface) { list_.SetOutputSurface(surface); }
    // After render targets were lost: the composed drawing is made again.
    void ForgetComposed() { list_.Forget(); }
    // How many drawing operations the last frame took from what was composed before.
    std::size_t ReusedOperations() const { return list_.Reused(); }
    std::size_t OperationsInBands() const { return list_.Banded(); }
    // How many particles the last frame blended into the output in one pass.
    std::size_t SpritesBlended() const { return list_.Blended(); }
    // How many drawing operations the last frame took from parts of the output kept.
    std::size_t OperationsKept() const { return list_.Kept(); }
    std::size_t KeptBytes() const { return list_.KeptBytes(); }

  private:
    // What an object passes down to everything drawn on and below it: a colour multiplier
    // (a pressed or dimmed button darkens its label too) and the product of the alphas.
    struct Tint {
        float r = 1.0f;
        float g = 1.0f;
        float b = 1.0f;
        float a = 1.0f;
        Colour Of(const Colour& c) const { return {c.r * r, c.g * g, c.b * b, c.a * a}; }
    };

    void DrawObject(const SceneObject& object, const Placement& parent, Vec2 parentOrigin,
                    Tint tint);
    void DrawImage(const ImageView& image, const PushButton* button, const Placement& placement,
                   const Rect& world, const Tint& tint);
    void DrawSprite(const SpriteView& sprite, const Placement& placement, const Rect& world,
                    const Tint& tint);
    void DrawSlider(const ValueSlider& slider, const Placement& placement, const Rect& world,
                    const Tint& tint);
    void DrawParticles(const ParticleEffect& effect, const Placement& placement, const Rect& world,
                       const Tint& tint);
    void DrawText(const TextLabel& label, const Placement& placement, const Rect& world,
                  const Tint& tint);

    // A picture rasterized for the pixels it covers; false when there is none to draw.
    bool DrawPicture(const std::string& name, const Placement& placement, const Rect& world,
                     const Colour& colour, bool preserveAspect);
    // laidOut: a picture at its laid-out size, worth stretching once for every frame.
    void DrawTexture(SDL_Texture* texture, const SDL_Rect* source, const Placement& placement,
                     const Rect& world, float extraRotation, const Colour& colour,
                     bool laidOut = false);
    // Where a software renderer would stretch a picture drawn over world once for every
    // frame: unturned, at its laid-out scale, within the clip; false anywhere else.
    bool StretchTarget(const Placement& placement, const Rect& world, float extraRotation,
                       SDL_Rect& at) const;
    // Where a backdrop reaches on a window taller than the screen: out to the visible top
    // when it touches the screen's top, and likewise at the bottom. Anything else, as laid out.
    Rect Reach(const Placement& placement, const Rect& world) const;
    // The bands of a backdrop's reach beyond its picture.
    void DrawEdgeBands(SDL_Texture* texture, const Rect& target, const Rect& reach,
                       const Colour& colour);
    void FillRoundedRect(const Placement& placement, const Rect& world, float radius,
                         const Colour& colour);
    int Pixels(float logical) const;
    // A picture's texture; while the pictures of a frame are being gathered, none.
    // stretchTo: where it will be drawn stretched, if it is (w 0: not).
    SDL_Texture* PictureTexture(const std::string& name, int pixelWidth, int pixelHeight,
                                const SDL_Rect& stretchTo = {0, 0, 0, 0});
    SDL_Texture* Dot();

    SDL_Renderer* renderer_;
    PictureCache pictures_;
    TextCache texts_;
    SDL_Texture* dot_ = nullptr;
    std::uint64_t dotsMade_ = 0;
    DrawList list_;
    std::vector<DrawList::Sprite> sprites_;  // one effect's particles, gathered for the list
    const Letterbox* box_ = nullptr;
    float textScale_ = 1.0f;
    bool software_ = false;
    SDL_Rect clip_{};
    // A new scene's pictures are gathered in a first walk and read from the disk all at once.
    const Scene* gathered_ = nullptr;
    float pictureScale_ = 0.0f;  // the letterbox's scale the pictures were last drawn at
    std::vector<PictureCache::Request>* gathering_ = nullptr;
    // Made ahead for a scene not yet shown, the last one first.
    std::vector<PictureCache::Request> planned_;
    float plannedScale_ = 0.0f;
    const SceneObject* shownAnyway_ = nullptr;
};

}  // namespace hope
