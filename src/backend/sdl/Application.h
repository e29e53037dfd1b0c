#pragma once

namespace hope {

// The whole program behind main(): options, content, the saved game, then a window or a
// headless script. Returns the process's exit status.
int RunApplication(int argc, char** argv);

}  // namespace hope
