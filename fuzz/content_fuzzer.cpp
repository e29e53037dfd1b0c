// One content file per input: its path under the content folder on the first line, its
// text after. The file is written into a folder of its own and read by its loader, as the
// game reads it. A file its loader accepts takes the place of the game's own and the scene
// that shows it is played, since content the checker accepts must play.
#include <yaml-cpp/yaml.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "FuzzPlay.h"
#include "content/CardContent.h"
#include "content/ConversationContent.h"
#include "content/EffectsContent.h"
#include "content/IntroContent.h"
#include "content/LinksContent.h"
#include "platform/MemorySaveStore.h"

namespace hope::fuzz {
namespace {

namespace fs = std::filesystem;

// A content folder whose pictures are the game's, so that named pictures can exist.
const fs::path& Folder() {
    static const fs::path dir = [] {
        const fs::path made = ScratchDir() / "content";
        fs::create_directories(made / "conversations");
        fs::create_directory_symlink(fs::path(HOPE_SOURCE_CONTENT_DIR) / "art", made / "art");
        fs::create_directory_symlink(fs::path(HOPE_SOURCE_CONTENT_DIR) / "sounds", made / "sounds");
        return made;
    }();
    return dir;
}

// Loads the one file into a copy of the game's content; the scene to play it in, or empty
// when the loader refused it.
std::string LoadInto(const std::string& name, Content& content) {
    const fs::path& dir = Folder();
    ContentErrors errors;
    std::string scene = "Game";
    if (name == "texts.yaml") {
        YAML::Node root;
        content.texts = {};
        if (LoadYamlFile(dir / name, name, errors, root))
            LoadLocalizationTable(root, name, errors, content.texts);
        scene = "MainMenu";
    } else if (name == "tasks.yaml") {
        YAML::Node root;
        content.tasks = {};
        if (LoadYamlFile(dir / name, name, errors, root))
            LoadTasks(root, name, errors, content.tasks);
    } else if (name == "cards.yaml" || name == "endings.yaml") {
        // The deck's loader reads both; the other is the game's own.
        fs::copy_file(fs::path(HOPE_SOURCE_CONTENT_DIR) /
                          (name == "cards.yaml" ? "endings.yaml" : "cards.yaml"),
                      dir / (name == "cards.yaml" ? "endings.yaml" : "cards.yaml"),
                      fs::copy_options::overwrite_existing);
        content.deck = {};
        LoadCardDeckContent(dir, errors, content.deck);
    } else if (name == "links.yaml") {
        content.links = {};
        LoadLinks(dir, errors, content.links);
        scene = "MainMenu";
    } else if (name == "intro.yaml") {
        content.intro = {};
        LoadIntro(dir, errors, content.intro);
        scene = "Intro";
    } else if (name == "effects.yaml") {
        content.effects.clear();
        LoadEffects(dir, errors, content.effects);
    } else {
        ConversationLibrary library;
        LoadConversations(dir, errors, library);
        for (auto& [id, pair] : library.byId) content.conversations.byId[id] = pair;
    }
    return errors.Empty() ? scene : std::string();
}

bool Known(std::string_view name) {
    constexpr std::string_view files[] = {"texts.yaml", "tasks.yaml", "cards.yaml",  "endings.yaml",
                                          "links.yaml", "intro.yaml", "effects.yaml"};
    for (std::string_view file : files) {
        if (name == file) return true;
    }
    // A conversation: one file of the folder, named as the loader wants it.
    constexpr std::string_view folder = "conversations/";
    if (name.substr(0, folder.size()) != folder) return false;
    const std::string_view file = name.substr(folder.size());
    if (file.size() < 6 || file.substr(file.size() - 5) != ".yaml") return false;
    for (const char c : file.substr(0, file.size() - 5)) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    return true;
}

}  // namespace
}  // namespace hope::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hope;
    using namespace hope::fuzz;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto newline = input.find('\n');
    if (newline == std::string_view::npos) return 0;
    const std::string name(input.substr(0, newline));
    if (!Known(name)) return 0;
    const fs::path file = Folder() / name;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << input.substr(newline + 1);
    }
    Content content = GameContent();
    content.dir = Folder();
    const std::string scene = LoadInto(name, content);
    fs::remove(file);
    if (!scene.empty()) {
        MemorySaveStore store;
        store.SetString("LocalizationSetting", "English");
        Play(content, store, scene);
    }
    return 0;
}
