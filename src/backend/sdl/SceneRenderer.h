#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "backend/sdl/FontLocator.h"
#include "backend/sdl/PictureCache.h"
#include "backend/sdl/Placement.h"
#include "backend/sdl/TextCache.h"
#include "platform/Colour.h"

struct SDL_Renderer;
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
    SceneRenderer(SDL_Renderer* renderer, const FontFiles& fonts, std::filesystem::path contentDir,
                  Log& log);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // The pictures it draws of its own accord (a slider's parts), for the content check.
    static std::vector<std::string> OwnPictures();

    // Clears the whole output to black and draws the scene (if any) letterboxed into it.
    // Nothing is presented: the caller does that, or reads the pixels.
    void Render(const Scene* scene, const Letterbox& box);

    std::size_t TextsRasterized() const { return texts_.Rasterized(); }
    std::size_t PicturesRasterized() const { return pictures_.Rasterized(); }
    // After a lost graphics device: every texture is made again when next drawn.
    void DropTextures();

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
    void DrawTexture(SDL_Texture* texture, const SDL_Rect* source, const Placement& placement,
                     const Rect& world, float extraRotation, const Colour& colour);
    void FillRoundedRect(const Placement& placement, const Rect& world, float radius,
                         const Colour& colour);
    int Pixels(float logical) const;
    SDL_Texture* Dot();

    SDL_Renderer* renderer_;
    PictureCache pictures_;
    TextCache texts_;
    SDL_Texture* dot_ = nullptr;
    const Letterbox* box_ = nullptr;
};

}  // namespace hope
