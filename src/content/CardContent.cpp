/*
 * Reads the cards and the closing sentences from YAML into a CardDeckContent, gathering faults in
 * ContentErrors instead of stopping at the first. LoadCardDeckContent drives the whole:
 * cards.yaml, the further card files in sorted order, the group sizes over all of them, then
 * endings.yaml. Within a card file the work goes down from LoadCardFile through LoadCard and
 * LoadOption to LoadEffects, and a node of the wrong shape is reported and left there while its
 * neighbours are still read. CardFilesState carries the card ids and the places of the group keys
 * from one file to the next.
 */
#include "content/CardContent.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string_view>

#include "content/CardRules.h"
#include "content/Content.h"
#include "content/ContentReader.h"

namespace hope {

// The list is built on the first call and shared by later ones. LoadCard compares tags with it
// byte by byte, so capitals and Turkish letters must be spelled in the content just as they are
// here.
const std::vector<std::string>& CardTags() {
    static const std::vector<std::string> tags = {
        "Fire", "Rain",    "Bird", "ElectrikSpark", "Çöp", "PetrolSızıntısı", "Wind",
        "Snow", "KanlıAy", "Sun"};
    return tags;
}

const char* SexName(Sex sex) {
    return sex == Sex::Female ? "female" : "male";
}

const char* AgeName(Age age) {
    switch (age) {
        case Age::Child:
            return "child";
        case Age::Old:
            return "old";
        case Age::Adult:
            // Adult shares the return after the switch, which also gives a value outside the enum
            // a name.
            break;
    }
    return "adult";
}

bool ParseSex(const std::string& text, Sex& out) {
    // Going through SexName keeps the spelling in one place for reading and writing. The match is
    // exact, so "Male" fails, and on failure out keeps its value.
    for (const Sex sex : {Sex::Male, Sex::Female}) {
        if (text == SexName(sex)) {
            out = sex;
            return true;
        }
    }
    return false;
}

bool ParseAge(const std::string& text, Age& out) {
    // A new age has to join this list as well as AgeName, or its name would be refused in the
    // content.
    for (const Age age : {Age::Child, Age::Adult, Age::Old}) {
        if (text == AgeName(age)) {
            out = age;
            return true;
        }
    }
    return false;
}

// Counts code points, not bytes: "Çöp" takes five bytes, two each for Ç and ö, and counts as 3. A
// combining mark written as its own code point counts as one more.
std::size_t Utf8Length(const std::string& text) {
    std::size_t count = 0;
    for (const char c : text) {
        // Continuation bytes (10xxxxxx) belong to the letter before them.
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++count;
    }
    return count;
}

namespace {

using Field = ContentReader::Field;

// Texts must fit on the card, and the halves of a pair are "the English text of ...".
ContentReader CardReader(const std::string& file, ContentErrors& errors) {
    return ContentReader(
        file, errors,
        {.fitsOn = "the card", .suggestKeys = false, .pairs = ContentReader::PairNaming::TextOf});
}

// The saved deck writes ids as text separated by spaces, and follow-ups as card@day, so neither a
// space nor an @ may be part of an id.
bool IsCardId(const std::string& id) {
    if (id.empty()) return false;
    for (const char c : id) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    return true;
}

// Ties an effect's name in the YAML to its member, so that loading, comparing and checking the
// choice all walk the same table.
struct EffectSlot {
    const char* name;
    float CardEffects::*value;
};
// A new effect needs a row here and its name in the key list of LoadEffects; with the row alone,
// that list would not know the key.
const EffectSlot kEffects[] = {
    {"iron", &CardEffects::iron},     {"water", &CardEffects::water},
    {"oil", &CardEffects::oil},       {"food", &CardEffects::food},
    {"hope", &CardEffects::hope},     {"richAndPoor", &CardEffects::richAndPoor},
    {"adults", &CardEffects::adults}, {"children", &CardEffects::children},
};

// An effect left out is a fault, even one that would be 0. A fault in one effect does not end the
// loop, so a single run reports them all.
void LoadEffects(const ContentReader& r, const Field& field, const std::string& option,
                 CardEffects& out) {
    const std::string where = "the effects of " + option;
    if (!field.value.IsMap()) {
        r.Error(field.Place(), where + " must be a map of the eight effects");
        return;
    }
    auto values = r.Keys(
        field.value, {"iron", "water", "oil", "food", "hope", "richAndPoor", "adults", "children"},
        where);
    for (const EffectSlot& slot : kEffects) {
        const auto it = values.find(slot.name);
        if (it == values.end()) {
            r.Error(field.value, where + " have no " + ContentReader::Quoted(slot.name));
            continue;
        }
        const YAML::Node& value = it->second.value;
        const std::string what = "the effect " + ContentReader::Quoted(slot.name);
        if (!value.IsScalar()) {
            r.Error(it->second.Place(), what + " must be a number");
        } else if (!ContentReader::ParseNumber(value.Scalar(), out.*slot.value)) {
            r.Error(value,
                    what + " must be a number, not " + ContentReader::Quoted(value.Scalar()));
        } else if (std::fabs(out.*slot.value) > kMaxCardEffect) {
            r.Error(value, what + " must be from -" + std::to_string(int(kMaxCardEffect)) + " to " +
                               std::to_string(int(kMaxCardEffect)) + ", not " +
                               ContentReader::Quoted(value.Scalar()));
            // The number was already stored, so it is set back to zero rather than left out of
            // range in the card.
            out.*slot.value = 0;
        }
    }
}

void LoadOption(const ContentReader& r, const YAML::Node& node, const YAML::Node& place, int number,
                CardOption& out) {
    const std::string option = "option " + std::to_string(number);
    if (!node.IsMap()) {
        // An empty list entry is reported at the list around it instead of at itself.
        r.Error(node.IsNull() ? place : node, option + " must be a map with text and effects");
        return;
    }
    // Only text and effects are required; sets, clears and followUp are read when they are there.
    auto fields = r.Keys(node, {"text", "effects", "sets", "clears", "followUp"}, option);
    if (const auto it = fields.find("text"); it != fields.end()) {
        r.Local(it->second, option, kMaxOptionTextLength, out.text);
    } else {
        r.Error(node, option + " has no text");
    }
    if (const auto it = fields.find("effects"); it != fields.end()) {
        LoadEffects(r, it->second, option, out.effects);
    } else {
        r.Error(node, option + " has no effects");
    }
    if (const auto it = fields.find("sets"); it != fields.end()) {
        LoadFlagList(r, it->second, "the flags " + option + " sets", out.sets);
    }
    if (const auto it = fields.find("clears"); it != fields.end()) {
        LoadFlagList(r, it->second, "the flags " + option + " clears", out.clears);
    }
    // The two lists are compared by name once both are read, since a flag set and cleared by one
    // answer would have no clear outcome. The lookup of "clears" cannot fail inside the branch:
    // out starts empty, so it holds a cleared flag only if that key was found.
    for (const NamedAt& flag : out.clears) {
        const bool both = std::any_of(out.sets.begin(), out.sets.end(),
                                      [&](const NamedAt& set) { return set.name == flag.name; });
        if (both) {
            r.Error(fields.at("clears").value,
                    option + " both sets and clears " + ContentReader::Quoted(flag.name));
        }
    }
    if (const auto it = fields.find("followUp"); it != fields.end()) {
        LoadFollowUp(r, it->second, "the follow-up of " + option, out.followUp);
    }
}

// Either {character: id} or {sex: ..., age: ...}; whether the character exists is checked
// once people.yaml is read too.
void LoadPerson(const ContentReader& r, const Field& field, CardPerson& out) {
    // YAML marks count from 0 and people count lines from 1. The place is taken before the shape
    // is tested, so it is there for the later check against people.yaml.
    out.line = field.key.Mark().line + 1;
    out.column = field.key.Mark().column + 1;
    const std::string shape =
        "the person must be {character: id} or {sex: male|female, age: child|adult|old}";
    if (!field.value.IsMap()) {
        r.Error(field.Place(), shape);
        return;
    }
    auto keys = r.Keys(field.value, {"character", "sex", "age"}, "the person");
    const auto character = keys.find("character");
    const auto sex = keys.find("sex");
    const auto age = keys.find("age");
    // A character wins over sex and age: having them too is reported, the id is still read, and
    // the function returns before they could be stored.
    if (character != keys.end()) {
        if (sex != keys.end() || age != keys.end()) {
            r.Error(field.value,
                    "a character's sex and age are declared in people.yaml, not on the card");
        }
        r.Text(character->second, "the character", 0, out.character);
        return;
    }
    // Sex and age come as a pair; one alone is answered with the whole expected shape.
    if (sex == keys.end() || age == keys.end()) {
        r.Error(field.value, shape);
        return;
    }
    std::string text;
    // The word is parsed only if Text could read it, so an unreadable node does not also bring the
    // message about male or female.
    if (r.Text(sex->second, "the sex", 0, text) && !ParseSex(text, out.sex)) {
        r.Error(sex->second.value,
                "the sex must be male or female, not " + ContentReader::Quoted(text));
    }
    if (r.Text(age->second, "the age", 0, text) && !ParseAge(text, out.age)) {
        r.Error(age->second.value,
                "the age must be child, adult or old, not " + ContentReader::Quoted(text));
    }
}

std::string FormatAmount(float amount) {
    char buffer[32];
    // %g drops needless zeros, so 60 shows as "60" and 12.5 as "12.5", where std::to_string would
    // write 60.000000. Its short output fits the buffer with room to spare.
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(amount));
    return buffer;
}

bool SameEffects(const CardEffects& a, const CardEffects& b) {
    for (const EffectSlot& slot : kEffects) {
        // Exact comparison is enough, because equal numbers in the file parse to equal floats.
        if (a.*slot.value != b.*slot.value) return false;
    }
    return true;
}

// What makes the two options a choice a colony can always make: they do different things,
// each can be paid in the first days, and one of them costs no stock at all, since
// with empty stores a card whose options both take stock could never be answered.
void CheckChoice(const ContentReader& r, const YAML::Node& list, const CardContent& card) {
    if (SameEffects(card.options[0].effects, card.options[1].effects)) {
        r.Error(list, "the two options do exactly the same; the choice must matter");
    }
    // An option is free when none of its four stock effects is negative; ShortOf never refuses
    // such a change, however empty the stores. Iron -20 against hope -10 passes, as the second
    // option is free. Iron -20 against water -5 is reported, as neither is.
    bool oneIsFree = false;
    for (int i = 0; i < 2; ++i) {
        const CardEffects& e = card.options[i].effects;
        // The YAML node is fetched again only to give the message its place; the numbers come from
        // the loaded card.
        const YAML::Node effects = list[static_cast<std::size_t>(i)]["effects"];
        bool free = true;
        for (const EffectSlot& slot : kEffects) {
            const std::string_view name = slot.name;
            // Hope, the balance and people are passed over, so an option that costs only those
            // still counts as free.
            if (name != "iron" && name != "water" && name != "oil" && name != "food") continue;
            const float effect = e.*slot.value;
            free = free && effect >= 0;
            // The sign is turned to compare a loss with a positive limit: an effect of -30 is
            // tested as 30, while a gain of 30 becomes -30 and passes.
            if (-effect > kMostStockBeforeDayTen) {
                r.Error(effects[slot.name], "option " + std::to_string(i + 1) + " takes " +
                                                ContentReader::Quoted(slot.name) + " " +
                                                FormatAmount(-effect) + ", more than the " +
                                                FormatAmount(kMostStockBeforeDayTen) +
                                                " one store can hold before day 10");
            }
        }
        oneIsFree = oneIsFree || free;
    }
    if (!oneIsFree) {
        r.Error(list,
                "both options take stock: with empty stores neither could be paid and the game "
                "could not go on; let one of them cost hope or people instead");
    }
}

// Fills the card as far as its node allows. A missing field is reported and the next one read, so
// one pass shows the faults of the whole card. The ids map is shared by the files of a deck, which
// makes an id unique across them and not just within one.
void LoadCard(const ContentReader& r, const YAML::Node& node, const YAML::Node& place,
              const std::string& group, std::map<std::string, ContentPlace>& ids,
              CardContent& card) {
    card.group = group;
    if (!node.IsMap()) {
        r.Error(node.IsNull() ? place : node,
                "a card must be a map with id, tag, speaker, person, request and options");
        return;
    }
    auto fields = r.Keys(
        node,
        {"id", "tag", "speaker", "person", "request", "options", "when", "once", "followUpOnly"},
        "a card");
    // The card's map serves as its place until an id is read; from then on the place is the id
    // itself, even if that id is then refused.
    card.place = r.PlaceOf(node);

    if (const auto it = fields.find("id"); it == fields.end()) {
        r.Error(node, "the card has no id");
    } else if (r.Text(it->second, "the card id", 0, card.id)) {
        const YAML::Node& id = it->second.value;
        // An id with forbidden characters is not recorded, so using it again brings this message
        // again and not the one about a second use.
        if (!IsCardId(card.id)) {
            r.Error(id, "the card id " + ContentReader::Quoted(card.id) +
                            " may use only a-z, 0-9 and _");
        } else if (const auto seen = ids.find(card.id); seen != ids.end()) {
            const std::string first =
                seen->second.file == r.File()
                    ? "line " + std::to_string(seen->second.line)
                    : seen->second.file + ":" + std::to_string(seen->second.line);
            r.Error(id, "the card id " + ContentReader::Quoted(card.id) +
                            " is used twice; it is first at " + first);
        } else {
            // Only the first use is stored, so a third use points to the first as well, not to the
            // second.
            ids[card.id] = r.PlaceOf(id);
        }
        card.place = r.PlaceOf(id);
    }
    if (const auto it = fields.find("when"); it != fields.end()) {
        LoadCardConditions(r, it->second, card.when);
    }
    if (const auto it = fields.find("once"); it != fields.end()) {
        LoadSwitch(r, it->second, "once", card.once);
    }
    if (const auto it = fields.find("followUpOnly"); it != fields.end()) {
        LoadSwitch(r, it->second, "followUpOnly", card.followUpOnly);
    }

    // A card may go without a tag, so its absence is no fault here, unlike that of the speaker,
    // the person and the request below.
    if (const auto it = fields.find("tag"); it != fields.end()) {
        if (r.Text(it->second, "the tag", 0, card.tag)) {
            bool known = false;
            std::string list;
            for (const std::string& tag : CardTags()) {
                known = known || tag == card.tag;
                // The expected names are gathered in the same pass as the search, ready for the
                // message if the tag is unknown.
                list += (list.empty() ? "" : ", ") + tag;
            }
            if (!known) {
                r.Error(it->second.value, "unknown tag " + ContentReader::Quoted(card.tag) +
                                              " (expected one of " + list + ")");
                // An unknown tag is emptied, so that the card does not carry a name CardTags
                // lacks.
                card.tag.clear();
            }
        }
    }

    if (const auto it = fields.find("speaker"); it != fields.end()) {
        r.Local(it->second, "the speaker", 0, card.speaker);
    } else {
        r.Error(node, "the card has no speaker");
    }
    if (const auto it = fields.find("person"); it != fields.end()) {
        LoadPerson(r, it->second, card.person);
    } else {
        r.Error(node, "the card has no person: {character: id} or {sex: ..., age: ...}");
    }
    if (const auto it = fields.find("request"); it != fields.end()) {
        r.Local(it->second, "the request", kMaxRequestLength, card.request);
    } else {
        r.Error(node, "the card has no request");
    }

    const auto options = fields.find("options");
    if (options == fields.end()) {
        r.Error(node, "the card has no options");
        return;
    }
    const YAML::Node& list = options->second.value;
    if (!list.IsSequence()) {
        r.Error(options->second.Place(), "the options must be a list of two options");
        return;
    }
    if (list.size() != 2) {
        // A wrong count does not return, and the loop below runs over whatever options there are.
        r.Error(list, "a card needs exactly two options, not " + std::to_string(list.size()));
    }
    // Every option is still checked, so a third one's faults show up with the count.
    const std::size_t before = r.Count();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The card has room for two options, so a third and later ones are read into this spare
        // and dropped.
        CardOption spare;
        LoadOption(r, list[i], list, static_cast<int>(i) + 1, i < 2 ? card.options[i] : spare);
    }
    // Half-read options would mislead CheckChoice: two options without effects would look the same
    // and be reported a second time for it.
    if (list.size() == 2 && r.Count() == before) CheckChoice(r, list, card);
}

// A name that is none of the three falls to base. A new group therefore needs a branch here and in
// GroupSize, or its cards would land in the base deck and be counted there.
std::vector<CardContent>& GroupOf(CardDeckContent& deck, std::string_view name) {
    if (name == "rich") return deck.rich;
    if (name == "childLabour") return deck.childLabour;
    if (name == "extraWork") return deck.extraWork;
    return deck.base;
}

std::size_t GroupSize(const CardDeckContent& deck, std::string_view name) {
    if (name == "rich") return deck.rich.size();
    if (name == "childLabour") return deck.childLabour.size();
    if (name == "extraWork") return deck.extraWork.size();
    return deck.base.size();
}

void LoadSentences(const ContentReader& r, const Field& cause, const char* name,
                   std::vector<std::string>& turkish, std::vector<std::string>& english) {
    const std::string what = ContentReader::Quoted(name);
    if (!cause.value.IsMap()) {
        r.Error(cause.Place(), what + " needs a Turkish and an English list of sentences");
        return;
    }
    auto langs = r.Keys(cause.value, {"Turkish", "English"}, what);
    // Pairs each language key with the list it fills, so both languages go through the same tests.
    const struct {
        const char* name;
        std::vector<std::string>* list;
    } wanted[] = {{"Turkish", &turkish}, {"English", &english}};
    // The lengths are compared only if both lists could be read; otherwise a missing English list
    // would also be reported as 5 sentences against 0.
    bool complete = true;
    for (const auto& lang : wanted) {
        const std::string listName = "the " + std::string(lang.name) + " list of " + what;
        const auto it = langs.find(lang.name);
        if (it == langs.end()) {
            r.Error(cause.key, what + " has no " + lang.name + " sentences");
            complete = false;
            continue;
        }
        const YAML::Node& list = it->second.value;
        // A key with nothing after it is null in YAML and is treated like an empty list.
        if (list.IsNull() || (list.IsSequence() && list.size() == 0)) {
            r.Error(it->second.Place(), listName + " is empty");
            complete = false;
            continue;
        }
        if (!list.IsSequence()) {
            r.Error(list, listName + " must be a list of sentences");
            complete = false;
            continue;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::string sentence;
            r.Text(list[i], list, "sentence " + std::to_string(i + 1) + " of " + listName, 0,
                   sentence);
            // The sentence is added even when Text refused it, which keeps the places aligned:
            // four Turkish sentences with one bad among them still count as 4 against four English
            // ones.
            lang.list->push_back(sentence);
        }
    }
    if (complete && turkish.size() != english.size()) {
        r.Error(cause.key, what + " has " + std::to_string(turkish.size()) + " Turkish and " +
                               std::to_string(english.size()) +
                               " English sentences; sentence by sentence they must match");
    }
}

}  // namespace

namespace {

// The flags a card file introduces, each with the comment beside it that says what it means.
void LoadFlagDeclarations(const ContentReader& r, const Field& field, CardDeckContent& out) {
    // The file's flags are read into a list of their own first, so each can be compared with those
    // out already holds.
    std::vector<NamedAt> flags;
    LoadFlagList(r, field, "the flags of the card file", flags);
    for (const NamedAt& flag : flags) {
        const auto seen = std::find_if(out.flags.begin(), out.flags.end(),
                                       [&](const NamedAt& f) { return f.name == flag.name; });
        // Two files may share a flag; declaring it twice in one file is a slip.
        if (seen != out.flags.end() && seen->place.file == flag.place.file) {
            r.Error(field.value, "the flag " + ContentReader::Quoted(flag.name) +
                                     " is declared twice; it is first at line " +
                                     std::to_string(seen->place.line));
            continue;
        }
        out.flags.push_back(flag);
    }
}

// Adds one file's cards and flags to out and clears nothing, so the caller empties the deck before
// the first file. The argument first makes a missing group a fault.
void LoadCardFile(const YAML::Node& root, const std::string& file, ContentErrors& errors,
                  bool first, CardFilesState& state, CardDeckContent& out) {
    const ContentReader r = CardReader(file, errors);
    if (!root.IsMap()) {
        r.Error(root, "expected a map of card groups: base, rich, childLabour and extraWork");
        return;
    }
    auto groups =
        r.Keys(root, {"base", "rich", "childLabour", "extraWork", "flags"}, "the card file");
    if (const auto it = groups.find("flags"); it != groups.end()) {
        LoadFlagDeclarations(r, it->second, out);
    }
    for (const CardGroupRule& rule : kCardGroups) {
        const std::string what = "the group " + ContentReader::Quoted(rule.name);
        const auto it = groups.find(rule.name);
        if (it == groups.end()) {
            // The first file holds every group, so each has a home; the others add to them.
            if (first) r.Error(root, what + " is missing");
            continue;
        }
        // Only the first key seen for a group is kept; CheckCardGroupSizes reports a group that is
        // too small there.
        if (state.groupKeys.count(rule.name) == 0) {
            state.groupKeys[rule.name] = r.PlaceOf(it->second.key);
        }
        const YAML::Node& list = it->second.value;
        if (!list.IsNull() && !list.IsSequence()) {
            r.Error(list, what + " must be a list of cards");
            continue;
        }
        std::vector<CardContent>& cards = GroupOf(out, rule.name);
        // A group key with nothing after it holds zero cards and is no fault yet; whether that is
        // enough is decided over all the files together.
        const std::size_t count = list.IsNull() ? 0 : list.size();
        for (std::size_t i = 0; i < count; ++i) {
            // The card joins its group before it is read, so a faulty one still counts and does
            // not also bring the message about too few cards. The reference from back() stays
            // valid, as LoadCard adds nothing to this vector.
            cards.emplace_back();
            LoadCard(r, list[i], list, rule.name, state.ids, cards.back());
        }
    }
}

}  // namespace

// Loads a deck that consists of one file: it starts with a fresh state, asks for every group and
// checks the sizes at once.
void LoadCards(const YAML::Node& root, const std::string& file, ContentErrors& errors,
               CardDeckContent& out) {
    out.base.clear();
    out.rich.clear();
    out.childLabour.clear();
    out.extraWork.clear();
    out.flags.clear();
    CardFilesState state;
    LoadCardFile(root, file, errors, true, state, out);
    CheckCardGroupSizes(out, state, errors);
}

// Adds to a deck already begun. The state must be the one the earlier files were read with, or a
// repeated id would go unnoticed, and the sizes are left for the caller to check after the last
// file.
void LoadMoreCards(const YAML::Node& root, const std::string& file, ContentErrors& errors,
                   CardFilesState& state, CardDeckContent& out) {
    LoadCardFile(root, file, errors, false, state, out);
}

void CheckCardGroupSizes(const CardDeckContent& deck, const CardFilesState& state,
                         ContentErrors& errors) {
    for (const CardGroupRule& rule : kCardGroups) {
        // The count is the sum over the files read so far: with a minimum of 10, six cards in one
        // file and four in another pass.
        const std::size_t count = GroupSize(deck, rule.name);
        const auto key = state.groupKeys.find(rule.name);
        // A group no file has is already reported as missing.
        if (key == state.groupKeys.end() || count >= rule.minimum) continue;
        errors.Add(key->second, "the group " + ContentReader::Quoted(rule.name) + " has " +
                                    std::to_string(count) + " cards; it needs at least " +
                                    std::to_string(rule.minimum));
    }
}

void LoadEndings(const YAML::Node& root, const std::string& file, ContentErrors& errors,
                 CardDeckContent& out) {
    const ContentReader r = CardReader(file, errors);
    // One table serves both the clearing and the loading, so a cause added here is emptied and
    // read alike.
    const struct {
        const char* name;
        std::vector<std::string>* turkish;
        std::vector<std::string>* english;
    } causes[] = {{"settlers", &out.settlersTr, &out.settlersEn},
                  {"financiers", &out.financiersTr, &out.financiersEn},
                  {"hope", &out.hopeTr, &out.hopeEn}};
    for (const auto& cause : causes) {
        // The lists are emptied before the root is tested, so a file of the wrong shape leaves no
        // sentences from an earlier load.
        cause.turkish->clear();
        cause.english->clear();
    }
    out.notEnough = {};
    if (!root.IsMap()) {
        r.Error(root, "expected a map of settlers, financiers, hope and notEnough");
        return;
    }
    auto fields = r.Keys(root, {"settlers", "financiers", "hope", "notEnough"}, "the endings file");
    for (const auto& cause : causes) {
        const auto it = fields.find(cause.name);
        if (it == fields.end()) {
            r.Error(root, "the closing sentences of " + ContentReader::Quoted(cause.name) +
                              " are missing");
            continue;
        }
        LoadSentences(r, it->second, cause.name, *cause.turkish, *cause.english);
    }
    if (const auto it = fields.find("notEnough"); it != fields.end()) {
        r.Local(it->second, ContentReader::Quoted("notEnough"), 0, out.notEnough);
    } else {
        r.Error(root, "the notice " + ContentReader::Quoted("notEnough") + " is missing");
    }
}

std::vector<std::filesystem::path> MoreCardFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // The error_code forms make a missing or unreadable directory end the loop instead of
    // throwing, so a deck without further files is no fault. Subdirectories are not entered.
    for (std::filesystem::directory_iterator it(dir / "cards", ec), end; !ec && it != end;
         it.increment(ec)) {
        // The extension is compared exactly, so a file ending in ".yml" is passed over.
        if (it->is_regular_file(ec) && it->path().extension() == ".yaml") {
            files.push_back(it->path());
        }
    }
    // The order in which a directory is listed is unspecified. Sorting fixes the order of the
    // cards, and also which of two equal ids counts as the first.
    std::sort(files.begin(), files.end());
    return files;
}

void LoadCardDeckContent(const std::filesystem::path& dir, ContentErrors& errors,
                         CardDeckContent& out) {
    YAML::Node cards;
    const std::string cardsName = (dir / "cards.yaml").string();
    CardFilesState state;
    // LoadCardFile and LoadMoreCards only add, so a reload has to start from empty groups and
    // flags.
    out.base.clear();
    out.rich.clear();
    out.childLabour.clear();
    out.extraWork.clear();
    out.flags.clear();
    // If cards.yaml cannot be loaded, the further files and the endings are still read, so their
    // faults show up in the same run.
    if (LoadYamlFile(dir / "cards.yaml", cardsName, errors, cards)) {
        LoadCardFile(cards, cardsName, errors, true, state, out);
    }
    for (const std::filesystem::path& path : MoreCardFiles(dir)) {
        YAML::Node more;
        const std::string shown = path.string();
        if (LoadYamlFile(path, shown, errors, more)) LoadMoreCards(more, shown, errors, state, out);
    }
    // This has to wait for the last card file, since a group may reach its minimum only with the
    // cards the later files add.
    CheckCardGroupSizes(out, state, errors);
    YAML::Node endings;
    const std::string endingsName = (dir / "endings.yaml").string();
    if (LoadYamlFile(dir / "endings.yaml", endingsName, errors, endings)) {
        LoadEndings(endings, endingsName, errors, out);
    }
}

}  // namespace hope
