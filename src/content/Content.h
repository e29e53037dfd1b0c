#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "content/CardContent.h"
#include "content/ContentErrors.h"
#include "content/ConversationContent.h"
#include "content/IntroContent.h"
#include "content/LayoutContent.h"
#include "content/LinksContent.h"
#include "content/PeopleContent.h"
#include "platform/LanguageSetting.h"
#include "platform/ParticleEffect.h"

namespace hope {

// What a task's deed can ask, each measured on the colony as it stands: everybody of the
// labour force on a line, the harbour begun, a ship sent.
inline constexpr std::string_view kDeeds[] = {"everyoneWorks", "harbourBuilt", "shipSent"};

// Everything the scenes read from content/, loaded and checked once at start-up.
struct Content {
    std::filesystem::path dir;
    LocalizationTable texts;
    CardDeckContent deck;
    PeopleContent people;
    ConversationLibrary conversations;
    StudioLinks links;
    IntroSlides intro;
    std::map<std::string, ParticleSettings> effects;
    // A deed the task asks before its stage's own text: it ticks as soon as the colony
    // has done it. done names one of kDeeds.
    struct Deed {
        int stage = 0;
        std::string done;
        std::string turkish, english;
    };
    // The task of each stage of the game, in both languages, and the deeds before them.
    struct Tasks {
        std::vector<std::string> turkish, english;
        std::vector<Deed> deeds;
    } tasks;
    // Where every screen's objects stand (content/ui/).
    LayoutBook layouts;

    // Loads every file under dir. Errors go to errors; the game must not start with any.
    static Content Load(const std::filesystem::path& dir, ContentErrors& errors);
    // The installed content: next to the executable, else the source tree's.
    static std::filesystem::path DefaultDir(const char* argv0);
};

// The largest content file read: the whole game's cards are a small part of it.
inline constexpr std::uintmax_t kMaxYamlBytes = 4 * 1024 * 1024;

// Reads a YAML file of one document, reporting a file that is missing, too large, cannot be
// read, is not UTF-8 text, holds control characters or does not parse. False on failure.
bool LoadYamlFile(const std::filesystem::path& path, const std::string& shownName,
                  ContentErrors& errors, YAML::Node& out);

// What keeps a file's text from being read as content (not UTF-8, a control character
// other than tab and line ends), with the place of the first fault; empty when nothing does.
std::string TextFileProblem(std::string_view text, int& line, int& column);

// What keeps a text from being shown (not UTF-8, a control character other than a line
// break), worded to follow the text's name: "is not UTF-8 text"; empty when nothing does.
std::string TextProblem(std::string_view text);

// The bytes of the UTF-8 sequence that starts at, or 0 when none valid does.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

// The task texts: a list of exactly seven entries, each a Turkish and an English text.
void LoadTasks(const YAML::Node& root, const std::string& file, ContentErrors& errors,
               Content::Tasks& out);

// A table of texts by key, each with exactly a Turkish and an English text.
void LoadLocalizationTable(const YAML::Node& root, const std::string& file, ContentErrors& errors,
                           LocalizationTable& out);

}  // namespace hope
