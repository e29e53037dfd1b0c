#pragma once

namespace hope {

// From now on, a child process that a library starts (SDL draws a message box from one of
// its own on X11) ends when this process ends, however that comes, and SIGINT and SIGTERM
// end this process as they end any program. For a process that only waits for a reply.
void EndChildrenWithThisProcess();

}  // namespace hope
