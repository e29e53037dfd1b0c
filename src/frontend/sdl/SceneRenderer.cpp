#include "frontend/sdl/SceneRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <set>
#include <tuple>
#include <vector>

#include "frontend/sdl/Letterbox.h"
#include "platform/ImageView.h"
#include "platform/ParticleEffect.h"
#include "platform/PushButton.h"
#include "platform/Scene.h"
#include "platform/SpriteView.h"
#include "platform/TextLabel.h"
#include "platform/ValueSlider.h"
#include "scenes/LayoutCheck.h"
#include "scenes/Ui.h"

namespace hope {

namespace {

// How a held button looks: a little darker, it and its label.
constexpr float kPressedShade = 0.75f;
// How a button that cannot be tapped looks: greyed and see-through.
constexpr float kDimmedShade = 0.6f;
constexpr float kDimmedAlpha = 0.45f;
// A button the colony cannot pay, which still answers a tap.
constexpr float kUnpaidShade = 0.55f;
// Each step back of a grown text that its frame cannot hold.
constexpr float kTextStepBack = 0.93f;

// Sliders drawn without pictures: the game's palette.
constexpr Colour kTrackColour{ui::kFrost.r, ui::kFrost.g, ui::kFrost.b, 0.25f};
constexpr Colour kFillColour = ui::kBrass;
constexpr Colour kHandleColour = ui::kParchment;
constexpr const char* kTrackPicture = "art/ui/bar_track.svg";
constexpr const char* kFillPicture = "art/ui/bar_fill.svg";
constexpr const char* kHandlePicture = "art/ui/handle.svg";
// An interactable slider's rectangle is as tall as a finger; its bar is thinner.
constexpr float kDraggableBarHeight = 0.4f;
constexpr float kHandleHeight = 0.8f;

constexpr int kDotSize = 64;
constexpr int kCornerSegments = 6;

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

std::uint32_t Rgb(const Colour& c) {
    return (std::uint32_t{Byte(c.r)} << 16) | (std::uint32_t{Byte(c.g)} << 8) | Byte(c.b);
}

// Where a component is drawn among those on its object: pictures first, then a slider and
// particles, the text on top. -1 for components that draw nothing.
constexpr int kDrawOrders = 5;
int DrawOrder(const SceneComponent& c) {
    if (dynamic_cast<const ImageView*>(&c) != nullptr) return 0;
    if (dynamic_cast<const SpriteView*>(&c) != nullptr) return 1;
    if (dynamic_cast<const ValueSlider*>(&c) != nullptr) return 2;
    if (dynamic_cast<const ParticleEffect*>(&c) != nullptr) return 3;
    if (dynamic_cast<const TextLabel*>(&c) != nullptr) return 4;
    return -1;
}

float Right(const Rect& r) {
    return r.x + r.w;
}
float Bottom(const Rect& r) {
    return r.y + r.h;
}

}  // namespace

std::vector<std::string> SceneRenderer::OwnPictures() {
    return {kTrackPicture, kFillPicture, kHandlePicture};
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const FontFiles& fonts,
                             std::filesystem::path contentDir, Log& log,
                             std::filesystem::path pictureCache)
    : renderer_(renderer),
      pictures_(renderer, std::move(contentDir), log, std::move(pictureCache)),
      texts_(renderer, fonts),
      list_(renderer) {}

SceneRenderer::~SceneRenderer() {
    if (dot_ != nullptr) SDL_DestroyTexture(dot_);
}

void SceneRenderer::DropTextures() {
    list_.Forget();
    pictures_.DropTextures();
    texts_.DropTextures();
    if (dot_ != nullptr) SDL_DestroyTexture(dot_);
    dot_ = nullptr;
}

SDL_Texture* SceneRenderer::PictureTexture(const std::string& name, int pixelWidth, int pixelHeight,
                                           const SDL_Rect& stretchTo) {
    if (gathering_ != nullptr) {
        gathering_->push_back({name, pixelWidth, pixelHeight, stretchTo.w, stretchTo.h});
        return nullptr;
    }
    return pictures_.Get(name, pixelWidth, pixelHeight);
}

int SceneRenderer::Pixels(float logical) const {
    return static_cast<int>(std::lround(logical * box_->Scale()));
}

void SceneRenderer::Render(const Scene* scene, const Letterbox& box) {
    box_ = &box;
    textScale_ = scene != nullptr ? scene->TextScale() : 1.0f;
    pictures_.BeginFrame();
    {
        // On a window taller than the screen the bands above and below are drawn too.
        const Rect& v = box.VisibleViewport();
        clip_ = {static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y)),
                 static_cast<int>(std::lround(v.w)), static_cast<int>(std::lround(v.h))};
    }
    if (box.Scale() != pictureScale_) {
        // At another size every picture is rasterized anew: the old sizes go first, so the
        // two sets are never held at once, and the new ones are gathered and read from the
        // disk all at once.
        if (pictureScale_ != 0.0f) {
            pictures_.LetGoOfPicturesUnusedSince(pictures_.Frame() + 1);
            gathered_ = nullptr;
        }
        pictureScale_ = box.Scale();
    }
    if (scene != nullptr && scene != gathered_) {
        gathered_ = scene;
        std::vector<PictureCache::Request> requests;
        gathering_ = &requests;
        DrawObject(scene->Root(), Placement{}, {0.0f, 0.0f}, Tint{});
        gathering_ = nullptr;
        pictures_.Prefetch(requests);
    }
    list_.Clear();
    if (scene != nullptr) DrawObject(scene->Root(), Placement{}, {0.0f, 0.0f}, Tint{});
    // Nothing spills into the bars, however far an object reaches past the screen.
    list_.Draw(clip_, pictures_.Released() + texts_.Released() + dotsMade_);
    box_ = nullptr;
}

void SceneRenderer::PlanAhead(const Scene& scene, const Letterbox& box,
                              const SceneObject* shownAnyway) {
    box_ = &box;
    textScale_ = scene.TextScale();
    const Rect& v = box.VisibleViewport();
    const SDL_Rect clip = clip_;
    clip_ = {static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y)),
             static_cast<int>(std::lround(v.w)), static_cast<int>(std::lround(v.h))};
    std::vector<PictureCache::Request> requests;
    gathering_ = &requests;
    shownAnyway_ = shownAnyway;
    DrawObject(scene.Root(), Placement{}, {0.0f, 0.0f}, Tint{});
    shownAnyway_ = nullptr;
    gathering_ = nullptr;
    clip_ = clip;
    box_ = nullptr;
    planned_.clear();
    plannedScale_ = box.Scale();
    std::set<std::tuple<std::string, int, int>> seen;
    for (const PictureCache::Request& r : requests) {
        if (!seen.emplace(r.name, r.width, r.height).second) continue;
        if (pictures_.Holds(r.name, r.width, r.height)) continue;
        planned_.push_back(r);
    }
    // Taken from the back: the first drawn, first made.
    std::reverse(planned_.begin(), planned_.end());
}

bool SceneRenderer::PrepareNext() {
    // Planned for another size: the frames at this one would let them go at once.
    if (pictureScale_ != 0.0f && plannedScale_ != pictureScale_) planned_.clear();
    while (!planned_.empty()) {
        const PictureCache::Request r = std::move(planned_.back());
        planned_.pop_back();
        if (pictures_.Holds(r.name, r.width, r.height)) continue;
        pictures_.Get(r.name, r.width, r.height);
        return true;
    }
    return false;
}

void SceneRenderer::DrawObject(const SceneObject& object, const Placement& parent,
                               Vec2 parentOrigin, Tint tint) {
    // A panel planned for before it shows is walked as it will be once it does.
    const bool shownAnyway = &object == shownAnyway_;
    if (!object.ActiveSelf() && !shownAnyway) return;
    if (!shownAnyway) tint.a *= object.Alpha();
    if (tint.a <= 0.0f) return;
    const Rect& local = object.LocalRect();
    const Rect world{parentOrigin.x + local.x, parentOrigin.y + local.y, local.w, local.h};
    const Placement placement = parent.Child(world, object.Scale(), object.Rotation());

    const auto* button = object.GetComponent<PushButton>();
    if (button != nullptr && button->enabled()) {
        if (!button->Interactable()) {
            tint = {tint.r * kDimmedShade, tint.g * kDimmedShade, tint.b * kDimmedShade,
                    tint.a * kDimmedAlpha};
        } else if (button->Dimmed()) {
            // Darkened, not faded: its words and price stay readable, since they say why.
            tint = {tint.r * kUnpaidShade, tint.g * kUnpaidShade, tint.b * kUnpaidShade, tint.a};
        } else if (button->Pressed()) {
            tint = {tint.r * kPressedShade, tint.g * kPressedShade, tint.b * kPressedShade, tint.a};
        }
    }

    for (int order = 0; order < kDrawOrders; ++order) {
        for (const auto& component : object.Components()) {
            const SceneComponent& c = *component;
            if (!c.enabled() || DrawOrder(c) != order) continue;
            if (const auto* image = dynamic_cast<const ImageView*>(&c)) {
                DrawImage(*image, button, placement, world, tint);
            } else if (const auto* sprite = dynamic_cast<const SpriteView*>(&c)) {
                DrawSprite(*sprite, placement, world, tint);
            } else if (const auto* slider = dynamic_cast<const ValueSlider*>(&c)) {
                DrawSlider(*slider, placement, world, tint);
            } else if (const auto* effect = dynamic_cast<const ParticleEffect*>(&c)) {
                DrawParticles(*effect, placement, world, tint);
            } else if (const auto* label = dynamic_cast<const TextLabel*>(&c)) {
                DrawText(*label, placement, world, tint);
            }
        }
    }

    for (const auto& child : object.Children()) {
        DrawObject(*child, placement, {world.x, world.y}, tint);
    }
}

void SceneRenderer::DrawImage(const ImageView& image, const PushButton* button,
                              const Placement& placement, const Rect& world, const Tint& tint) {
    const Picture* picture = &image.GetPicture();
    if (button != nullptr && button->Pressed() && !button->PressedPicture().Empty()) {
        picture = &button->PressedPicture();
    }
    const Colour colour = tint.Of(image.GetColour());
    if (picture->Empty()) {
        // An image without a picture is a plain rectangle of its colour: backdrops, dimmers.
        FillRoundedRect(placement, Reach(placement, world), 0.0f, colour);
        return;
    }
    DrawPicture(picture->name, placement, world, colour, image.PreserveAspect());
}

void SceneRenderer::DrawSprite(const SpriteView& sprite, const Placement& placement,
                               const Rect& world, const Tint& tint) {
    if (sprite.GetPicture().Empty()) return;
    DrawPicture(sprite.GetPicture().name, placement, world, tint.Of(sprite.GetColour()), false);
}

bool SceneRenderer::DrawPicture(const std::string& name, const Placement& placement,
                                const Rect& world, const Colour& colour, bool preserveAspect) {
    if (colour.a <= 0.0f) return true;
    Rect target = world;
    if (preserveAspect) {
        float aspect = 1.0f;
        if (!pictures_.Aspect(name, aspect)) return false;
        if (world.w / std::max(world.h, 1e-6f) > aspect) {
            target.w = world.h * aspect;
            target.x = world.x + (world.w - target.w) * 0.5f;
        } else {
            target.h = world.w / aspect;
            target.y = world.y + (world.h - target.h) * 0.5f;
        }
    }
    // Rasterized for the laid-out size, not the animated scale: a picture that pops in
    // would otherwise be rasterized again every frame of its animation.
    const int pixelWidth = Pixels(target.w);
    const int pixelHeight = Pixels(target.h);
    const Rect reach = preserveAspect ? target : Reach(placement, target);
    const bool bands = reach.y < target.y || Bottom(reach) > Bottom(target);
    // Drawn stretched, and by nothing else (the edge bands are rows of the picture itself),
    // its stretched copy is all it needs.
    SDL_Rect at{0, 0, 0, 0};
    if (bands || !StretchTarget(placement, target, 0.0f, at)) at = {0, 0, 0, 0};
    if (at.w > 0 && gathering_ == nullptr) {
        if (SDL_Texture* kept =
                pictures_.StretchedKept(name, pixelWidth, pixelHeight, at.w, at.h)) {
            DrawTexture(kept, nullptr, placement, target, 0.0f, colour, true);
            return true;
        }
    }
    SDL_Texture* texture = PictureTexture(name, pixelWidth, pixelHeight, at);
    if (gathering_ != nullptr) return true;
    if (texture == nullptr) return false;
    DrawTexture(texture, nullptr, placement, target, 0.0f, colour, true);
    if (bands) DrawEdgeBands(texture, target, reach, colour);
    return true;
}

Rect SceneRenderer::Reach(const Placement& placement, const Rect& world) const {
    // Only a backdrop drawn where it was laid out, across the whole width: the interface
    // keeps to the logical screen, and nothing that moves or turns is stretched.
    constexpr float kNear = 0.5f;
    if (placement.Scale() != 1.0f || placement.Rotation() != 0.0f) return world;
    const Vec2 at = placement.Apply({world.x, world.y});
    if (std::fabs(at.x - world.x) > kNear || std::fabs(at.y - world.y) > kNear) return world;
    if (world.x > kNear || Right(world) < kLogicalWidth - kNear) return world;
    const Rect visible = box_->Visible();
    Rect reach = world;
    if (world.y <= kNear && Bottom(world) > kNear && visible.y < world.y) {
        reach.y = visible.y;
        reach.h = Bottom(world) - visible.y;
    }
    if (Bottom(world) >= kLogicalHeight - kNear && world.y < kLogicalHeight - kNear &&
        Bottom(visible) > Bottom(world)) {
        reach.h = Bottom(visible) - reach.y;
    }
    return reach;
}

void SceneRenderer::DrawEdgeBands(SDL_Texture* texture, const Rect& target, const Rect& reach,
                                  const Colour& colour) {
    // The backdrop's own edge row drawn out to the window's edge, where that row is whole:
    // the sky goes on, a framed panel with clear corners does not.
    const PictureCache::SolidRows rows = pictures_.EdgeRows(texture);
    int tw = 0;
    int th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    if (tw <= 0 || th <= 0) return;
    if (reach.y < target.y && rows.top >= 0) {
        const SDL_Rect row{0, rows.top, tw, 1};
        DrawTexture(texture, &row, Placement{}, {target.x, reach.y, target.w, target.y - reach.y},
                    0.0f, colour);
    }
    if (Bottom(reach) > Bottom(target) && rows.bottom >= 0) {
        const SDL_Rect row{0, rows.bottom, tw, 1};
        DrawTexture(texture, &row, Placement{},
                    {target.x, Bottom(target), target.w, Bottom(reach) - Bottom(target)}, 0.0f,
                    colour);
    }
}

void SceneRenderer::DrawTexture(SDL_Texture* texture, const SDL_Rect* source,
                                const Placement& placement, const Rect& world, float extraRotation,
                                const Colour& colour, bool laidOut) {
    if (texture == nullptr || colour.a <= 0.0f) return;
    const Vec2 centre = box_->ToPixels(placement.Apply(world.Centre()));
    const float scale = std::fabs(placement.Scale()) * box_->Scale();
    const float w = world.w * scale;
    const float h = world.h * scale;
    if (w <= 0.0f || h <= 0.0f) return;
    const SDL_FRect dest{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    const double angle = placement.Rotation() + extraRotation;
    SDL_Colour mod{Byte(colour.r), Byte(colour.g), Byte(colour.b), Byte(colour.a)};
    SDL_Rect at{};
    if (laidOut && source == nullptr && StretchTarget(placement, world, extraRotation, at)) {
        // The renderer would stretch the picture into a surface of that size every frame
        // and then draw it; done once ahead, the same, when no clipping cuts the rectangle.
        int tw = 0;
        int th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        if (at.w != tw || at.h != th) {
            if (SDL_Texture* stretched = pictures_.Stretched(texture, at.w, at.h)) {
                texture = stretched;
            }
        }
    }
    const bool opaque = pictures_.Opaque(texture);
    if (opaque && mod.a == 255 && angle == 0.0 && source == nullptr) {
        // Drawn at its own size, an opaque picture's tint can be multiplied in beforehand.
        int tw = 0;
        int th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        const bool ownSize = static_cast<int>(dest.w) == tw && static_cast<int>(dest.h) == th;
        const bool tinted = mod.r != 255 || mod.g != 255 || mod.b != 255;
        if (ownSize && tinted) {
            if (SDL_Texture* premultiplied = pictures_.Tinted(texture, mod.r, mod.g, mod.b)) {
                texture = premultiplied;
                mod = {255, 255, 255, 255};
            }
        }
    }
    // What lies on an opaque picture can be kept while only what is under it moves.
    SDL_Rect solid{0, 0, 0, 0};
    if (software_ && angle == 0.0 && source == nullptr && mod.a == 255) {
        solid = pictures_.SolidInside(texture);
    }
    list_.Copy(texture, source, dest, angle, mod, opaque, solid.w > 0 ? &solid : nullptr);
}

bool SceneRenderer::StretchTarget(const Placement& placement, const Rect& world,
                                  float extraRotation, SDL_Rect& at) const {
    if (!software_ || placement.Rotation() + extraRotation != 0.0 || placement.Scale() != 1.0f) {
        return false;
    }
    // The very rectangle DrawTexture draws into.
    const Vec2 centre = box_->ToPixels(placement.Apply(world.Centre()));
    const float scale = std::fabs(placement.Scale()) * box_->Scale();
    const float w = world.w * scale;
    const float h = world.h * scale;
    if (w <= 0.0f || h <= 0.0f) return false;
    const SDL_FRect dest{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    at = {static_cast<int>(dest.x), static_cast<int>(dest.y), static_cast<int>(dest.w),
          static_cast<int>(dest.h)};
    return at.x >= clip_.x && at.y >= clip_.y && at.x + at.w <= clip_.x + clip_.w &&
           at.y + at.h <= clip_.y + clip_.h;
}

void SceneRenderer::FillRoundedRect(const Placement& placement, const Rect& world, float radius,
                                    const Colour& colour) {
    if (gathering_ != nullptr || colour.a <= 0.0f || world.w <= 0.0f || world.h <= 0.0f) return;
    radius = std::clamp(radius, 0.0f, std::min(world.w, world.h) * 0.5f);
    // The outline clockwise, in world coordinates; a convex shape, so a fan from its centre.
    std::vector<Vec2> outline;
    if (radius < 0.5f) {
        outline = {{world.x, world.y},
                   {world.x + world.w, world.y},
                   {world.x + world.w, world.y + world.h},
                   {world.x, world.y + world.h}};
    } else {
        const std::array<Vec2, 4> centres{
            Vec2{world.x + world.w - radius, world.y + radius},
            Vec2{world.x + world.w - radius, world.y + world.h - radius},
            Vec2{world.x + radius, world.y + world.h - radius},
            Vec2{world.x + radius, world.y + radius}};
        for (int corner = 0; corner < 4; ++corner) {
            // Top right starts pointing up (-90 degrees) and turns clockwise.
            const float start = -90.0f + 90.0f * static_cast<float>(corner);
            for (int i = 0; i <= kCornerSegments; ++i) {
                const float degrees = start + 90.0f * static_cast<float>(i) / kCornerSegments;
                const float a = degrees * std::numbers::pi_v<float> / 180.0f;
                outline.push_back(centres[static_cast<std::size_t>(corner)] +
                                  Vec2{std::cos(a), std::sin(a)} * radius);
            }
        }
    }
    const SDL_Color c{Byte(colour.r), Byte(colour.g), Byte(colour.b), Byte(colour.a)};
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(outline.size() + 1);
    auto vertex = [&](Vec2 p) {
        const Vec2 px = box_->ToPixels(placement.Apply(p));
        vertices.push_back({{px.x, px.y}, c, {0.0f, 0.0f}});
    };
    vertex(world.Centre());
    for (const Vec2& p : outline) vertex(p);
    std::vector<int> indices;
    const int n = static_cast<int>(outline.size());
    for (int i = 0; i < n; ++i) {
        indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % n});
    }
    list_.Geometry(vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                   static_cast<int>(indices.size()));
}

void SceneRenderer::DrawSlider(const ValueSlider& slider, const Placement& placement,
                               const Rect& world, const Tint& tint) {
    const bool draggable = slider.Interactable();
    const float t = slider.NormalizedValue();
    Rect bar = world;
    if (draggable) {
        bar.h = world.h * kDraggableBarHeight;
        bar.y = world.y + (world.h - bar.h) * 0.5f;
    }
    const float radius = bar.h * 0.5f;

    if (!pictures_.Exists(kTrackPicture) ||
        !DrawPicture(kTrackPicture, placement, bar, tint.Of(Colour::White()), false)) {
        FillRoundedRect(placement, bar, radius, tint.Of(kTrackColour));
    }
    if (t > 0.0f) {
        const Rect filled{bar.x, bar.y, bar.w * t, bar.h};
        SDL_Texture* fill = pictures_.Exists(kFillPicture)
                                ? PictureTexture(kFillPicture, Pixels(bar.w), Pixels(bar.h))
                                : nullptr;
        if (fill != nullptr) {
            // The fill picture is revealed from the left, not squeezed.
            int tw = 0;
            int th = 0;
            SDL_QueryTexture(fill, nullptr, nullptr, &tw, &th);
            const SDL_Rect source{0, 0, std::max(1, static_cast<int>(std::lround(tw * t))), th};
            DrawTexture(fill, &source, placement, filled, 0.0f, tint.Of(slider.FillColour()));
        } else {
            const Colour& c = slider.FillColour();
            FillRoundedRect(
                placement, filled, radius,
                tint.Of({kFillColour.r * c.r, kFillColour.g * c.g, kFillColour.b * c.b, c.a}));
        }
    }
    if (draggable) {
        const float size = world.h * kHandleHeight;
        const Rect handle{bar.x + bar.w * t - size * 0.5f, world.y + (world.h - size) * 0.5f, size,
                          size};
        if (!pictures_.Exists(kHandlePicture) ||
            !DrawPicture(kHandlePicture, placement, handle, tint.Of(Colour::White()), true)) {
            FillRoundedRect(placement, handle, size * 0.5f, tint.Of(kHandleColour));
        }
    }
}

SDL_Texture* SceneRenderer::Dot() {
    if (dot_ != nullptr) return dot_;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kDotSize, kDotSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return nullptr;
    const float r = kDotSize * 0.5f;
    for (int y = 0; y < kDotSize; ++y) {
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < kDotSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - r) / r;
            const float dy = (static_cast<float>(y) + 0.5f - r) / r;
            // Soft all the way out: brightest in the middle, fading to nothing at the rim.
            const float edge = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            Uint8* p = row + x * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = Byte(edge * edge * (3.0f - 2.0f * edge));
        }
    }
    dot_ = SDL_CreateTextureFromSurface(renderer_, surface);
    ++dotsMade_;
    SDL_FreeSurface(surface);
    if (dot_ != nullptr) {
        SDL_SetTextureBlendMode(dot_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(dot_, SDL_ScaleModeLinear);
    }
    return dot_;
}

void SceneRenderer::DrawParticles(const ParticleEffect& effect, const Placement& placement,
                                  const Rect& world, const Tint& tint) {
    if (effect.Particles().empty()) return;
    const ParticleSettings& s = effect.Settings();
    // One texture for every particle of the effect: the largest size it reaches.
    const int side = std::max(1, Pixels(std::max(s.startSize, s.endSize)));
    SDL_Texture* texture = s.picture.Empty() ? Dot() : PictureTexture(s.picture.name, side, side);
    if (texture == nullptr) return;
    const Vec2 centre = world.Centre();
    bool turned = placement.Rotation() != 0.0f;
    for (const Particle& p : effect.Particles()) turned = turned || p.rotation != 0.0f;
    // Unturned, every particle is the same picture in a rectangle of its own: one batch.
    sprites_.clear();
    const float scale = std::fabs(placement.Scale()) * box_->Scale();
    for (const Particle& p : effect.Particles()) {
        const float progress = std::clamp(p.Progress(), 0.0f, 1.0f);
        const float size = s.startSize + (s.endSize - s.startSize) * progress;
        const Colour colour = tint.Of(s.startColour.Lerp(s.endColour, progress));
        if (size <= 0.0f || colour.a <= 0.0f) continue;
        const Rect rect{centre.x + p.position.x - size * 0.5f,
                        centre.y + p.position.y - size * 0.5f, size, size};
        if (turned) {
            DrawTexture(texture, nullptr, placement, rect, p.rotation, colour);
            continue;
        }
        const Vec2 at = box_->ToPixels(placement.Apply(rect.Centre()));
        const float w = rect.w * scale;
        const float h = rect.h * scale;
        if (w <= 0.0f || h <= 0.0f) continue;
        sprites_.push_back({{at.x - w * 0.5f, at.y - h * 0.5f, w, h},
                            {Byte(colour.r), Byte(colour.g), Byte(colour.b), Byte(colour.a)}});
    }
    if (turned) return;
    list_.Sprites(texture, sprites_);
}

void SceneRenderer::DrawText(const TextLabel& label, const Placement& placement, const Rect& world,
                             const Tint& tint) {
    const Colour colour = label.GetColour();
    if (gathering_ != nullptr || colour.a * tint.a <= 0.0f) return;
    TextKey key;
    key.text = label.Text();
    if (key.text.empty()) return;
    const int ownSize = Pixels(label.Size());
    key.pixelSize = Pixels(label.Size() * textScale_);
    // The label's own colour is rendered; the tint of a pressed or dimmed button is applied
    // when drawn, so pressing a button renders no new text.
    key.rgb = Rgb(colour);
    key.wrapWidth = label.Wrap() ? std::max(1, Pixels(world.w)) : 0;
    key.bold = label.Bold();
    key.align = label.Align();
    const TextCache::Rendered* rendered = &texts_.Get(key);
    if (rendered->texture == nullptr) return;
    // A larger text setting grows a text only as far as its frame holds it (with the margin
    // any text may reach into): lines taller step back towards the text's own size, which
    // the layout made fit.
    const int frameHeight = Pixels(GrownTextRoom(world.h));
    for (int tries = 0; key.pixelSize > ownSize && rendered->height > frameHeight && tries < 6;
         ++tries) {
        key.pixelSize =
            std::max(ownSize, static_cast<int>(static_cast<float>(key.pixelSize) * kTextStepBack));
        rendered = &texts_.Get(key);
        if (rendered->texture == nullptr) return;
    }
    // A text on one line that is wider than its frame is set smaller until it fits, so a
    // long number never runs into its neighbour.
    const int frame = Pixels(world.w);
    for (int tries = 0; key.wrapWidth == 0 && rendered->width > frame && frame > 0 && tries < 4;
         ++tries) {
        const float ratio = static_cast<float>(frame) / static_cast<float>(rendered->width);
        const int smaller = static_cast<int>(static_cast<float>(key.pixelSize) * ratio);
        if (smaller < 1 || smaller >= key.pixelSize) break;
        key.pixelSize = smaller;
        rendered = &texts_.Get(key);
        if (rendered->texture == nullptr) return;
    }
    const float w = static_cast<float>(rendered->width) / box_->Scale();
    const float h = static_cast<float>(rendered->height) / box_->Scale();
    float x = world.x + (world.w - w) * 0.5f;
    if (key.align == TextAlign::Left) x = world.x;
    if (key.align == TextAlign::Right) x = world.x + world.w - w;
    const Rect rect{x, world.y + (world.h - h) * 0.5f, w, h};
    DrawTexture(rendered->texture, nullptr, placement, rect, 0.0f,
                {tint.r, tint.g, tint.b, colour.a * tint.a});
}

}  // namespace hope
