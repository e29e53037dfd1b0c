#include "content/Content.h"

#include "content/EffectsContent.h"
#include "content/LinksContent.h"
#include "content/PeopleContent.h"

#include <yaml-cpp/yaml.h>

namespace hope {

bool LoadYamlFile(const std::filesystem::path& path, const std::string& shownName,
                  ContentErrors& errors, YAML::Node& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        errors.Add(shownName, 1, 1, "the file is missing");
        return false;
    }
    try {
        out = YAML::LoadFile(path.string());
        return true;
    } catch (const YAML::ParserException& e) {
        errors.Add(shownName, e.mark.line + 1, e.mark.column + 1, e.msg);
    } catch (const YAML::Exception& e) {
        errors.Add(shownName, 1, 1, e.what());
    }
    return false;
}

namespace {

bool ReadText(const YAML::Node& node, const std::string& file, const std::string& what,
              ContentErrors& errors, std::string& out) {
    if (!node.IsScalar()) {
        errors.Add(file, node, what + " must be a text");
        return false;
    }
    out = node.Scalar();
    if (out.empty()) {
        errors.Add(file, node, what + " is empty");
        return false;
    }
    return true;
}

}  // namespace

namespace {

// A map with exactly a Turkish and an English text; what names it in errors.
bool ReadBothLanguages(const YAML::Node& value, const std::string& file, const std::string& what,
                       ContentErrors& errors, LocalizationTable::Entry& entry) {
    if (!value.IsMap()) {
        errors.Add(file, value, what + " needs a Turkish and an English text");
        return false;
    }
    const std::size_t before = errors.Count();
    bool turkish = false;
    bool english = false;
    for (const auto& lang : value) {
        const std::string name = lang.first.Scalar();
        if (name == "Turkish" && !turkish) {
            turkish =
                ReadText(lang.second, file, "the Turkish text of " + what, errors, entry.turkish);
        } else if (name == "English" && !english) {
            english =
                ReadText(lang.second, file, "the English text of " + what, errors, entry.english);
        } else {
            errors.Add(file, lang.first, "unexpected key \"" + name + "\" in " + what);
        }
    }
    if (!value["Turkish"]) errors.Add(file, value, what + " has no Turkish text");
    if (!value["English"]) errors.Add(file, value, what + " has no English text");
    return errors.Count() == before;
}

}  // namespace

void LoadLocalizationTable(const YAML::Node& root, const std::string& file, ContentErrors& errors,
                           LocalizationTable& out) {
    if (!root.IsMap()) {
        errors.Add(file, root, "expected a map of text keys");
        return;
    }
    for (const auto& pair : root) {
        const std::string key = pair.first.Scalar();
        if (out.entries.count(key) != 0) {
            errors.Add(file, pair.first, "the text key \"" + key + "\" is defined twice");
            continue;
        }
        LocalizationTable::Entry entry;
        ReadBothLanguages(pair.second, file, "\"" + key + "\"", errors, entry);
        out.entries[key] = entry;
    }
}

void LoadTasks(const YAML::Node& root, const std::string& file, ContentErrors& errors,
               Content::Tasks& out) {
    constexpr std::size_t kStages = 7;
    if (!root.IsSequence()) {
        errors.Add(file, root, "expected a list of the seven task texts");
        return;
    }
    if (root.size() != kStages) {
        errors.Add(file, root,
                   "expected 7 task texts, one per stage, not " + std::to_string(root.size()));
    }
    std::size_t stage = 0;
    for (const auto& node : root) {
        LocalizationTable::Entry entry;
        ReadBothLanguages(node, file, "task " + std::to_string(stage++), errors, entry);
        out.turkish.push_back(entry.turkish);
        out.english.push_back(entry.english);
    }
}

Content Content::Load(const std::filesystem::path& dir, ContentErrors& errors) {
    Content content;
    content.dir = dir;
    YAML::Node texts;
    const std::string textsName = (dir / "texts.yaml").string();
    if (LoadYamlFile(dir / "texts.yaml", textsName, errors, texts)) {
        LoadLocalizationTable(texts, textsName, errors, content.texts);
    }
    LoadCardDeckContent(dir, errors, content.deck);
    LoadPeopleContent(dir, errors, content.people);
    CheckCardPeople(content.deck, content.people, (dir / "cards.yaml").string(), errors);
    LoadConversations(dir, errors, content.conversations);
    // A ship that comes home must have someone to tell its story, or it would end nowhere.
    for (const char* city : kCityConversationIds) {
        const auto it = content.conversations.byId.find(city);
        if (it == content.conversations.byId.end() || it->second.kind != "city") {
            errors.Add((dir / "conversations").string(), 1, 1,
                       std::string("there is no city conversation \"") + city +
                           "\" for the ship that comes back from there");
        }
    }
    LoadLinks(dir, errors, content.links);
    LoadIntro(dir, errors, content.intro);
    LoadEffects(dir, errors, content.effects);
    YAML::Node tasks;
    const std::string tasksName = (dir / "tasks.yaml").string();
    if (LoadYamlFile(dir / "tasks.yaml", tasksName, errors, tasks)) {
        LoadTasks(tasks, tasksName, errors, content.tasks);
    }
    return content;
}

std::filesystem::path Content::DefaultDir(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec && argv0 != nullptr) exe = std::filesystem::absolute(argv0, ec);
    for (const auto& candidate : {exe.parent_path() / "content",
                                  exe.parent_path() / ".." / "share" / "hope-colony" / "content"}) {
        if (std::filesystem::is_regular_file(candidate / "texts.yaml", ec)) return candidate;
    }
    return HOPE_SOURCE_CONTENT_DIR;
}

}  // namespace hope
