#pragma once

#include <functional>
#include <string>
#include <vector>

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

    // A person put back as the save kept them keeps that look: a new draw here would change
    // the face the player was looking at when the game closed.
    void Start() override {
        if (!putBack_) RenkleriAyarla();
    }
    void RenkleriAyarla();
    // Told of every new look, once it is on the layers.
    std::function<void(const RenkAta&)> lookListener;

    bool HasLook() const { return variant_ >= 0; }
    // The look last given, as the save keeps it: what each list was drawn at, as numbers.
    // Empty before the first look.
    std::string Look() const;
    // Puts a look kept by Look() back on the layers. False, and nothing changed, when it
    // no longer fits the layers or the lists (the content changed since).
    bool ShowLook(const std::string& saved);

  private:
    // What one layer was given: an index into its colour list and into its picture list,
    // -1 for a layer left alone.
    struct Drawn {
        int colour = -1;
        int picture = -1;
    };
    // The lists a layer of this tag draws from in this variant; false for a tag left alone.
    bool ListsOf(const std::string& tag, bool woman, const SharedList<Colour>*& colours,
                 const SharedList<Picture>*& pictures) const;

    bool putBack_ = false;
    int variant_ = -1;  // 0 a man, 1 a woman; -1 before the first look
    int hair_ = -1;
    std::vector<Drawn> layers_;  // one per direct child, in child order
};

}  // namespace hope
