/*
 * Draws a random look for a person, puts it on the owner's direct children as pictures and
 * colours, and turns it into text and back. A draw and a restore both find a layer's lists through
 * ListsOf and walk the children in the same order. What was given is kept as indices in variant_,
 * hair_ and layers_, which Look() writes out and ShowLook() fills again. A saved text therefore
 * means the same look only while the children and the list entries keep their order.
 */
#include "game/scenery/RenkAta.h"

#include <charconv>

#include "platform/ImageView.h"
#include "platform/Log.h"
#include "platform/RandomSource.h"
#include "platform/SceneObject.h"

namespace hope {

namespace {

template <typename T>
int PickIndex(RandomSource& random, const SharedList<T>& list) {
    // The upper end must be exclusive: a list of 3 has to give 0 to 2. The list must not be empty,
    // since the caller indexes it with the result.
    return random.Range(0, static_cast<int>(list.size()));
}

template <typename T>
bool Fits(int index, const SharedList<T>& list) {
    // Refuses -1 as well, the mark of a layer left alone, so a layer that is drawn needs two real
    // indices.
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

// The numbers of a kept look, or false when the text is not a row of whole numbers.
bool ReadNumbers(const std::string& text, std::vector<int>& out) {
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    while (at != end) {
        if (*at == ' ') {
            ++at;
            continue;
        }
        int value = 0;
        const auto [next, ec] = std::from_chars(at, end, value);
        // A number must end at a space or at the end of the text, so "12x" is refused, as is a
        // value too large for an int.
        if (ec != std::errc() || (next != end && *next != ' ')) return false;
        out.push_back(value);
        at = next;
    }
    // An empty text also gets here, with no numbers; the count check in ShowLook turns it away.
    return true;
}

}  // namespace

// Sets the two pointers only when it returns true, so they must not be followed after false.
bool RenkAta::ListsOf(const std::string& tag, bool woman, const SharedList<Colour>*& colours,
                      const SharedList<Picture>*& pictures) const {
    if (tag == "Skin") {
        colours = &skinRenk;
        pictures = &SkinSprite;
    } else if (tag == "Hair") {
        colours = &Haircolor;
        pictures = woman ? &HairSpriteW : &HairSprite;
    } else if (tag == "Beard") {
        colours = &Haircolor;
        pictures = &BeardSprite;
    } else if (tag == "Eyes") {
        colours = &EyesRenk;
        pictures = &EyesSprite;
    } else if (tag == "Body") {
        colours = &BodyRenk;
        pictures = &BodySprite;
    } else if (tag == "Clothes") {
        colours = woman ? &ClothesRenkW : &ClothesRenk;
        pictures = woman ? &ClothesSpriteW : &ClothesSprite;
    } else {
        return false;
    }
    return true;
}

void RenkAta::RenkleriAyarla() {
    RandomSource& random = services().random;
    const bool woman = random.Range(0, 2) == 1;
    // Drawn once before the loop, so hair and beard match whichever child comes first.
    const int hair = PickIndex(random, Haircolor);
    variant_ = woman ? 1 : 0;
    hair_ = hair;
    layers_.assign(owner().Children().size(), Drawn{});
    std::size_t at = 0;
    for (const auto& child : owner().Children()) {
        // Steps on before any skip, so layers_ stays in line with the children and a skipped one
        // keeps its -1 pair.
        Drawn& drawn = layers_[at++];
        ImageView* image = child->GetComponent<ImageView>();
        if (image == nullptr) {
            services().log.Warning("Image component bulunamadı: " + child->Name());
            continue;
        }
        const std::string& tag = child->Tag();
        const SharedList<Colour>* colours = nullptr;
        const SharedList<Picture>* pictures = nullptr;
        if (!ListsOf(tag, woman, colours, pictures)) continue;
        // Hair and beard share the hair colour; a woman's beard is the first, the bare face.
        const bool hairColoured = tag == "Hair" || tag == "Beard";
        drawn.colour = hairColoured ? hair : PickIndex(random, *colours);
        drawn.picture = tag == "Beard" && woman ? 0 : PickIndex(random, *pictures);
        image->SetPicture((*pictures)[static_cast<std::size_t>(drawn.picture)]);
        image->SetColour((*colours)[static_cast<std::size_t>(drawn.colour)]);
    }
    // Called last, when Look() already gives the whole new look.
    if (lookListener) lookListener(*this);
}

// Writes variant, hair, then colour and picture per child: a woman with hair colour 3, one hair
// layer at picture 0 and one untouched layer give "1 3 3 0 -1 -1".
std::string RenkAta::Look() const {
    if (!HasLook()) return {};
    // Written at every draw: the numbers go into one buffer, and the text is made once.
    std::vector<char> buffer((2 + 2 * layers_.size()) * 12);
    // Twelve characters a number are enough: the longest int takes 11 with its sign, plus one
    // space.
    char* at = buffer.data();
    char* const end = buffer.data() + buffer.size();
    const auto put = [&](int value) {
        if (at != buffer.data()) *at++ = ' ';
        at = std::to_chars(at, end, value).ptr;
    };
    put(variant_);
    put(hair_);
    for (const Drawn& drawn : layers_) {
        put(drawn.colour);
        put(drawn.picture);
    }
    return std::string(buffer.data(), at);
}

bool RenkAta::ShowLook(const std::string& saved) {
    std::vector<int> numbers;
    const auto& children = owner().Children();
    if (!ReadNumbers(saved, numbers) || numbers.size() != 2 + 2 * children.size()) return false;
    const int variant = numbers[0];
    const int hair = numbers[1];
    if ((variant != 0 && variant != 1) || !Fits(hair, Haircolor)) return false;
    const bool woman = variant == 1;
    std::vector<Drawn> layers(children.size());
    // Every layer is checked before any is changed: a look that no longer fits is not half
    // put on.
    for (std::size_t i = 0; i < children.size(); ++i) {
        Drawn& drawn = layers[i];
        // Two numbers lead the text, so child 2 reads numbers 6 and 7.
        drawn = {numbers[2 + 2 * i], numbers[3 + 2 * i]};
        const SceneObject& child = *children[i];
        const SharedList<Colour>* colours = nullptr;
        const SharedList<Picture>* pictures = nullptr;
        const bool drawnFor = child.GetComponent<ImageView>() != nullptr &&
                              ListsOf(child.Tag(), woman, colours, pictures);
        if (!drawnFor) {
            // Numbers other than -1 here mean the layer was drawn when saved but cannot be now.
            if (drawn.colour != -1 || drawn.picture != -1) return false;
            continue;
        }
        const bool hairColoured = child.Tag() == "Hair" || child.Tag() == "Beard";
        // Holds the save to the rules of a draw: one colour for hair and beard, picture 0 for a
        // woman's beard.
        if (!Fits(drawn.colour, *colours) || !Fits(drawn.picture, *pictures) ||
            (hairColoured && drawn.colour != hair) ||
            (child.Tag() == "Beard" && woman && drawn.picture != 0))
            return false;
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        // The first pass proved that each layer with a picture index has its image and lists, so
        // neither is tested again below.
        if (layers[i].picture < 0) continue;
        const SceneObject& child = *children[i];
        const SharedList<Colour>* colours = nullptr;
        const SharedList<Picture>* pictures = nullptr;
        ListsOf(child.Tag(), woman, colours, pictures);
        ImageView& image = *child.GetComponent<ImageView>();
        image.SetPicture((*pictures)[static_cast<std::size_t>(layers[i].picture)]);
        image.SetColour((*colours)[static_cast<std::size_t>(layers[i].colour)]);
    }
    variant_ = variant;
    hair_ = hair;
    layers_ = std::move(layers);
    // Start() reads this, so a look must be put back before Start() runs or a draw replaces it.
    putBack_ = true;
    return true;
}

}  // namespace hope
