#include "frontend/sdl/DesktopDevice.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace hope {

bool DesktopDevice::Launch(const std::string& address) {
    // The address is one argument of xdg-open: no shell ever sees it.
    pid_t pid = 0;
    char program[] = "xdg-open";
    std::string argument = address;
    char* argv[] = {program, argument.data(), nullptr};
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
    // xdg-open hands the address to the browser and exits; reap it so no zombie stays.
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace hope
