#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "content/ContentErrors.h"
#include "content/ContentPlace.h"

namespace YAML {
class Node;
}

namespace hope {

// A text the player reads, in both languages.
struct LocalText {
    std::string turkish, english;
};

// What an option does, as written in the file. The game applies the rules on top: stock
// effects count double after day 30, hope and the balance always move twice this much.
struct CardEffects {
    float iron = 0, water = 0, oil = 0, food = 0, hope = 0, richAndPoor = 0, adults = 0,
          children = 0;
};

struct CardOption {
    LocalText text;
    CardEffects effects;
    // What the colony remembers of this choice: flags it sets and clears, and a card that
    // comes back to it some days later.
    std::vector<NamedAt> sets, clears;
    FollowUp followUp;
};

// The four stores in the order of the ledger: iron, water, oil, food.
inline constexpr const char* kStoreNames[4] = {"iron", "water", "oil", "food"};
inline constexpr int kNoLastDay = std::numeric_limits<int>::max();
inline constexpr float kNoLimit = std::numeric_limits<float>::infinity();

// What must hold for a card to be drawn; what is not given always holds.
struct CardConditions {
    int firstDay = 0, lastDay = kNoLastDay;  // the day counter, both inclusive
    std::vector<int> paths;                  // the story path is one of these; empty: any
    std::vector<NamedAt> flags, notFlags;    // each set; each not set
    std::string building;                    // harbour or university stands; empty: either
    std::string law;                         // childLabour or extraWork in force; empty: either
    int rich = -1;                           // 1 the rich have come, 0 not yet, -1 either
    std::vector<NamedAt> present;            // these people are still in the colony
    float stockAtLeast[4] = {-kNoLimit, -kNoLimit, -kNoLimit, -kNoLimit};
    float stockAtMost[4] = {kNoLimit, kNoLimit, kNoLimit, kNoLimit};
    float hopeAtLeast = -kNoLimit, hopeAtMost = kNoLimit;
    bool given = false;  // the card has a `when` at all
    ContentPlace place;  // of the `when`
};

// Who brings the request: a named character of people.yaml, drawn the same every time, or a
// nameless speaker drawn at random from the people of that sex and age.
enum class Sex { Male, Female };
enum class Age { Child, Adult, Old };
struct CardPerson {
    std::string character;  // empty for a nameless speaker
    Sex sex = Sex::Male;    // of the nameless speaker; a character's own is in people.yaml
    Age age = Age::Adult;
    int line = 0, column = 0;  // where the card names the person, for the errors about it
};

struct CardContent {
    std::string id;
    std::string group;  // base, rich, childLabour or extraWork
    std::string tag;    // the scene's event, or empty for a plain day
    LocalText speaker;
    LocalText request;
    CardOption options[2];
    CardPerson person;
    CardConditions when;
    bool once = false;          // shown at most once in a game
    bool followUpOnly = false;  // dealt only as an option's follow-up, never from the pile
    ContentPlace place;         // of the id
};

struct CardDeckContent {
    std::vector<CardContent> base, rich, childLabour, extraWork;
    // The closing sentences, how the leader died; sentence i of the Turkish list is
    // sentence i of the English one.
    std::vector<std::string> settlersTr, settlersEn, financiersTr, financiersEn, hopeTr, hopeEn;
    LocalText notEnough;
    // The flags the card files declare, each at the place of its declaration.
    std::vector<NamedAt> flags;
};

// Where a card file puts the cards of its groups, and what the files of the deck hold
// together: the groups' sizes are judged on the whole deck, ids across every file.
struct CardFilesState {
    std::map<std::string, ContentPlace> ids;
    std::map<std::string, ContentPlace> groupKeys;  // the first file's key of each group
};

// What the card screen can hold, in characters (not bytes: Turkish letters take two).
inline constexpr std::size_t kMaxRequestLength = 240;
inline constexpr std::size_t kMaxOptionTextLength = 40;
// The most an option may move any one value, either way: far past any card's, and where
// sums of a long game still stay exact in a float.
inline constexpr float kMaxCardEffect = 1000;

// The most one store can hold before day 10: the 100 a new game starts with and the first
// payday with all 80 hands on its line. No option may take more, or it could not be paid in
// the first days whatever the player did.
inline constexpr float kMostStockBeforeDayTen = 100 + 80;

// The groups of the deck and the fewest cards each must have, so that a week of days does
// not show the same faces over and over.
struct CardGroupRule {
    const char* name;
    std::size_t minimum;
};
inline constexpr CardGroupRule kCardGroups[] = {
    {"base", 24}, {"rich", 6}, {"childLabour", 4}, {"extraWork", 4}};

// The words the content files use for them: male, female; child, adult, old.
const char* SexName(Sex sex);
const char* AgeName(Age age);
bool ParseSex(const std::string& text, Sex& out);
bool ParseAge(const std::string& text, Age& out);

// The tags a card may carry: each names an event the card scene knows how to show.
const std::vector<std::string>& CardTags();

// The number of characters in a UTF-8 text.
std::size_t Utf8Length(const std::string& text);

// Loads cards.yaml, then every cards/*.yaml in the order of their names, and endings.yaml
// from the content dir. Every fault is reported into errors and loading keeps going, so one
// run shows them all.
void LoadCardDeckContent(const std::filesystem::path& dir, ContentErrors& errors,
                         CardDeckContent& out);

// The files of cards/ beside cards.yaml, in the order they are read.
std::vector<std::filesystem::path> MoreCardFiles(const std::filesystem::path& dir);

// The two halves of the above, on files already read; file is the name shown in errors.
void LoadCards(const YAML::Node& root, const std::string& file, ContentErrors& errors,
               CardDeckContent& out);
// One more card file on top of those already read: its groups are optional, and the groups'
// minimums are left to CheckCardGroupSizes once every file is in.
void LoadMoreCards(const YAML::Node& root, const std::string& file, ContentErrors& errors,
                   CardFilesState& state, CardDeckContent& out);
void CheckCardGroupSizes(const CardDeckContent& deck, const CardFilesState& state,
                         ContentErrors& errors);
void LoadEndings(const YAML::Node& root, const std::string& file, ContentErrors& errors,
                 CardDeckContent& out);

}  // namespace hope
