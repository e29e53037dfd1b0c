/*
 * Turns the people file into the characters, crowds and departures of a PeopleContent and answers
 * lookups on them. LoadPeopleContent reads the YAML and hands its root to LoadPeople, which takes
 * characters, crowds and leaves in that order; a person's layers go through LoadLook to LoadLayer.
 * Mistakes are added to ContentErrors and loading goes on where it can, so a result with errors
 * may be incomplete. The lookups return pointers into the vectors of PeopleContent, which last
 * only until those vectors change.
 */
#include "content/PeopleContent.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>

#include "content/Content.h"
#include "content/ContentReader.h"

namespace hope {

const Character* PeopleContent::Find(const std::string& id) const {
    for (const Character& c : characters) {
        if (c.id == id) return &c;
    }
    return nullptr;
}

const Character* PeopleContent::Named(const std::string& name) const {
    for (const Character& c : characters) {
        if (c.name.turkish == name || c.name.english == name) return &c;
    }
    return nullptr;
}

// LoadPeople refuses a second crowd of the same sex and age, so the first match is the only one it
// can have loaded.
const Crowd* PeopleContent::CrowdOf(Sex sex, Age age) const {
    for (const Crowd& c : crowds) {
        if (c.sex == sex && c.age == age) return &c;
    }
    return nullptr;
}

// A person with a character id is looked up by that id alone: an unknown id gives null and does
// not fall back to the crowd of their sex and age.
const PeopleLook* PeopleContent::LookOf(const CardPerson& person) const {
    if (!person.character.empty()) {
        const Character* c = Find(person.character);
        return c == nullptr ? nullptr : &c->look;
    }
    const Crowd* crowd = CrowdOf(person.sex, person.age);
    return crowd == nullptr ? nullptr : &crowd->look;
}

// LoadLayer demands this name as the start of picture paths, so changing one here means moving the
// art and editing the people file too. Female and Old give "old_women"; adults leave the switch
// for the last line.
std::string PeopleFolder(Sex sex, Age age) {
    const bool female = sex == Sex::Female;
    switch (age) {
        case Age::Child:
            return female ? "girls" : "boys";
        case Age::Old:
            return female ? "old_women" : "old_men";
        case Age::Adult:
            break;
    }
    return female ? "women" : "men";
}

namespace {

using Field = ContentReader::Field;

// Ties a layer's key in the file to the member of PeopleLook it fills, so that one loader serves
// them all. A new layer needs a row in kLayers and its name in kLookKeys as well.
struct LayerRule {
    const char* name;
    LayerLook PeopleLook::*layer;
    bool coloured;
};
const LayerRule kLayers[] = {
    {"skin", &PeopleLook::skin, true},    {"eyes", &PeopleLook::eyes, true},
    {"body", &PeopleLook::body, true},    {"hair", &PeopleLook::hair, true},
    {"beard", &PeopleLook::beard, false}, {"clothes", &PeopleLook::clothes, true},
};

// The owner of a layer: words for the messages, sex and age for the folder, and whether the limit
// of one picture and one colour applies.
struct Who {
    std::string what;  // "nazim", "the crowd of old women"
    Sex sex;
    Age age;
    bool character;
};

void LoadLayer(const ContentReader& r, const Field& field, const LayerRule& rule, const Who& who,
               const std::filesystem::path& artDir, LayerLook& out) {
    const std::string where = "the " + std::string(rule.name) + " of " + who.what;
    if (!field.value.IsMap()) {
        r.Error(field.Place(), where + (rule.coloured ? " must be {pictures: [...], colours: [...]}"
                                                      : " must be {pictures: [...]}"));
        return;
    }
    auto keys = rule.coloured ? r.Keys(field.value, {"pictures", "colours"}, where)
                              : r.Keys(field.value, {"pictures"}, where);
    const std::string folder = PeopleFolder(who.sex, who.age);
    const bool beardless = who.sex == Sex::Female || who.age == Age::Child;
    const auto pictures = keys.find("pictures");
    if (pictures == keys.end() || !pictures->second.value.IsSequence() ||
        pictures->second.value.size() == 0) {
        // A missing key has no place of its own, so the message then points at the whole layer; a
        // wrong or empty value is reported at its key.
        r.Error(pictures == keys.end() ? field.value : pictures->second.Place(),
                where + " needs a list of pictures");
    } else {
        for (const YAML::Node& node : pictures->second.value) {
            std::string name;
            if (!r.Text(node, pictures->second.value, "a picture of " + where, 0, name)) continue;
            // The bare face lies directly in artDir, outside the folders by sex and age, so it
            // skips the first two tests but must still exist as a file.
            const bool bare = rule.layer == &PeopleLook::beard && name == kNoBeard;
            // A search from position 0 with rfind can match only at the start of the path. For an
            // old man "old_men/a.svg" passes and "men/a.svg" does not. The tests are chained, so a
            // picture gets at most one of these messages.
            if (!bare && name.rfind(folder + "/", 0) != 0) {
                r.Error(node, where + " uses " + ContentReader::Quoted(name) +
                                  "; the pictures of " + folder + " are in " + folder + "/");
            } else if (!bare && rule.layer == &PeopleLook::beard && beardless) {
                r.Error(node, where + " uses " + ContentReader::Quoted(name) +
                                  "; women and children wear " + kNoBeard);
            } else if (std::error_code ec; !std::filesystem::is_regular_file(artDir / name, ec)) {
                r.Error(node, "the picture " + ContentReader::Quoted(name) + " of " + where +
                                  " is not in " + artDir.string());
            }
            // Kept even after an error, as a colour is below, so that the counts tested at the end
            // are those of the entries read.
            out.pictures.push_back(name);
        }
    }
    if (rule.coloured) {
        const auto colours = keys.find("colours");
        if (colours == keys.end() || !colours->second.value.IsSequence() ||
            colours->second.value.size() == 0) {
            r.Error(colours == keys.end() ? field.value : colours->second.Place(),
                    where + " needs a list of colours");
        } else {
            for (const YAML::Node& node : colours->second.value) {
                std::string text;
                if (!r.Text(node, colours->second.value, "a colour of " + where, 0, text)) continue;
                Colour colour;
                if (!Colour::FromHex(text.c_str(), colour)) {
                    r.Error(node, "the colour " + ContentReader::Quoted(text) + " of " + where +
                                      " must be #rrggbb");
                }
                out.colours.push_back(colour);
            }
        }
    }
    // A crowd may list many choices, a character may not. Only more than one is tested, since an
    // empty list was reported above and a beard has no colours at all.
    if (who.character && (out.pictures.size() > 1 || out.colours.size() > 1)) {
        r.Error(field.value, where + " must have one picture" +
                                 (rule.coloured ? " and one colour" : "") +
                                 ", so that they look the same every time");
    }
}

// Goes by the table and not by the order in the file, so the messages come in the order of
// kLayers. The beard is the one layer that may be left out.
void LoadLook(const ContentReader& r, ContentReader::Fields& fields, const YAML::Node& node,
              const Who& who, const std::filesystem::path& artDir, PeopleLook& out) {
    for (const LayerRule& rule : kLayers) {
        const auto it = fields.find(rule.name);
        if (it != fields.end()) {
            LoadLayer(r, it->second, rule, who, artDir, out.*rule.layer);
        } else if (rule.layer == &PeopleLook::beard) {
            out.beard.pictures = {kNoBeard};  // a bare face
        } else {
            r.Error(node, who.what + " has no " + rule.name);
        }
    }
}

// A missing or unknown sex does not end the check, so the age is looked at in the same load. The
// callers read the layers only when this returns true.
bool LoadSexAndAge(const ContentReader& r, ContentReader::Fields& fields, const YAML::Node& node,
                   const std::string& what, Sex& sex, Age& age) {
    bool ok = true;
    std::string text;
    if (const auto it = fields.find("sex"); it == fields.end()) {
        r.Error(node, what + " has no sex (male or female)");
        ok = false;
    } else if (r.Text(it->second, "the sex", 0, text) && !ParseSex(text, sex)) {
        r.Error(it->second.value,
                "the sex must be male or female, not " + ContentReader::Quoted(text));
        ok = false;
    }
    if (const auto it = fields.find("age"); it == fields.end()) {
        r.Error(node, what + " has no age (child, adult or old)");
        ok = false;
    } else if (r.Text(it->second, "the age", 0, text) && !ParseAge(text, age)) {
        r.Error(it->second.value,
                "the age must be child, adult or old, not " + ContentReader::Quoted(text));
        ok = false;
    }
    return ok;
}

// leaves: {who: {day: 300, path: [1]}}, or a list of those maps when someone leaves on
// different days on different paths.
void LoadLeaves(const ContentReader& r, const ContentReader::Field& field, PeopleContent& out) {
    if (!field.value.IsMap()) {
        r.Error(field.Place(), "leaves must be a map of people to {day: N, path: [..]}");
        return;
    }
    for (const auto& entry : field.value) {
        const std::string who = entry.first.IsScalar() ? entry.first.Scalar() : "";
        // Find looks among the characters already loaded, so LoadPeople has to read them before
        // the leaves.
        if (who != kLeader && out.Find(who) == nullptr) {
            r.Error(entry.first, ContentReader::Quoted(who) +
                                     " is not a character of this file, nor the leader");
            continue;
        }
        std::vector<YAML::Node> times;
        if (entry.second.IsSequence()) {
            for (const YAML::Node& time : entry.second) times.push_back(time);
        } else {
            times.push_back(entry.second);
        }
        for (const YAML::Node& time : times) {
            const std::string what = "when " + who + " leaves";
            if (!time.IsMap()) {
                r.Error(entry.first, what + " must be {day: N, path: [..]}");
                continue;
            }
            Leaving leaving;
            leaving.who = who;
            leaving.place = r.PlaceOf(time);
            auto keys = r.Keys(time, {"day", "path"}, what);
            const auto day = keys.find("day");
            // The tests stop at the first failure, so the decode is tried only on a scalar that is
            // there. Day 0 is accepted; -1 or a word drops this departure.
            if (day == keys.end() || !day->second.value.IsScalar() ||
                !YAML::convert<int>::decode(day->second.value, leaving.day) || leaving.day < 0) {
                r.Error(day == keys.end() ? time : day->second.Place(),
                        what + " needs the day from which they are gone, a whole number");
                continue;
            }
            // Without a path key the list stays empty, which StillPresent takes as every path.
            if (const auto path = keys.find("path"); path != keys.end()) {
                const YAML::Node& list = path->second.value;
                // An empty list is refused because it would mean every path as well. The loop
                // stops at the first bad value: [1, 5] fails at 5, and the whole departure is
                // dropped with it.
                bool ok = list.IsSequence() && list.size() > 0;
                for (std::size_t i = 0; ok && i < list.size(); ++i) {
                    int p = 0;
                    ok = list[i].IsScalar() && YAML::convert<int>::decode(list[i], p) && p >= 0 &&
                         p <= 4;
                    leaving.paths.push_back(p);
                }
                if (!ok) {
                    r.Error(path->second.Place(),
                            "the path of " + what + " must be a list of story paths 0 to 4");
                    continue;
                }
            }
            // With day 300 and path [1], the person is present on path 1 on day 299, gone from day
            // 300, and stays on path 2.
            out.leaves.push_back(leaving);
        }
    }
}

// The keys of a crowd; a character's list is a copy of this with name added. The views point at
// literals, which last as long as the program.
const std::vector<std::string_view> kLookKeys = {"sex",  "age",  "skin",  "eyes",
                                                 "body", "hair", "beard", "clothes"};

}  // namespace

void LoadPeople(const YAML::Node& root, const std::string& file,
                const std::filesystem::path& artDir, ContentErrors& errors, PeopleContent& out) {
    const ContentReader r(file, errors, {.fitsOn = "the card", .suggestKeys = false});
    // Empties what an earlier load left, or its crowds would make the new ones count as given
    // twice.
    out = {};
    if (!root.IsMap()) {
        r.Error(root, "expected a map with characters and crowds");
        return;
    }
    auto top = r.Keys(root, {"characters", "crowds", "leaves"}, "the people file");
    if (const auto it = top.find("characters"); it == top.end() || !it->second.value.IsMap()) {
        r.Error(it == top.end() ? root : it->second.Place(),
                "the characters must be a map of ids to people");
    } else {
        for (const auto& entry : it->second.value) {
            Character c;
            c.id = entry.first.Scalar();
            std::vector<std::string_view> allowed = kLookKeys;
            allowed.push_back("name");
            if (!entry.second.IsMap()) {
                r.Error(entry.first, "the character " + ContentReader::Quoted(c.id) +
                                         " must be a map with name, sex, age and the layers");
                continue;
            }
            auto fields = r.Keys(entry.second, allowed, "the character " + c.id);
            if (const auto name = fields.find("name"); name != fields.end()) {
                r.Local(name->second, "the name of " + c.id, 0, c.name);
            } else {
                r.Error(entry.second, c.id + " has no name");
            }
            if (LoadSexAndAge(r, fields, entry.second, c.id, c.sex, c.age)) {
                LoadLook(r, fields, entry.second, {c.id, c.sex, c.age, true}, artDir, c.look);
            }
            // Added even if the look has errors or was not read, so that leaves and cards naming
            // this id are not reported as well.
            out.characters.push_back(c);
        }
    }
    if (const auto it = top.find("crowds"); it == top.end() || !it->second.value.IsSequence()) {
        r.Error(it == top.end() ? root : it->second.Place(),
                "the crowds must be a list, one for each sex and age");
    } else {
        for (const YAML::Node& node : it->second.value) {
            if (!node.IsMap()) {
                r.Error(node, "a crowd must be a map with sex, age and the layers");
                continue;
            }
            Crowd crowd;
            auto fields = r.Keys(node, kLookKeys, "a crowd");
            if (!LoadSexAndAge(r, fields, node, "a crowd", crowd.sex, crowd.age)) continue;
            const std::string what = "the crowd of " + PeopleFolder(crowd.sex, crowd.age);
            // Tested before the layers are read, so the first crowd given is the one kept.
            if (out.CrowdOf(crowd.sex, crowd.age) != nullptr) {
                r.Error(node, what + " is given twice");
                continue;
            }
            LoadLook(r, fields, node, {what, crowd.sex, crowd.age, false}, artDir, crowd.look);
            out.crowds.push_back(crowd);
        }
        // Two sexes by three ages make six crowds that must be there, since LookOf gives null for
        // a nameless person whose crowd is missing.
        for (const Sex sex : {Sex::Male, Sex::Female}) {
            for (const Age age : {Age::Child, Age::Adult, Age::Old}) {
                if (out.CrowdOf(sex, age) == nullptr) {
                    r.Error(it->second.key, "there is no crowd of " + PeopleFolder(sex, age));
                }
            }
        }
    }
    if (const auto it = top.find("leaves"); it != top.end()) LoadLeaves(r, it->second, out);
}

bool PeopleContent::Present(const std::string& who, int path, int day) const {
    return StillPresent(leaves, who, path, day);
}

// If the file cannot be loaded, out is left as it was; emptying it is the work of LoadPeople.
void LoadPeopleContent(const std::filesystem::path& dir, ContentErrors& errors,
                       PeopleContent& out) {
    YAML::Node root;
    const std::string name = (dir / "people.yaml").string();
    if (LoadYamlFile(dir / "people.yaml", name, errors, root)) {
        LoadPeople(root, name, dir / "art" / "people", errors, out);
    }
}

void CheckCardPeople(const CardDeckContent& deck, const PeopleContent& people,
                     const std::string& cardsFile, ContentErrors& errors) {
    for (const auto* group : {&deck.base, &deck.rich, &deck.childLabour, &deck.extraWork}) {
        for (const CardContent& card : *group) {
            const CardPerson& p = card.person;
            // A person without an id speaks from a crowd and passes here, as the crowds were
            // checked when the people were loaded.
            if (!p.character.empty() && people.Find(p.character) == nullptr) {
                // A card that knows its own file is reported there; cardsFile serves only for the
                // others.
                errors.Add(card.place.file.empty() ? cardsFile : card.place.file, p.line, p.column,
                           "the card " + ContentReader::Quoted(card.id) + " names the character " +
                               ContentReader::Quoted(p.character) + ", who is not in people.yaml");
            }
        }
    }
}

}  // namespace hope
