#include "platform/ImageView.h"

namespace hope {

void ImageView::SetPicture(Picture picture) {
    if (picture == picture_) return;
    picture_ = std::move(picture);
    Touch();
}

void ImageView::SetColour(Colour colour) {
    if (colour == colour_) return;
    colour_ = colour;
    Touch();
}

void ImageView::SetPreserveAspect(bool preserve) {
    preserveAspect_ = preserve;
    Touch();
}

}  // namespace hope
