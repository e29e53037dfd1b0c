#pragma once

#include "platform/Colour.h"
#include "platform/Picture.h"
#include "platform/SceneComponent.h"

namespace hope {

// A picture placed in the world (sky, houses, effects) rather than on the interface;
// drawn the same way, turned by its object's rotation.
class SpriteView final : public CopyableComponent<SpriteView> {
  public:
    SpriteView() = default;
    explicit SpriteView(Picture picture, Colour colour = Colour::White())
        : picture_(std::move(picture)), colour_(colour) {}

    const Picture& GetPicture() const { return picture_; }
    void SetPicture(const Picture& picture);
    const Colour& GetColour() const { return colour_; }
    void SetColour(Colour colour);

  private:
    Picture picture_;
    Colour colour_ = Colour::White();
};

}  // namespace hope
