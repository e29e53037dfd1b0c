// A page starts no processes, and the browser ends the page's work with its tab.
#include "backend/sdl/ChildProcesses.h"

namespace hope {

void EndChildrenWithThisProcess() {}

}  // namespace hope
