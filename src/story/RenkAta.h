#pragma once

#include "platform/Colour.h"
#include "platform/Picture.h"
#include "platform/SceneComponent.h"
#include "platform/SharedList.h"

namespace hope {

// The look of a card's person: a man or a woman, and a picture and a colour for each
// layer (the object's direct children tagged Skin, Hair, Eyes, Body, Clothes, Beard).
class RenkAta final : public SceneComponent {
  public:
    SharedList<Colour> Haircolor;
    SharedList<Colour> skinRenk;
    SharedList<Colour> EyesRenk;
    SharedList<Colour> BodyRenk;
    SharedList<Colour> ClothesRenk;
    SharedList<Picture> HairSprite;
    SharedList<Picture> SkinSprite;
    SharedList<Picture> EyesSprite;
    SharedList<Picture> BodySprite;
    SharedList<Picture> ClothesSprite;
    SharedList<Picture> BeardSprite;
    SharedList<Colour> HaircolorW;
    SharedList<Colour> ClothesRenkW;
    SharedList<Picture> HairSpriteW;
    SharedList<Picture> ClothesSpriteW;

    void Start() override { RenkleriAyarla(); }
    void RenkleriAyarla();
};

}  // namespace hope
