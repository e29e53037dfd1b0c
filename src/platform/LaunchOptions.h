#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace hope {

// What the command line asked for.
struct LaunchOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool checkContent = false;
    std::string scene;  // empty: the start-up scene
    std::string script;
    std::string screenshot;
    std::optional<std::uint64_t> seed;
    std::filesystem::path contentDir;  // empty: the installed content
    std::filesystem::path savePath;    // empty: the default save file
    std::string language;              // empty: as stored or as the device says
    int simulateGames = 0;             // 0: play, not simulate
    std::string strategy = "first";
    int days = 300;
    int jobs = 0;                     // with --simulate: games played at once; 0: one per processor
    bool noShips = false;             // with --simulate: the player sends no ship
    std::filesystem::path dailyPath;  // with --simulate: each game's day-by-day standing

    // False, with a one-line reason, for options that make no sense.
    static bool Parse(int argc, const char* const* argv, LaunchOptions& out, std::string& error);
    static std::string Usage();
};

// $XDG_DATA_HOME/hope-colony/save.db, else ~/.local/share/hope-colony/save.db.
std::filesystem::path DefaultSavePath();

}  // namespace hope
