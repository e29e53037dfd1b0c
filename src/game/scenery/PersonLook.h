#pragma once

#include <vector>

#include "platform/Colour.h"
#include "platform/Picture.h"
#include "platform/SharedList.h"

namespace hope {

class RenkAta;
struct PeopleLook;

// The lists a card's person is drawn from: the pictures under art/people and the colours
// that suit them.
struct PersonLook {
    // Shared with every person drawn from them.
    SharedList<Colour> hair, skin, eyes, body, clothes, hairW, clothesW;
    SharedList<Picture> hairPictures, skinPictures, eyesPictures, bodyPictures, clothesPictures,
        beardPictures, hairPicturesW, clothesPicturesW;

    // Men and women of every kind: for a scene built without the people's content.
    static PersonLook Default();
    // One person of the content: both variants draw from the same lists, so the draw between
    // them cannot turn a boy into a woman, and a character with one entry per list looks the
    // same every time.
    static PersonLook Of(const PeopleLook& people);
    void Apply(RenkAta& look) const;
};

}  // namespace hope
