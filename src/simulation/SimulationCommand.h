#pragma once

#include "platform/LaunchOptions.h"
#include "simulation/Strategy.h"

namespace hope {

// The strategy the options name; false, with the reason on stderr, for one there is not.
bool ChosenStrategy(const LaunchOptions& options, Strategy& strategy);

// `hope-colony --simulate N`: loads the content and plays the games, the rows on stdout
// and the days into the --daily file. It needs no window, no sound and no picture, so it
// runs without the libraries that draw and play. Returns the process's exit status.
int RunSimulationCommand(const LaunchOptions& options, const char* argv0);

}  // namespace hope
