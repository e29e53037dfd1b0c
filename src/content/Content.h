#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/CardContent.h"
#include "content/ContentErrors.h"
#include "content/ConversationContent.h"
#include "content/IntroContent.h"
#include "content/PeopleContent.h"
#include "frontend/MainMenu.h"
#include "platform/LanguageSetting.h"
#include "platform/ParticleEffect.h"

namespace hope {

// Everything the scenes read from content/, loaded and checked once at start-up.
struct Content {
    std::filesystem::path dir;
    LocalizationTable texts;
    CardDeckContent deck;
    PeopleContent people;
    ConversationLibrary conversations;
    MainMenu::Links links;
    IntroSlides intro;
    std::map<std::string, ParticleSettings> effects;
    // The task of each stage of the game, in both languages.
    struct Tasks {
        std::vector<std::string> turkish, english;
    } tasks;

    // Loads every file under dir. Errors go to errors; the game must not start with any.
    static Content Load(const std::filesystem::path& dir, ContentErrors& errors);
    // The installed content: next to the executable, else the source tree's.
    static std::filesystem::path DefaultDir(const char* argv0);
};

// Reads a YAML file, reporting a file that is missing or does not parse. Null on failure.
bool LoadYamlFile(const std::filesystem::path& path, const std::string& shownName,
                  ContentErrors& errors, YAML::Node& out);

// The task texts: a list of exactly seven entries, each a Turkish and an English text.
void LoadTasks(const YAML::Node& root, const std::string& file, ContentErrors& errors,
               Content::Tasks& out);

// A table of texts by key, each with exactly a Turkish and an English text.
void LoadLocalizationTable(const YAML::Node& root, const std::string& file, ContentErrors& errors,
                           LocalizationTable& out);

}  // namespace hope
