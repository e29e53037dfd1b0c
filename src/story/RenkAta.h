#pragma once

#include <vector>

#include "platform/Colour.h"
#include "platform/Picture.h"
#include "platform/SceneComponent.h"

namespace hope {

// The look of a card's person: a man or a woman, and a picture and a colour for each
// layer (the object's direct children tagged Skin, Hair, Eyes, Body, Clothes, Beard).
class RenkAta : public SceneComponent {
  public:
    std::vector<Colour> Haircolor;
    std::vector<Colour> skinRenk;
    std::vector<Colour> EyesRenk;
    std::vector<Colour> BodyRenk;
    std::vector<Colour> ClothesRenk;
    std::vector<Picture> HairSprite;
    std::vector<Picture> SkinSprite;
    std::vector<Picture> EyesSprite;
    std::vector<Picture> BodySprite;
    std::vector<Picture> ClothesSprite;
    std::vector<Picture> BeardSprite;
    std::vector<Colour> HaircolorW;
    std::vector<Colour> ClothesRenkW;
    std::vector<Picture> HairSpriteW;
    std::vector<Picture> ClothesSpriteW;

    void Start() override { RenkleriAyarla(); }
    void RenkleriAyarla();
};

}  // namespace hope
