#pragma once

#include <vector>

#include "platform/Colour.h"
#include "platform/Picture.h"

namespace hope {

class RenkAta;

// The lists a card's person is drawn from: the pictures under art/people and the
// colours that suit them. Every card shares them.
struct PersonLook {
    std::vector<Colour> hair, skin, eyes, body, clothes, hairW, clothesW;
    std::vector<Picture> hairPictures, skinPictures, eyesPictures, bodyPictures, clothesPictures,
        beardPictures, hairPicturesW, clothesPicturesW;

    static PersonLook Default();
    void Apply(RenkAta& look) const;
};

}  // namespace hope
