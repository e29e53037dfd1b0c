#pragma once

namespace hope {

// The name of the function the module exports: the whole program behind main().
inline constexpr const char* kSdlModuleEntry = "HopeColonyRun";

// Loads the part of the program that draws, plays sound and opens the window (a module
// beside the executable, with SDL and its libraries) and runs it with the command line.
// Returns the process's exit status.
int RunSdlModule(int argc, char** argv);

}  // namespace hope
