/*
 * Stores a picture and colour, marking the scene as changed only when a value differs.
 */
#include "platform/SpriteView.h"

namespace hope {

void SpriteView::SetPicture(const Picture& picture) {
    if (picture == picture_) return;
    picture_ = picture;
    Touch();
}

void SpriteView::SetColour(Colour colour) {
    if (colour == colour_) return;
    colour_ = colour;
    Touch();
}

}  // namespace hope
