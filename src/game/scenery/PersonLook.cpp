/*
 * Fills the lists of pictures and colours that a RenkAta draws a person from. Default builds them
 * from fixed colours and the numbered files of the men and women folders, Of builds them from one
 * person's content, and Apply copies the result into the RenkAta. Default keeps separate hair and
 * clothes for the two variants, while Of gives both the same.
 */
#include "game/scenery/PersonLook.h"

#include <string>
#include <utility>
#include <vector>

#include "content/PeopleContent.h"
#include "game/scenery/RenkAta.h"

namespace hope {

namespace {

// Names exactly three files, numbered from 0: "men" and "hair" give art/people/men/hair_0.svg to
// hair_2.svg. A fourth file in a folder is not picked up unless the count here grows.
std::vector<Picture> Pictures(const std::string& folder, const std::string& layer) {
    std::vector<Picture> out;
    for (int i = 0; i < 3; ++i) {
        out.push_back({"art/people/" + folder + "/" + layer + "_" + std::to_string(i) + ".svg"});
    }
    return out;
}

Colour Hex(const char* text) {
    Colour c;
    Colour::FromHex(text, c);
    return c;
}

std::vector<Colour> Hexes(std::initializer_list<const char*> texts) {
    std::vector<Colour> out;
    for (const char* t : texts) out.push_back(Hex(t));
    return out;
}

}  // namespace

PersonLook PersonLook::Default() {
    PersonLook l;
    l.hair = Hexes({"#2b2220", "#4a3324", "#6e4a2f", "#8c5a3c", "#a8a39d", "#c9a46a"});
    l.hairW = l.hair;
    // Face and neck are tinted apart, so the tones stay close enough to sit together.
    l.skin = Hexes({"#f1c9a5", "#e4b48f", "#d29f7c", "#c08a66"});
    l.body = Hexes({"#e2b28e", "#d6a582"});
    l.eyes = Hexes({"#e6ddd4", "#dfe6ef", "#e2e8dc", "#ece2d6"});
    l.clothes = Hexes({"#6b5a48", "#3f4f66", "#4d5e45", "#7a4a42", "#5c5c62"});
    l.clothesW = Hexes({"#7a4a5a", "#4a5f73", "#6d5f3f", "#5b4a6e", "#8a6a52"});
    l.hairPictures = Pictures("men", "hair");
    // Skin and eyes have one list for both variants, so the women's pictures join the men's: four
    // skins, and below six eyes.
    std::vector<Picture> skin = Pictures("men", "skin");
    skin.push_back({"art/people/women/skin_0.svg"});
    l.skinPictures = std::move(skin);
    std::vector<Picture> eyes = Pictures("men", "eyes");
    for (const auto& p : Pictures("women", "eyes")) eyes.push_back(p);
    l.eyesPictures = std::move(eyes);
    l.bodyPictures = Pictures("men", "body");
    l.clothesPictures = Pictures("men", "clothes");
    // The first beard is the bare face: women always get it.
    std::vector<Picture> beards = {{"art/people/none.svg"}};
    // Added after the bare face, which has to stay at index 0.
    for (const auto& p : Pictures("men", "beard")) beards.push_back(p);
    l.beardPictures = std::move(beards);
    l.hairPicturesW = Pictures("women", "hair");
    l.clothesPicturesW = Pictures("women", "clothes");
    return l;
}

PersonLook PersonLook::Of(const PeopleLook& people) {
    const auto pictures = [](const LayerLook& layer) {
        std::vector<Picture> out;
        // Content names are relative to art/people and bring their own file ending, as nothing is
        // added after them.
        for (const std::string& name : layer.pictures) out.push_back({"art/people/" + name});
        return out;
    };
    PersonLook l;
    l.hair = l.hairW = people.hair.colours;
    l.skin = people.skin.colours;
    l.eyes = people.eyes.colours;
    l.body = people.body.colours;
    l.clothes = l.clothesW = people.clothes.colours;
    l.hairPictures = l.hairPicturesW = pictures(people.hair);
    l.skinPictures = pictures(people.skin);
    l.eyesPictures = pictures(people.eyes);
    l.bodyPictures = pictures(people.body);
    l.clothesPictures = l.clothesPicturesW = pictures(people.clothes);
    // Taken as the content gives it: no bare face is put in front, as Default does.
    l.beardPictures = pictures(people.beard);
    return l;
}

// Replaces all fifteen lists, so nothing of an earlier look is mixed in. A list added to
// PersonLook has to be copied here too, or it never reaches the person.
void PersonLook::Apply(RenkAta& look) const {
    look.Haircolor = hair;
    look.skinRenk = skin;
    look.EyesRenk = eyes;
    look.BodyRenk = body;
    look.ClothesRenk = clothes;
    look.HairSprite = hairPictures;
    look.SkinSprite = skinPictures;
    look.EyesSprite = eyesPictures;
    look.BodySprite = bodyPictures;
    look.ClothesSprite = clothesPictures;
    look.BeardSprite = beardPictures;
    look.HaircolorW = hairW;
    look.ClothesRenkW = clothesW;
    look.HairSpriteW = hairPicturesW;
    look.ClothesSpriteW = clothesPicturesW;
}

}  // namespace hope
