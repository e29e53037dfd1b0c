/*
 * The defaults of a host that adds nothing of its own: the save file as opened becomes the store,
 * and neither step that could end the start does.
 */
#include "boot/BootHost.h"

#include "platform/SqliteSaveStore.h"

namespace hope {

std::unique_ptr<SaveStore> BootHost::Store(std::unique_ptr<SqliteSaveStore> opened) {
    return opened;
}

bool BootHost::OpenOutputs(const std::filesystem::path&, std::string&) {
    return true;
}

void BootHost::EngineMade(Engine&) {}

bool BootHost::BeforeFirstScene(Engine&, std::string&) {
    return true;
}

}  // namespace hope
