#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/CardContent.h"
#include "content/ContentErrors.h"
#include "content/ContentPlace.h"
#include "content/Leaving.h"
#include "platform/Colour.h"

namespace YAML {
class Node;
}

namespace hope {

// One layer of a person: the pictures it may show (under art/people/) and the colours it may
// be tinted with. The beard has no colours: it takes the hair's.
struct LayerLook {
    std::vector<std::string> pictures;
    std::vector<Colour> colours;
};

struct PeopleLook {
    LayerLook skin, eyes, body, hair, beard, clothes;
};

// A named character: one picture and one colour per layer, so the same face every time.
struct Character {
    std::string id;
    LocalText name;
    Sex sex = Sex::Male;
    Age age = Age::Adult;
    PeopleLook look;
};

// The nameless speakers of one sex and age, drawn at random from these lists.
struct Crowd {
    Sex sex = Sex::Male;
    Age age = Age::Adult;
    PeopleLook look;
};

struct PeopleContent {
    std::vector<Character> characters;
    std::vector<Crowd> crowds;
    std::vector<Leaving> leaves;

    // Whether the person is still in the colony on this day of this path.
    bool Present(const std::string& who, int path, int day) const;

    const Character* Find(const std::string& id) const;
    // The character whose name, in either language, is this text; null when none is.
    const Character* Named(const std::string& name) const;
    const Crowd* CrowdOf(Sex sex, Age age) const;
    // The look a card's person is drawn from; null when the person is not declared.
    const PeopleLook* LookOf(const CardPerson& person) const;
};

// The folder under art/people/ that holds the pictures of people of this sex and age.
std::string PeopleFolder(Sex sex, Age age);
// The bare face that women, children and the clean-shaven wear in the beard layer.
inline constexpr const char* kNoBeard = "none.svg";

// Loads people.yaml from the content dir: every picture must exist under art/people/ in the
// folder of its person's sex and age, and every crowd of sex and age must be there.
void LoadPeopleContent(const std::filesystem::path& dir, ContentErrors& errors, PeopleContent& out);
void LoadPeople(const YAML::Node& root, const std::string& file,
                const std::filesystem::path& artDir, ContentErrors& errors, PeopleContent& out);

// Every card's person must be a declared character; reported at the card in cardsFile.
void CheckCardPeople(const CardDeckContent& deck, const PeopleContent& people,
                     const std::string& cardsFile, ContentErrors& errors);

}  // namespace hope
