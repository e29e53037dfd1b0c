#include "frontend/sdl/ChildProcesses.h"

#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

namespace hope {

namespace {

pid_t gParent = 0;

// In each child: it ends with its parent; one whose parent is gone already ends at once.
void EndWithTheParent() {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != gParent) std::raise(SIGTERM);
}

}  // namespace

void EndChildrenWithThisProcess() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    gParent = ::getpid();
    ::pthread_atfork(nullptr, nullptr, EndWithTheParent);
}

}  // namespace hope
