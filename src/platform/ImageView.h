#pragma once

#include "platform/Colour.h"
#include "platform/Picture.h"
#include "platform/SceneComponent.h"

namespace hope {

// A picture on screen, filling its object's rectangle, multiplied by its colour.
class ImageView final : public CopyableComponent<ImageView> {
  public:
    ImageView() = default;
    explicit ImageView(Picture picture, Colour colour = Colour::White())
        : picture_(std::move(picture)), colour_(colour) {}

    const Picture& GetPicture() const { return picture_; }
    void SetPicture(const Picture& picture);
    const Colour& GetColour() const { return colour_; }
    void SetColour(Colour colour);
    // Keep the picture's proportions inside the rectangle instead of stretching it.
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve);

  private:
    Picture picture_;
    Colour colour_ = Colour::White();
    bool preserveAspect_ = false;
};

}  // namespace hope
