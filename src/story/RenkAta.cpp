/*
 * Gives a card's person a random look by drawing a picture and a colour for each tagged child
 * layer. The sex and the hair colour are drawn once before the loop because several layers depend
 * on them. Calling it again draws a whole new look.
 */
#include "story/RenkAta.h"

#include "platform/ImageView.h"
#include "platform/Log.h"
#include "platform/RandomSource.h"
#include "platform/SceneObject.h"

namespace hope {

namespace {

// The list must not be empty, since an index is drawn and used without a check.
template <typename T>
const T& Pick(RandomSource& random, const SharedList<T>& list) {
    return list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))];
}

}  // namespace

void RenkAta::RenkleriAyarla() {
    RandomSource& random = services().random;
    const bool woman = random.Range(0, 2) == 1;
    // Drawn once, so that hair and beard match.
    const Colour hair = Pick(random, Haircolor);
    for (const auto& child : owner().Children()) {
        ImageView* image = child->GetComponent<ImageView>();
        if (image == nullptr) {
            services().log.Warning("Image component bulunamadı: " + child->Name());
            continue;
        }
        const std::string& tag = child->Tag();
        const Picture* picture = nullptr;
        Colour colour;
        if (tag == "Skin") {
            colour = Pick(random, skinRenk);
            picture = &Pick(random, SkinSprite);
        } else if (tag == "Hair") {
            colour = hair;
            picture = &Pick(random, woman ? HairSpriteW : HairSprite);
        } else if (tag == "Beard") {
            colour = hair;
            // A woman gets the first beard picture without a draw; a man may draw any of them.
            picture = woman ? &BeardSprite.front() : &Pick(random, BeardSprite);
        } else if (tag == "Eyes") {
            colour = Pick(random, EyesRenk);
            picture = &Pick(random, EyesSprite);
        } else if (tag == "Body") {
            colour = Pick(random, BodyRenk);
            picture = &Pick(random, BodySprite);
        } else if (tag == "Clothes") {
            colour = Pick(random, woman ? ClothesRenkW : ClothesRenk);
            picture = &Pick(random, woman ? ClothesSpriteW : ClothesSprite);
        } else {
            // Other tags leave the child untouched, so picture is always set when it is used
            // below.
            continue;
        }
        image->SetPicture(*picture);
        image->SetColour(colour);
    }
}

}  // namespace hope
