#include "backend/sdl/DrawList.h"

#include <algorithm>

#include "platform/CacheFiles.h"

namespace hope {

namespace {

// Fewer operations than this are cheaper to draw than the copy that would replace them.
constexpr std::size_t kFewestComposed = 4;
// Frames an operation must have held still before the composed run is drawn again to take
// it in: a text revealed a letter every few frames would otherwise have everything under
// it composed afresh at each letter, a whole frame's drawing and a copy on top.
constexpr std::uint32_t kSettledFrames = 8;

template <class T>
std::uint64_t HashOf(const T& value, std::uint64_t seed) {
    return HashBytes({reinterpret_cast<const char*>(&value), sizeof value}, seed);
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

DrawList::DrawList(SDL_Renderer* renderer) : renderer_(renderer) {}

DrawList::~DrawList() {
    Forget();
}

void DrawList::Forget() {
    if (composed_ != nullptr) SDL_DestroyTexture(composed_);
    composed_ = nullptr;
    composedOps_.clear();
}

void DrawList::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dest,
                    double angle, const SDL_Colour& mod, bool opaque) {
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
    }
    ops_.push_back(op);
}

void DrawList::Replay(std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        const Op& op = ops_[i];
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
    Replay(reused_, ops_.size());
    SDL_RenderSetClipRect(renderer_, nullptr);

    last_.clear();
    for (const Op& op : ops_) last_.push_back(op.hash);
}

}  // namespace hope
