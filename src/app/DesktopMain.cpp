#include <string>

#include "app/SdlModule.h"
#include "platform/LaunchOptions.h"
#include "simulation/SimulationCommand.h"

// Simulated games are played here, without the window's libraries: loading SDL and all it
// brings takes longer than a game. Everything else, a wrong option included, goes to the
// program that has them, which answers as it always did.
int main(int argc, char** argv) {
    hope::LaunchOptions options;
    std::string error;
    if (hope::LaunchOptions::Parse(argc, argv, options, error) && options.simulateGames > 0 &&
        !options.help && !options.version && !options.checkContent) {
        return hope::RunSimulationCommand(options, argv[0]);
    }
    return hope::RunSdlModule(argc, argv);
}
