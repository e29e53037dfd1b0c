/*
 * Stores what an image shows and calls Touch() after a change; an equal picture or colour returns
 * early without it.
 */
#include "platform/ImageView.h"

namespace hope {

void ImageView::SetPicture(const Picture& picture) {
    if (picture == picture_) return;
    picture_ = picture;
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
