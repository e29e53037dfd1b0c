#pragma once

namespace hope {

class LaunchHost;

// The game from its command line: the options read once, then simulated games, the
// content check, a headless script, a picture of the first frame or the window. Simulated
// games and the check never start the host's window or sound. beforeGame, when given, is
// called once the run is known to be more than simulated games. Returns the process's
// exit status.
int Launch(int argc, char** argv, LaunchHost& host, void (*beforeGame)() = nullptr);

}  // namespace hope
