#include "platform/SpriteView.h"

namespace hope {

void SpriteView::SetPicture(Picture picture) {
    if (picture == picture_) return;
    picture_ = std::move(picture);
    Touch();
}

void SpriteView::SetColour(Colour colour) {
    if (colour == colour_) return;
    colour_ = colour;
    Touch();
}

}  // namespace hope
