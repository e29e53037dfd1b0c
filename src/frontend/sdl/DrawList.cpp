#include "frontend/sdl/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/CacheFiles.h"

namespace hope {

namespace {

// Fewer operations than this are cheaper to draw than the copy that would replace them.
constexpr std::size_t kFewestComposed = 4;
// Frames an operation must have held still before the composed run is drawn again to take
// it in: a text revealed a letter every few frames would otherwise have everything under
// it composed afresh at each letter, a whole frame's drawing and a copy on top.
constexpr std::uint32_t kSettledFrames = 8;
// Drawing in bands: how many at most, the fewest rows worth a band, and the least part of
// the output a run of pictures must cover to be worth the threads.
constexpr int kBands = 4;
constexpr int kRowsPerBand = 64;
constexpr double kBandedShare = 0.2;

template <class T>
std::uint64_t HashOf(const T& value, std::uint64_t seed) {
    return HashBytes({reinterpret_cast<const char*>(&value), sizeof value}, seed);
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

DrawList::DrawList(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    gpu_ = renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 &&
           (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

DrawList::~DrawList() {
    Forget();
}

void DrawList::Forget() {
    if (composed_ != nullptr) SDL_DestroyTexture(composed_);
    composed_ = nullptr;
    composedOps_.clear();
    keptParts_.clear();
}

void DrawList::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dest,
                    double angle, const SDL_Colour& mod, bool opaque, const SDL_Rect* solidInside) {
    Op op;
    op.texture = texture;
    op.hasSource = source != nullptr;
    if (source != nullptr) op.source = *source;
    op.dest = dest;
    op.angle = angle;
    op.mod = mod;
    // Turned pictures leave uncovered corners, blended with the filtered edge.
    if (opaque && mod.a == 255 && angle == 0.0) op.blend = SDL_BLENDMODE_NONE;
    // Field by field: the padding between them holds nothing to compare.
    std::uint64_t h = HashOf(texture, kHashSeed);
    h = HashOf(op.source.x, h), h = HashOf(op.source.y, h), h = HashOf(op.source.w, h);
    h = HashOf(op.source.h, h), h = HashOf(op.hasSource, h);
    h = HashOf(dest.x, h), h = HashOf(dest.y, h), h = HashOf(dest.w, h), h = HashOf(dest.h, h);
    h = HashOf(angle, h);
    h = HashOf(mod.r, h), h = HashOf(mod.g, h), h = HashOf(mod.b, h), h = HashOf(mod.a, h);
    h = HashOf(op.blend, h);
    op.hash = h;
    op.area = static_cast<double>(dest.w) * static_cast<double>(dest.h);
    if (angle == 0.0) {
        // As the renderer cuts the rectangle to whole pixels.
        op.bounds = {static_cast<int>(dest.x), static_cast<int>(dest.y), static_cast<int>(dest.w),
                     static_cast<int>(dest.h)};
        int tw = 0;
        int th = 0;
        // Asked only of a picture that has an opaque part: most copies have none.
        if (solidInside != nullptr && solidInside->w > 0 && source == nullptr && mod.a == 255 &&
            SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) == 0 && tw == op.bounds.w &&
            th == op.bounds.h) {
            op.solid = {op.bounds.x + solidInside->x, op.bounds.y + solidInside->y, solidInside->w,
                        solidInside->h};
        }
    }
    ops_.push_back(op);
}

void DrawList::Sprites(SDL_Texture* texture, const std::vector<Sprite>& sprites) {
    if (texture == nullptr || sprites.empty()) return;
    Op op;
    op.texture = texture;
    op.sprites = true;
    op.firstSprite = static_cast<int>(sprites_.size());
    op.spriteCount = static_cast<int>(sprites.size());
    std::uint64_t h = HashOf(texture, HashOf(std::uint64_t{0x5b1}, kHashSeed));
    for (const Sprite& sprite : sprites) {
        h = HashOf(sprite.dest.x, h), h = HashOf(sprite.dest.y, h);
        h = HashOf(sprite.dest.w, h), h = HashOf(sprite.dest.h, h);
        h = HashOf(sprite.mod.r, h), h = HashOf(sprite.mod.g, h), h = HashOf(sprite.mod.b, h);
        h = HashOf(sprite.mod.a, h);
        op.area += static_cast<double>(sprite.dest.w) * static_cast<double>(sprite.dest.h);
        sprites_.push_back(sprite);
    }
    op.hash = h;
    ops_.push_back(op);
}

void DrawList::Geometry(const SDL_Vertex* vertices, int vertexCount, const int* indices,
                        int indexCount) {
    Op op;
    op.firstVertex = static_cast<int>(vertices_.size());
    op.vertexCount = vertexCount;
    op.firstIndex = static_cast<int>(indices_.size());
    op.indexCount = indexCount;
    std::uint64_t h = HashOf(std::uint64_t{0x9e0}, kHashSeed);
    for (int i = 0; i < vertexCount; ++i) {
        const SDL_Vertex& v = vertices[i];
        h = HashOf(v.position.x, h), h = HashOf(v.position.y, h);
        h = HashOf(v.color.r, h), h = HashOf(v.color.g, h), h = HashOf(v.color.b, h);
        h = HashOf(v.color.a, h);
        vertices_.push_back(v);
    }
    for (int i = 0; i < indexCount; ++i) {
        h = HashOf(indices[i], h);
        indices_.push_back(indices[i]);
    }
    op.hash = h;
    if (vertexCount > 0) {
        float left = vertices[0].position.x, right = left;
        float top = vertices[0].position.y, bottom = top;
        for (int i = 1; i < vertexCount; ++i) {
            left = std::min(left, vertices[i].position.x);
            right = std::max(right, vertices[i].position.x);
            top = std::min(top, vertices[i].position.y);
            bottom = std::max(bottom, vertices[i].position.y);
        }
        op.area = static_cast<double>(right - left) * static_cast<double>(bottom - top);
        const int l = static_cast<int>(std::floor(left)) - 1;
        const int t = static_cast<int>(std::floor(top)) - 1;
        op.bounds = {l, t, static_cast<int>(std::ceil(right)) + 1 - l,
                     static_cast<int>(std::ceil(bottom)) + 1 - t};
    }
    ops_.push_back(op);
}

bool DrawList::Bandable(const Op& op, const SDL_Rect& clipped, SDL_Rect& source,
                        SDL_Rect& dest) const {
    if (op.texture == nullptr || op.angle != 0.0 || op.sprites) return false;
    Uint32 format = 0;
    int access = 0;
    int w = 0;
    int h = 0;
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    if (SDL_QueryTexture(op.texture, &format, &access, &w, &h) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING || SDL_BYTESPERPIXEL(format) != 4) {
        return false;
    }
    // As the renderer takes a copy: the source within the texture, the rectangle's corner
    // and sides cut to whole pixels.
    source = {0, 0, w, h};
    if (op.hasSource && !SDL_IntersectRect(&op.source, &source, &source)) source = {0, 0, 0, 0};
    dest = {static_cast<int>(op.dest.x), static_cast<int>(op.dest.y), static_cast<int>(op.dest.w),
            static_cast<int>(op.dest.h)};
    if (source.w == dest.w && source.h == dest.h) return true;
    // Stretched, the renderer stretches the picture whole into a surface of the
    // rectangle's size and blits that, when the rectangle is within the clip or reaches
    // past the output's edge; one cut by the clip alone it stretches in its own way.
    if (SDL_GetTextureScaleMode(op.texture, &scale) != 0 || scale != SDL_ScaleModeLinear) {
        return false;
    }
    const bool past =
        dest.x < 0 || dest.y < 0 || dest.x + dest.w > output_->w || dest.y + dest.h > output_->h;
    const bool within = dest.x >= clipped.x && dest.y >= clipped.y &&
                        dest.x + dest.w <= clipped.x + clipped.w &&
                        dest.y + dest.h <= clipped.y + clipped.h;
    return past || within;
}

void DrawList::DrawInBands(std::size_t from, std::size_t to, const SDL_Rect& clip) {
    // What the renderer was given before is drawn first.
    SDL_RenderFlush(renderer_);
    const SDL_Rect bounds{0, 0, output_->w, output_->h};
    SDL_Rect clipped{};
    if (!SDL_IntersectRect(&clip, &bounds, &clipped)) return;
    const SDL_FRect view{0.0f, 0.0f, static_cast<float>(output_->w),
                         static_cast<float>(output_->h)};
    struct Copy {
        SDL_Rect source{};
        SDL_Rect dest{};
        const Op* op = nullptr;
        void* pixels = nullptr;
        int pitch = 0;
        Uint32 format = 0;
        int w = 0, h = 0;
        SDL_Surface* picture = nullptr;    // over the texture's pixels
        SDL_Surface* stretched = nullptr;  // a stretched copy's picture at its size
    };
    std::vector<Copy> copies;
    bool made = true;
    for (std::size_t i = from; i < to; ++i) {
        Copy c;
        c.op = &ops_[i];
        // The renderer leaves out a copy wholly off the output.
        if (!Bandable(*c.op, clipped, c.source, c.dest) ||
            !SDL_HasIntersectionF(&c.op->dest, &view)) {
            continue;
        }
        if (c.source.w <= 0 || c.source.h <= 0 || c.dest.w <= 0 || c.dest.h <= 0) continue;
        if (SDL_QueryTexture(c.op->texture, &c.format, nullptr, &c.w, &c.h) != 0 ||
            SDL_LockTexture(c.op->texture, nullptr, &c.pixels, &c.pitch) != 0) {
            made = false;
            break;
        }
        SDL_UnlockTexture(c.op->texture);
        if (c.source.w != c.dest.w || c.source.h != c.dest.h) {
            c.picture = SDL_CreateRGBSurfaceWithFormatFrom(
                c.pixels, c.w, c.h, SDL_BITSPERPIXEL(c.format), c.pitch, c.format);
            c.stretched = SDL_CreateRGBSurfaceWithFormat(0, c.dest.w, c.dest.h,
                                                         SDL_BITSPERPIXEL(c.format), c.format);
            made = made && c.picture != nullptr && c.stretched != nullptr;
        }
        copies.push_back(c);
    }

    // Each band its own surface over the output's rows and its own surfaces over the
    // pictures' pixels, all made here: a blit keeps its state in the surfaces it joins.
    const int bands = std::clamp(clipped.h / kRowsPerBand, 1, kBands);
    struct Band {
        SDL_Surface* target = nullptr;
        std::vector<SDL_Surface*> sources;
        int top = 0;
    };
    std::vector<Band> work(copies.empty() ? 0 : static_cast<std::size_t>(bands));
    for (std::size_t b = 0; b < work.size(); ++b) {
        Band& band = work[b];
        const int n = static_cast<int>(b);
        band.top = clipped.y + clipped.h * n / bands;
        const int bottom = clipped.y + clipped.h * (n + 1) / bands;
        band.target = SDL_CreateRGBSurfaceWithFormatFrom(
            static_cast<Uint8*>(output_->pixels) +
                static_cast<std::ptrdiff_t>(output_->pitch) * band.top,
            output_->w, bottom - band.top, output_->format->BitsPerPixel, output_->pitch,
            output_->format->format);
        made = made && band.target != nullptr;
        if (band.target == nullptr) continue;
        const SDL_Rect own{clipped.x, 0, clipped.w, bottom - band.top};
        SDL_SetClipRect(band.target, &own);
        for (const Copy& c : copies) {
            SDL_Surface* s =
                c.stretched != nullptr
                    ? SDL_CreateRGBSurfaceWithFormatFrom(c.stretched->pixels, c.dest.w, c.dest.h,
                                                         SDL_BITSPERPIXEL(c.format),
                                                         c.stretched->pitch, c.format)
                    : SDL_CreateRGBSurfaceWithFormatFrom(
                          c.pixels, c.w, c.h, SDL_BITSPERPIXEL(c.format), c.pitch, c.format);
            made = made && s != nullptr;
            band.sources.push_back(s);
        }
    }
    // The bands at once, on the pool's threads and this one.
    auto together = [this, &work](const auto& task) {
        pool_.Run(static_cast<int>(work.size()),
                  [&task](int b) { task(static_cast<std::size_t>(b)); });
    };
    if (made && !copies.empty()) {
        // A pixel each way first, here, in every way the bands will blit and stretch: the
        // blitters look up the processor's features once, on their first use.
        SDL_Surface* probe = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, output_->format->BitsPerPixel,
                                                            output_->format->format);
        for (const Copy& c : copies) {
            SDL_Surface* s =
                SDL_CreateRGBSurfaceWithFormat(0, 1, 1, SDL_BITSPERPIXEL(c.format), c.format);
            if (s != nullptr && probe != nullptr) {
                SDL_SetSurfaceColorMod(s, c.op->mod.r, c.op->mod.g, c.op->mod.b);
                SDL_SetSurfaceAlphaMod(s, c.op->mod.a);
                SDL_SetSurfaceBlendMode(s, c.op->blend);
                SDL_BlitSurface(s, nullptr, probe, nullptr);
            }
            if (s != nullptr && c.stretched != nullptr) {
                SDL_Surface* wide =
                    SDL_CreateRGBSurfaceWithFormat(0, 2, 1, SDL_BITSPERPIXEL(c.format), c.format);
                if (wide != nullptr) SDL_SoftStretchLinear(s, nullptr, wide, nullptr);
                if (wide != nullptr) SDL_FreeSurface(wide);
            }
            if (s != nullptr) SDL_FreeSurface(s);
        }
        if (probe != nullptr) SDL_FreeSurface(probe);

        // The stretched pictures first, shared out among the threads...
        const std::size_t threads = work.size();
        together([&copies, threads](std::size_t t) {
            for (std::size_t i = t; i < copies.size(); i += threads) {
                Copy& c = copies[i];
                if (c.stretched != nullptr) {
                    SDL_SoftStretchLinear(c.picture, &c.source, c.stretched, nullptr);
                }
            }
        });
        // ...then every copy, in order, each band by its own thread.
        together([&copies, &work](std::size_t b) {
            Band& band = work[b];
            for (std::size_t i = 0; i < copies.size(); ++i) {
                const Copy& c = copies[i];
                SDL_Surface* s = band.sources[i];
                // As the renderer readies a texture for a copy.
                SDL_SetSurfaceColorMod(s, c.op->mod.r, c.op->mod.g, c.op->mod.b);
                SDL_SetSurfaceAlphaMod(s, c.op->mod.a);
                SDL_SetSurfaceBlendMode(s, c.op->blend);
                SDL_Rect source =
                    c.stretched != nullptr ? SDL_Rect{0, 0, c.dest.w, c.dest.h} : c.source;
                SDL_Rect dest{c.dest.x, c.dest.y - band.top, c.dest.w, c.dest.h};
                SDL_BlitSurface(s, &source, band.target, &dest);
            }
        });
        banded_ += copies.size();
    }
    for (Band& band : work) {
        for (SDL_Surface* s : band.sources) {
            if (s != nullptr) SDL_FreeSurface(s);
        }
        if (band.target != nullptr) SDL_FreeSurface(band.target);
    }
    for (Copy& c : copies) {
        if (c.picture != nullptr) SDL_FreeSurface(c.picture);
        if (c.stretched != nullptr) SDL_FreeSurface(c.stretched);
    }
    if (!made) {
        // Too little memory for the bands: the renderer draws them itself.
        SDL_RenderSetClipRect(renderer_, &clip);
        Replay(from, to);
    }
}

bool DrawList::DrawsWholeOutput() const {
    // The bands take the renderer's coordinates for the output's own pixels.
    SDL_Rect viewport{};
    float sx = 0.0f;
    float sy = 0.0f;
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_RenderGetScale(renderer_, &sx, &sy);
    return output_ != nullptr && SDL_GetRenderTarget(renderer_) == nullptr && viewport.x == 0 &&
           viewport.y == 0 && viewport.w == output_->w && viewport.h == output_->h && sx == 1.0f &&
           sy == 1.0f;
}

void DrawList::Replay(std::size_t from, std::size_t to, bool toOutput, const SDL_Rect* clip) {
    if (toOutput && clip != nullptr && DrawsWholeOutput()) {
        const SDL_Rect bounds{0, 0, output_->w, output_->h};
        SDL_Rect clipped{};
        if (!SDL_IntersectRect(clip, &bounds, &clipped)) return;
        // Runs that stay inside an opaque picture are copied back when they are as before;
        // the rest is drawn as it comes.
        std::size_t i = from;
        while (i < to) {
            std::size_t run = i;
            while (run < to && ops_[run].solid.w == 0) ++run;
            ReplayToOutput(i, run, *clip);
            if (run == to) break;
            const std::size_t end = ReplayKept(run, to, clipped);
            i = end > run ? end : run + 1;
            if (end == run) ReplayToOutput(run, run + 1, *clip);
        }
        return;
    }
    for (std::size_t i = from; i < to; ++i) {
        const Op& op = ops_[i];
        if (op.sprites) {
            ReplaySprites(op);
            continue;
        }
        if (op.texture == nullptr) {
            SDL_RenderGeometry(renderer_, nullptr, vertices_.data() + op.firstVertex,
                               op.vertexCount, indices_.data() + op.firstIndex, op.indexCount);
            continue;
        }
        SDL_SetTextureBlendMode(op.texture, op.blend);
        SDL_SetTextureColorMod(op.texture, op.mod.r, op.mod.g, op.mod.b);
        SDL_SetTextureAlphaMod(op.texture, op.mod.a);
        const SDL_Rect* source = op.hasSource ? &op.source : nullptr;
        if (op.angle == 0.0) {
            SDL_RenderCopyF(renderer_, op.texture, source, &op.dest);
        } else {
            SDL_RenderCopyExF(renderer_, op.texture, source, &op.dest, op.angle, nullptr,
                              SDL_FLIP_NONE);
        }
    }
}

void DrawList::ReplayToOutput(std::size_t from, std::size_t to, const SDL_Rect& clip) {
    // Runs of pictures that cover much are drawn in bands; anything else, and short runs,
    // by the renderer as it comes.
    const SDL_Rect bounds{0, 0, output_->w, output_->h};
    SDL_Rect clipped{};
    SDL_IntersectRect(&clip, &bounds, &clipped);
    std::size_t i = from;
    while (i < to) {
        if (ops_[i].sprites) {
            BlendSprites(ops_[i], clip);
            ++i;
            continue;
        }
        std::size_t end = i;
        double area = 0.0;
        SDL_Rect source{};
        SDL_Rect dest{};
        while (end < to && Bandable(ops_[end], clipped, source, dest)) area += ops_[end++].area;
        if (end > i && area >= kBandedShare * output_->w * output_->h) {
            DrawInBands(i, end, clip);
            i = end;
            continue;
        }
        Replay(i, std::max(end, i + 1));
        i = std::max(end, i + 1);
    }
}

std::size_t DrawList::ReplayKept(std::size_t from, std::size_t to, const SDL_Rect& clipped) {
    const Op& first = ops_[from];
    SDL_Rect inside{};
    if (!SDL_IntersectRect(&first.solid, &clipped, &inside) || SDL_MUSTLOCK(output_) ||
        output_->format->BytesPerPixel != 4) {
        return from;
    }
    // The run: what follows and stays inside the opaque rectangle.
    std::size_t end = from + 1;
    std::uint64_t key = HashOf(first.hash, HashOf(inside, kHashSeed));
    while (end < to) {
        const Op& op = ops_[end];
        SDL_Rect within{};
        if (op.sprites || op.bounds.w <= 0 || !SDL_IntersectRect(&op.bounds, &inside, &within) ||
            !SDL_RectEquals(&within, &op.bounds)) {
            break;
        }
        key = HashOf(op.hash, key);
        ++end;
    }
    auto* pixels = static_cast<std::uint8_t*>(output_->pixels);
    const std::size_t row = static_cast<std::size_t>(inside.w) * 4;
    auto kept = std::find_if(keptParts_.begin(), keptParts_.end(), [&](const KeptPart& part) {
        return part.key == key && SDL_RectEquals(&part.rect, &inside);
    });
    if (kept != keptParts_.end()) {
        // The picture's frame around the rectangle is drawn, its inside copied back.
        SDL_Rect whole{};
        SDL_IntersectRect(&first.bounds, &clipped, &whole);
        const SDL_Rect around[] = {
            {whole.x, whole.y, whole.w, inside.y - whole.y},
            {whole.x, inside.y + inside.h, whole.w, whole.y + whole.h - inside.y - inside.h},
            {whole.x, inside.y, inside.x - whole.x, inside.h},
            {inside.x + inside.w, inside.y, whole.x + whole.w - inside.x - inside.w, inside.h},
        };
        for (const SDL_Rect& part : around) {
            if (part.w <= 0 || part.h <= 0) continue;
            SDL_RenderSetClipRect(renderer_, &part);
            Replay(from, from + 1);
        }
        SDL_RenderSetClipRect(renderer_, &clipped);
        SDL_RenderFlush(renderer_);
        for (int y = 0; y < inside.h; ++y) {
            std::memcpy(pixels + static_cast<std::ptrdiff_t>(output_->pitch) * (inside.y + y) +
                            static_cast<std::ptrdiff_t>(inside.x) * 4,
                        kept->pixels.data() + static_cast<std::size_t>(y) * inside.w, row);
        }
        kept->used = true;
        kept_ += end - from;
        return end;
    }
    ReplayToOutput(from, end, clipped);
    // Kept only once it has held still over two frames, as the composed run is: a run seen
    // once may never come back (a start's only frame draws a card's whole face, panels and
    // dialogs, megabytes of them), and one that does is kept the next time.
    const bool held = std::all_of(ages_.begin() + static_cast<std::ptrdiff_t>(from),
                                  ages_.begin() + static_cast<std::ptrdiff_t>(end),
                                  [](std::uint32_t age) { return age >= 2; });
    if (!held) return end;
    SDL_RenderFlush(renderer_);
    KeptPart part;
    part.key = key;
    part.rect = inside;
    part.used = true;
    part.pixels.resize(static_cast<std::size_t>(inside.w) * inside.h);
    for (int y = 0; y < inside.h; ++y) {
        std::memcpy(part.pixels.data() + static_cast<std::size_t>(y) * inside.w,
                    pixels + static_cast<std::ptrdiff_t>(output_->pitch) * (inside.y + y) +
                        static_cast<std::ptrdiff_t>(inside.x) * 4,
                    row);
    }
    keptParts_.push_back(std::move(part));
    return end;
}

void DrawList::ReplaySprites(const Op& op) {
    SDL_SetTextureBlendMode(op.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(op.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(op.texture, 255);
    const Sprite* sprites = sprites_.data() + op.firstSprite;
    if (!gpu_) {
        for (int i = 0; i < op.spriteCount; ++i) {
            const Sprite& s = sprites[i];
            SDL_SetTextureColorMod(op.texture, s.mod.r, s.mod.g, s.mod.b);
            SDL_SetTextureAlphaMod(op.texture, s.mod.a);
            SDL_RenderCopyF(renderer_, op.texture, nullptr, &s.dest);
        }
        return;
    }
    // Two triangles a sprite, all of them in one call: one draw for the whole effect.
    batch_.clear();
    batchIndices_.clear();
    for (int i = 0; i < op.spriteCount; ++i) {
        const Sprite& s = sprites[i];
        const float l = s.dest.x, t = s.dest.y, r = l + s.dest.w, b = t + s.dest.h;
        const int first = static_cast<int>(batch_.size());
        batch_.push_back({{l, t}, s.mod, {0.0f, 0.0f}});
        batch_.push_back({{r, t}, s.mod, {1.0f, 0.0f}});
        batch_.push_back({{r, b}, s.mod, {1.0f, 1.0f}});
        batch_.push_back({{l, b}, s.mod, {0.0f, 1.0f}});
        for (int k : {0, 1, 2, 0, 2, 3}) batchIndices_.push_back(first + k);
    }
    SDL_RenderGeometry(renderer_, op.texture, batch_.data(), static_cast<int>(batch_.size()),
                       batchIndices_.data(), static_cast<int>(batchIndices_.size()));
}

const SpriteImage* DrawList::SpriteAt(SDL_Texture* texture, int w, int h) {
    const auto key = std::make_tuple(texture, w, h);
    if (auto kept = spriteImages_.find(key); kept != spriteImages_.end()) return &kept->second;
    // Sizes of a growing or shrinking particle, a few dozen at most; never more than this.
    constexpr std::size_t kMostKept = 512;
    if (spriteImages_.size() >= kMostKept) spriteImages_.clear();
    Uint32 format = 0;
    int access = 0;
    int tw = 0;
    int th = 0;
    void* pixels = nullptr;
    int pitch = 0;
    SpriteImage image;
    if (SDL_QueryTexture(texture, &format, &access, &tw, &th) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING || !LayoutOf(format, image.layout) ||
        !image.layout.alpha || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        return nullptr;
    }
    SDL_UnlockTexture(texture);
    image.w = w;
    image.h = h;
    image.pixels.resize(static_cast<std::size_t>(w) * h);
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(pixels, tw, th, 32, pitch, format);
    SDL_Surface* sized =
        SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), w, h, 32, w * 4, format);
    bool made = source != nullptr && sized != nullptr;
    if (made && (w != tw || h != th)) {
        // As the renderer stretches a picture for a rectangle of another size: the whole
        // picture at once, into a surface of the rectangle's size.
        made = SDL_SoftStretchLinear(source, nullptr, sized, nullptr) == 0;
    } else if (made) {
        for (int y = 0; y < h; ++y) {
            std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * w,
                        static_cast<const Uint8*>(pixels) + static_cast<std::ptrdiff_t>(pitch) * y,
                        static_cast<std::size_t>(w) * 4);
        }
    }
    if (source != nullptr) SDL_FreeSurface(source);
    if (sized != nullptr) SDL_FreeSurface(sized);
    if (!made) return nullptr;
    image.FindSpans();
    return &spriteImages_.emplace(key, std::move(image)).first->second;
}

void DrawList::BlendSprites(const Op& op, const SDL_Rect& clip) {
    // The output's layout, looked up once for its format rather than every frame.
    if (output_->format->format != layoutFormat_) {
        layoutFormat_ = output_->format->format;
        layoutKnown_ = LayoutOf(layoutFormat_, outputLayout_);
    }
    const PixelLayout& layout = outputLayout_;
    const SDL_Rect bounds{0, 0, output_->w, output_->h};
    SDL_Rect clipped{};
    int tw = 0;
    int th = 0;
    if (!layoutKnown_ || SDL_MUSTLOCK(output_) ||
        SDL_QueryTexture(op.texture, nullptr, nullptr, &tw, &th) != 0) {
        ReplaySprites(op);
        return;
    }
    if (!SDL_IntersectRect(&clip, &bounds, &clipped)) return;
    // What the renderer was given before is drawn first.
    SDL_RenderFlush(renderer_);
    const SDL_FRect view{0.0f, 0.0f, static_cast<float>(output_->w),
                         static_cast<float>(output_->h)};
    std::vector<Placed>& placed = placed_;  // kept: no allocation a frame
    placed.clear();
    auto blend = [&] {
        if (placed.empty()) return;
        const int bands = std::clamp(clipped.h / kRowsPerBand, 1, BandPool::Bands());
        auto* pixels = static_cast<std::uint8_t*>(output_->pixels);
        pool_.Run(bands, [&](int b) {
            const int top = clipped.y + clipped.h * b / bands;
            const int bottom = clipped.y + clipped.h * (b + 1) / bands;
            for (const Placed& p : placed) {
                BlendSprite(*p.image, pixels, output_->pitch, layout, p.x, p.y, clipped, top,
                            bottom, p.mod);
            }
        });
        blended_ += placed.size();
        placed.clear();
    };
    const Sprite* sprites = sprites_.data() + op.firstSprite;
    for (int i = 0; i < op.spriteCount; ++i) {
        const Sprite& s = sprites[i];
        // The renderer leaves out a copy wholly off the output, and cuts the rest to
        // whole pixels.
        if (!SDL_HasIntersectionF(&s.dest, &view)) continue;
        const SDL_Rect at{static_cast<int>(s.dest.x), static_cast<int>(s.dest.y),
                          static_cast<int>(s.dest.w), static_cast<int>(s.dest.h)};
        if (at.w <= 0 || at.h <= 0) continue;
        const bool stretched = at.w != tw || at.h != th;
        const bool past =
            at.x < 0 || at.y < 0 || at.x + at.w > output_->w || at.y + at.h > output_->h;
        const bool within = at.x >= clipped.x && at.y >= clipped.y &&
                            at.x + at.w <= clipped.x + clipped.w &&
                            at.y + at.h <= clipped.y + clipped.h;
        // Unmodulated, the renderer blends by another rule; stretched and cut by the clip
        // alone, it stretches only the part that shows: both left to it.
        const bool plain = s.mod.r == 255 && s.mod.g == 255 && s.mod.b == 255 && s.mod.a == 255;
        const SpriteImage* image =
            plain || (stretched && !past && !within) ? nullptr : SpriteAt(op.texture, at.w, at.h);
        if (image != nullptr) {
            placed.push_back({image, at.x, at.y, s.mod});
            continue;
        }
        blend();
        SDL_SetTextureBlendMode(op.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(op.texture, s.mod.r, s.mod.g, s.mod.b);
        SDL_SetTextureAlphaMod(op.texture, s.mod.a);
        SDL_RenderCopyF(renderer_, op.texture, nullptr, &s.dest);
        SDL_RenderFlush(renderer_);
    }
    blend();
}

bool DrawList::Compose(std::size_t count, int width, int height, const SDL_Rect& clip) {
    if (composed_ == nullptr || composedWidth_ != width || composedHeight_ != height) {
        Forget();
        composed_ = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, width, height);
        if (composed_ == nullptr) return false;
        composedWidth_ = width;
        composedHeight_ = height;
    }
    composedOps_.clear();
    if (SDL_SetRenderTarget(renderer_, composed_) != 0) {
        Forget();
        return false;
    }
    // Everything as on the output: black, clipped, blended.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderSetClipRect(renderer_, &clip);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    Replay(0, count);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    for (std::size_t i = 0; i < count; ++i) composedOps_.push_back(ops_[i].hash);
    composedClip_ = clip;
    return true;
}

bool DrawList::Grow(std::size_t count, const SDL_Rect& clip) {
    // The texture already holds the run so far: the operations after it are drawn over it
    // as they would be over the same pixels on the output.
    if (SDL_SetRenderTarget(renderer_, composed_) != 0) {
        Forget();
        return false;
    }
    SDL_RenderSetClipRect(renderer_, &clip);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    Replay(composedOps_.size(), count);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    for (std::size_t i = composedOps_.size(); i < count; ++i) {
        composedOps_.push_back(ops_[i].hash);
    }
    return true;
}

void DrawList::Draw(const SDL_Rect& clip, std::uint64_t textures) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const bool composing = format_ != 0 && SDL_RenderTargetSupported(renderer_) == SDL_TRUE;

    // How many frames in a row each operation has been the same.
    ages_.resize(ops_.size(), 0);
    for (std::size_t i = 0; i < ops_.size(); ++i) {
        const bool same = i < last_.size() && ops_[i].hash == last_[i];
        ages_[i] = same ? std::min(ages_[i] + 1, kSettledFrames) : 1;
    }

    reused_ = 0;
    banded_ = 0;
    blended_ = 0;
    kept_ = 0;
    for (KeptPart& part : keptParts_) part.used = false;
    // A texture let go of may come back at the same address with other pixels.
    if (textures != spriteTextures_) {
        spriteImages_.clear();
        keptParts_.clear();
        spriteTextures_ = textures;
    }
    if (composing) {
        const bool holds = composed_ != nullptr && composedWidth_ == width &&
                           composedHeight_ == height && composedTextures_ == textures &&
                           SameRect(composedClip_, clip) && composedOps_.size() <= ops_.size() &&
                           std::equal(composedOps_.begin(), composedOps_.end(), ops_.begin(),
                                      [](std::uint64_t h, const Op& op) { return h == op.hash; });
        // What held still over two frames is likely to hold still a while longer; while
        // the composed run holds, only what has held still for longer is added to it.
        std::size_t still = 0;
        while (still < ops_.size() && still < ages_.size() && ages_[still] >= 2) ++still;
        std::size_t settled = 0;
        while (settled < still && ages_[settled] >= kSettledFrames) ++settled;
        // What covers much (a dimmer over the whole screen) is taken in at once: drawing
        // it every frame costs more than composing anew would if it moved after all.
        double covered = 0.0;
        for (std::size_t i = settled; i < still; ++i) {
            covered += ops_[i].area;
            if (covered < 0.5 * static_cast<double>(width) * height) continue;
            settled = i + 1;
            covered = 0.0;
        }
        // A few more operations are worth composing again for when they cover much: a
        // dimmer over the whole screen costs more than the copy of it.
        double gained = 0.0;
        for (std::size_t i = composedOps_.size(); i < settled; ++i) gained += ops_[i].area;
        const bool worth = settled >= composedOps_.size() + kFewestComposed ||
                           gained >= 0.5 * static_cast<double>(width) * height;
        if (holds && (settled <= composedOps_.size() || !worth)) {
            reused_ = composedOps_.size();
        } else if (holds && Grow(settled, clip)) {
            reused_ = settled;
        } else if (!holds && still >= kFewestComposed && Compose(still, width, height, clip)) {
            composedTextures_ = textures;
            reused_ = still;
        } else {
            Forget();
        }
    }

    SDL_RenderSetClipRect(renderer_, nullptr);
    if (reused_ > 0) {
        // The composed texture covers the whole output: no clearing under it.
        SDL_SetTextureBlendMode(composed_, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(composed_, 255, 255, 255);
        SDL_SetTextureAlphaMod(composed_, 255);
        SDL_RenderCopy(renderer_, composed_, nullptr, nullptr);
    } else {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_RenderSetClipRect(renderer_, &clip);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    Replay(reused_, ops_.size(), true, &clip);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // What this frame did not draw again is of no more use.
    keptParts_.erase(std::remove_if(keptParts_.begin(), keptParts_.end(),
                                    [](const KeptPart& part) { return !part.used; }),
                     keptParts_.end());

    last_.clear();
    for (const Op& op : ops_) last_.push_back(op.hash);
}

SDL_Texture* ReadableTextureOf(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (SDL_BYTESPERPIXEL(surface->format->format) != 4 || SDL_MUSTLOCK(surface)) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer, surface->format->format,
                                             SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
    void* pixels = nullptr;
    int pitch = 0;
    if (texture == nullptr || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        if (texture != nullptr) SDL_DestroyTexture(texture);
        return nullptr;
    }
    const std::size_t row = static_cast<std::size_t>(surface->w) * 4;
    for (int y = 0; y < surface->h; ++y) {
        std::memcpy(static_cast<Uint8*>(pixels) + static_cast<std::ptrdiff_t>(pitch) * y,
                    static_cast<const Uint8*>(surface->pixels) +
                        static_cast<std::ptrdiff_t>(surface->pitch) * y,
                    row);
    }
    SDL_UnlockTexture(texture);
    return texture;
}

}  // namespace hope
