// A page starts no processes, and the browser ends the page's work with its tab.
#include "frontend/sdl/ChildProcesses.h"

namespace hope {

void EndChildrenWithThisProcess() {}

}  // namespace hope
