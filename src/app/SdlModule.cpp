#include "app/SdlModule.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace hope {

namespace {

// Beside the executable in a build tree; installed, in the game's own folder of libraries,
// found from the executable (bin/ or games/ beside lib/), so any prefix works.
std::filesystem::path ModulePath(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) exe = std::filesystem::absolute(argv0, ec);
    constexpr const char* kName = "hope-colony-sdl.so";
    const std::filesystem::path beside = exe.parent_path() / kName;
    if (std::filesystem::is_regular_file(beside, ec)) return beside;
    return (exe.parent_path() / HOPE_RELATIVE_MODULE_DIR / kName).lexically_normal();
}

}  // namespace

int RunSdlModule(int argc, char** argv) {
    const std::filesystem::path path = ModulePath(argc > 0 ? argv[0] : "hope-colony");
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        std::fprintf(stderr, "hope-colony: cannot load %s: %s\n", path.c_str(), dlerror());
        return 1;
    }
    using Entry = int (*)(int, char**);
    const auto run = reinterpret_cast<Entry>(dlsym(module, kSdlModuleEntry));
    if (run == nullptr) {
        std::fprintf(stderr, "hope-colony: %s has no %s\n", path.c_str(), kSdlModuleEntry);
        return 1;
    }
    // Never unloaded: what it leaves to run at exit (its statics' destructors) stays there.
    return run(argc, argv);
}

}  // namespace hope
