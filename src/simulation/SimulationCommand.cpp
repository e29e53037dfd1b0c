/*
 * Turns the launch options into one simulation run and an exit status. The strategy name is
 * checked first, then the content is loaded, then the daily file is opened if one is asked for;
 * the games begin once these steps have passed. A step that fails prints its reason on stderr,
 * which keeps stdout for the rows. Status 1 means content errors, 2 a strategy or daily file that
 * cannot be used.
 */
#include "simulation/SimulationCommand.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>

#include "content/Content.h"
#include "content/ContentCache.h"
#include "platform/CacheFiles.h"
#include "simulation/GameSimulator.h"

namespace hope {

bool ChosenStrategy(const LaunchOptions& options, Strategy& strategy) {
    if (ParseStrategy(options.strategy, strategy)) return true;
    std::string names;
    // The separator is empty only while the list is, which gives "first, second, random" with no
    // comma at either end.
    for (const std::string& name : StrategyNames()) names += (names.empty() ? "" : ", ") + name;
    std::fprintf(stderr, "hope-colony: there is no strategy \"%s\" (%s)\n",
                 options.strategy.c_str(), names.c_str());
    return false;
}

int RunSimulationCommand(const LaunchOptions& options, const char* argv0) {
    SimulationOptions simulation;
    if (!ChosenStrategy(options, simulation.strategy)) return 2;
    const auto contentDir =
        options.contentDir.empty() ? Content::DefaultDir(argv0) : options.contentDir;
    ContentErrors contentErrors;
    // The checked content kept last time, when it is still the content on disk.
    const Content content = ContentCache::Load(contentDir, contentErrors, DefaultCacheDir());
    if (!contentErrors.Empty()) {
        std::fputs(contentErrors.Joined().c_str(), stderr);
        std::fprintf(stderr, "hope-colony: %zu content error(s); the game does not start.\n",
                     contentErrors.Count());
        return 1;
    }
    simulation.games = options.simulateGames;
    // Without a seed the run starts from 1, so repeated plain runs use the same seed.
    simulation.seed = options.seed.value_or(1);
    simulation.days = options.days;
    simulation.ships = !options.noShips;
    // hardware_concurrency may return 0 when the count is unknown; max then still leaves one job.
    simulation.jobs = options.jobs > 0
                          ? options.jobs
                          : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    // Opening with "w" empties an existing file, so this waits until the strategy and the content
    // have passed.
    std::FILE* daily = nullptr;
    if (!options.dailyPath.empty()) {
        daily = std::fopen(options.dailyPath.c_str(), "w");
        if (daily == nullptr) {
            std::fprintf(stderr, "hope-colony: cannot write %s\n", options.dailyPath.c_str());
            return 2;
        }
        simulation.daily = daily;
    }
    RunSimulation(content, simulation, stdout);
    // fclose writes out what is still buffered, so a full disk may show only here.
    if (daily != nullptr && std::fclose(daily) != 0) {
        std::fprintf(stderr, "hope-colony: could not finish writing %s\n",
                     options.dailyPath.c_str());
        return 2;
    }
    return 0;
}

}  // namespace hope
