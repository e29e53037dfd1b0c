/*
 * Fills a StudioLinks from links.yaml by matching each key of the map to the string it sets.
 * Problems go to ContentErrors while reading goes on, so one load can report several of them.
 */
#include "content/LinksContent.h"

#include <yaml-cpp/yaml.h>

#include <map>

#include "content/Content.h"
#include "platform/Device.h"

namespace hope {

void LoadLinks(const std::filesystem::path& dir, ContentErrors& errors, StudioLinks& out) {
    const std::string file = (dir / "links.yaml").string();
    YAML::Node root;
    if (!LoadYamlFile(dir / "links.yaml", file, errors, root)) return;
    if (!root.IsMap()) {
        errors.Add(file, root, "expected the six addresses of the studio's pages");
        return;
    }
    // Holds the addresses still to be filled, each name with a pointer to its string in out.
    std::map<std::string, std::string*> slots{
        {"tiktok", &out.tiktok},   {"youtube", &out.youtube},   {"instagram", &out.instagram},
        {"twitter", &out.twitter}, {"facebook", &out.facebook}, {"discord", &out.discord}};
    for (const auto& pair : root) {
        const std::string name = pair.first.Scalar();
        auto slot = slots.find(name);
        if (slot == slots.end()) {
            errors.Add(file, pair.first, "unexpected key \"" + name + "\"");
            continue;
        }
        const std::string address = pair.second.IsScalar() ? pair.second.Scalar() : "";
        // Only the browser may open these, and only over https: nothing else is handed on.
        if (!Device::IsWebAddress(address)) {
            errors.Add(file, pair.second, "\"" + name + "\" must be an https:// address");
            continue;
        }
        *slot->second = address;
        // A name is taken out once filled, so a second "tiktok" key no longer finds a slot and is
        // reported as unexpected.
        slots.erase(slot);
    }
    for (const auto& [name, slot] : slots) {
        if (slot->empty()) errors.Add(file, root, "the address \"" + name + "\" is missing");
    }
}

}  // namespace hope
