/*
 * Turns the content folder into one checked Content. Content::Load runs the loaders in an order
 * that matters: the deck checks need the people and the conversations already read, and the
 * layouts need the texts. Faults found here are added to the shared ContentErrors and loading goes
 * on, so one start can report many of them. The files read here go through LoadYamlFile, which
 * checks size, then bytes, then syntax, then that there is a single document, before their nodes
 * reach LoadLocalizationTable or LoadTasks. Both of those read their pairs of texts through
 * ReadBothLanguages.
 */
#include "content/Content.h"

#include "content/DeckRules.h"
#include "content/EffectsContent.h"
#include "content/LinksContent.h"
#include "content/PeopleContent.h"

#include <yaml-cpp/depthguard.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/parser.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>

namespace hope {

namespace {

// Where documents begin, and nothing else of the file.
class DocumentStarts : public YAML::EventHandler {
  public:
    // Overwritten at each document's start, so after two documents it holds the place of the
    // second.
    YAML::Mark last;
    void OnDocumentStart(const YAML::Mark& mark) override { last = mark; }
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark&, YAML::anchor_t) override {}
    void OnAlias(const YAML::Mark&, YAML::anchor_t) override {}
    void OnScalar(const YAML::Mark&, const std::string&, YAML::anchor_t,
                  const std::string&) override {}
    void OnSequenceStart(const YAML::Mark&, const std::string&, YAML::anchor_t,
                         YAML::EmitterStyle::value) override {}
    void OnSequenceEnd() override {}
    void OnMapStart(const YAML::Mark&, const std::string&, YAML::anchor_t,
                    YAML::EmitterStyle::value) override {}
    void OnMapEnd() override {}
};

// Whether the text holds a document after its first. Only two are asked for: on some
// broken texts yaml-cpp finds empty documents without end, and its LoadAll never returns.
bool SecondDocument(const std::string& text, const YAML::Node& first, YAML::Mark& where) {
    // A document after a map must be marked by a line that begins with "---" (or follows
    // one that begins with "..."): without either, the text holds one document, and the
    // whole of it need not be parsed a second time to say so. Anything but a map (a stray
    // comma is read as empty documents without end) is looked at in full.
    bool marked = !first.IsMap();
    // Goes from line start to line start. Near the end of the text compare sees fewer than three
    // characters and simply finds no match. A line that only looks like a marker, say inside a
    // block text, costs one more parse, and that parse decides.
    for (std::size_t at = 0; at < text.size() && !marked;) {
        marked = text.compare(at, 3, "---") == 0 || text.compare(at, 3, "...") == 0;
        const std::size_t end = text.find('\n', at);
        at = end == std::string::npos ? text.size() : end + 1;
    }
    if (!marked) return false;
    std::istringstream stream(text);
    YAML::Parser parser(stream);
    DocumentStarts starts;
    // False here means the text holds no document at all; false from the next call means it ended
    // after the first. In both cases where is left as it was.
    if (!parser.HandleNextDocument(starts)) return false;
    if (!parser.HandleNextDocument(starts)) return false;
    where = starts.last;
    return true;
}

}  // namespace

bool LoadYamlFile(const std::filesystem::path& path, const std::string& shownName,
                  ContentErrors& errors, YAML::Node& out) {
    std::error_code ec;
    // With an error code the question does not throw. A folder of this name is not a regular file
    // either, so it too is told as missing.
    if (!std::filesystem::is_regular_file(path, ec)) {
        errors.Add(shownName, 1, 1, "the file is missing");
        return false;
    }
    // Asked before reading, so that a huge file is never brought into memory. If the size cannot
    // be had, the read goes ahead and the bytes themselves are measured afterwards.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size > kMaxYamlBytes) {
        errors.Add(shownName, 1, 1,
                   "the file is " + std::to_string(size) +
                       " bytes; a content file may have at most " + std::to_string(kMaxYamlBytes));
        return false;
    }
    std::string text;
    try {
        std::ifstream in(path, std::ios::binary);
        // The iterators read from the stream's buffer and do not set its end or fail flags, so
        // after a full read the stream still tests as good and the check below catches a file that
        // did not open.
        if (in) text.assign(std::istreambuf_iterator<char>(in), {});
        if (!in || in.bad()) {
            errors.Add(shownName, 1, 1, "the file cannot be read");
            return false;
        }
    } catch (const std::exception& e) {
        // A read that fails part-way (a disk fault, a special file) throws from the stream.
        errors.Add(shownName, 1, 1, std::string("the file cannot be read: ") + e.what());
        return false;
    }
    // The file may have grown since its size was asked, or that question may have failed.
    if (text.size() > kMaxYamlBytes) {
        errors.Add(shownName, 1, 1, "the file is larger than a content file may be");
        return false;
    }
    int line = 1;
    int column = 1;
    // Runs before the parser, so that yaml-cpp only gets valid UTF-8 and the fault is reported at
    // its own line and column.
    if (const std::string problem = TextFileProblem(text, line, column); !problem.empty()) {
        errors.Add(shownName, line, column, problem);
        return false;
    }
    try {
        // An empty file parses to a null node without an error. It is up to the caller's loader to
        // refuse it, as both loaders here do when they ask for a map or a list.
        out = YAML::Load(text);
        YAML::Mark second;
        if (SecondDocument(text, out, second)) {
            errors.Add(shownName, second.line + 1, second.column + 1,
                       "a second document begins here; a content file holds one");
            return false;
        }
        return true;
    } catch (const YAML::DeepRecursion& e) {
        // DeepRecursion is a kind of ParserException, so it must be caught before it or this
        // wording would never be used.
        errors.Add(shownName, e.mark.line + 1, e.mark.column + 1,
                   "the file nests maps and lists too deep to read");
    } catch (const YAML::ParserException& e) {
        // msg is the bare message; what() would repeat the place, which is already given here.
        errors.Add(shownName, e.mark.line + 1, e.mark.column + 1, e.msg);
    } catch (const std::exception& e) {
        errors.Add(shownName, 1, 1, e.what());
    }
    return false;
}

// The column counts characters, not bytes: a two-byte letter such as "ş" moves it by one, and so
// does a tab. On a fault both numbers stay at the faulty character.
std::string TextFileProblem(std::string_view text, int& line, int& column) {
    line = 1;
    column = 1;
    std::size_t i = 0;
    // yaml-cpp reads a byte-order mark itself.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++line;
            column = 1;
            ++i;
            continue;
        }
        if (c < 0x20 && c != '\t' && c != '\r') return "the file holds a control character";
        if (c == 0x7f) return "the file holds a control character";
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0) return "the file is not UTF-8 text";
        i += length;
        ++column;
    }
    return {};
}

// The caller must pass a position inside the text, since the first byte is read unchecked. For the
// bytes C5 9F the first gives 5 and the second 0x1F, so the point is 5 * 64 + 31 = 0x15F, and the
// length 2 is returned.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const unsigned char first = byte(0);
    std::size_t length = 0;
    std::uint32_t point = 0;
    if (first < 0x80) return 1;
    // C0 and C1 could only begin overlong forms, F5 and above only points past Unicode's end, and
    // 80 to BF only continue a sequence. All of them fall through to 0.
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
        point = first & 0x1Fu;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        point = first & 0x0Fu;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        point = first & 0x07u;
    } else {
        return 0;
    }
    // Must come before the loop, which reads the following bytes: a sequence cut off by the text's
    // end is refused here.
    if (at + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0u) != 0x80u) return 0;
        point = (point << 6) | (byte(k) & 0x3Fu);
    }
    // Overlong forms, surrogates and points past Unicode's end are not UTF-8.
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    // least is indexed by the length. E0 80 AF decodes to 0x2F, which is below the 0x800 that
    // three bytes must reach, so it is refused.
    if (point < least[length] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) return 0;
    return length;
}

namespace {

// A scalar is put into out before it is checked, so out may hold a faulty text when this returns
// false.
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
    // The file's raw bytes have passed already, but an escape in a quoted YAML text can still
    // bring in a control character, so the parsed text is checked again.
    if (const std::string problem = TextProblem(out); !problem.empty()) {
        errors.Add(file, node, what + " " + problem);
        return false;
    }
    return true;
}

}  // namespace

namespace {

// A map with exactly a Turkish and an English text; what names it in errors.
// Keys in also are the caller's to read.
bool ReadBothLanguages(const YAML::Node& value, const std::string& file, const std::string& what,
                       ContentErrors& errors, LocalizationTable::Entry& entry,
                       std::initializer_list<std::string_view> also = {}) {
    if (!value.IsMap()) {
        errors.Add(file, value, what + " needs a Turkish and an English text");
        return false;
    }
    // Success is judged by whether this call added errors, because the list may already hold some
    // from earlier files.
    const std::size_t before = errors.Count();
    bool turkish = false;
    bool english = false;
    for (const auto& lang : value) {
        const std::string name = lang.first.Scalar();
        // Once a language has been read well, a second key of the same name falls to the last
        // branch and is reported as unexpected.
        if (name == "Turkish" && !turkish) {
            turkish =
                ReadText(lang.second, file, "the Turkish text of " + what, errors, entry.turkish);
        } else if (name == "English" && !english) {
            english =
                ReadText(lang.second, file, "the English text of " + what, errors, entry.english);
        } else if (std::find(also.begin(), also.end(), name) == also.end()) {
            errors.Add(file, lang.first, "unexpected key \"" + name + "\" in " + what);
        }
    }
    // Asks only whether the key is there. A key with a faulty text was reported by ReadText and is
    // not also called missing.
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
        // The first definition wins; the later one is reported and its texts are not looked at.
        if (out.entries.count(key) != 0) {
            errors.Add(file, pair.first, "the text key \"" + key + "\" is defined twice");
            continue;
        }
        LocalizationTable::Entry entry;
        ReadBothLanguages(pair.second, file, "\"" + key + "\"", errors, entry);
        // Stored even when faulty, so that a repeat of the key is still recognised.
        out.entries[key] = entry;
    }
}

// Wording for the errors only. It repeats kDeeds by hand, so a change there must be made here as
// well.
constexpr const char* kDeedList = "everyoneWorks, harbourBuilt or shipSent";

bool IsDeed(const std::string& name) {
    return std::find(std::begin(kDeeds), std::end(kDeeds), name) != std::end(kDeeds);
}

void LoadTasks(const YAML::Node& root, const std::string& file, ContentErrors& errors,
               Content::Tasks& out) {
    constexpr std::size_t kStages = 7;
    if (!root.IsSequence()) {
        errors.Add(file, root, "expected a list of the seven task texts");
        return;
    }
    // A wrong count does not stop the loop, so the faults of the single entries are reported in
    // the same run.
    if (root.size() != kStages) {
        errors.Add(file, root,
                   "expected 7 task texts, one per stage, not " + std::to_string(root.size()));
    }
    std::size_t stage = 0;
    for (const auto& node : root) {
        const std::string what = "task " + std::to_string(stage);
        LocalizationTable::Entry entry;
        // "first" is let through here and read below; without naming it, it would be an unexpected
        // key.
        ReadBothLanguages(node, file, what, errors, entry, {"first"});
        out.turkish.push_back(entry.turkish);
        out.english.push_back(entry.english);
        // yaml-cpp throws when a scalar is asked for a key, so only a map is asked.
        const YAML::Node first = node.IsMap() ? node["first"] : YAML::Node();
        if (first && !first.IsSequence()) {
            errors.Add(file, first, "the deeds before " + what + " must be a list");
        } else if (first) {
            for (const auto& deed : first) {
                Content::Deed d;
                d.stage = static_cast<int>(stage);
                LocalizationTable::Entry words;
                ReadBothLanguages(deed, file, "a deed of " + what, errors, words, {"done"});
                d.turkish = words.turkish;
                d.english = words.english;
                const YAML::Node done = deed.IsMap() ? deed["done"] : YAML::Node();
                // A done that is a list or a map becomes an empty name, which is no deed and is
                // reported as unknown below.
                d.done = done && done.IsScalar() ? done.Scalar() : "";
                if (!done) {
                    errors.Add(file, deed, "a deed of " + what + " needs a done: " + kDeedList);
                } else if (!IsDeed(d.done)) {
                    errors.Add(file, done,
                               "unknown deed \"" + d.done + "\"; a deed is one of " + kDeedList);
                }
                // Deeds of all stages share one list, in file order; stage tells them apart,
                // counted from 0.
                out.deeds.push_back(std::move(d));
            }
        }
        ++stage;
    }
}

Content Content::Load(const std::filesystem::path& dir, ContentErrors& errors) {
    Content content;
    content.dir = dir;
    YAML::Node texts;
    const std::string textsName = (dir / "texts.yaml").string();
    // A failed file leaves its part empty and the rest is still loaded.
    if (LoadYamlFile(dir / "texts.yaml", textsName, errors, texts)) {
        LoadLocalizationTable(texts, textsName, errors, content.texts);
    }
    LoadCardDeckContent(dir, errors, content.deck);
    LoadPeopleContent(dir, errors, content.people);
    CheckCardPeople(content.deck, content.people, (dir / "cards.yaml").string(), errors);
    LoadConversations(dir, errors, content.conversations);
    CheckDeckRules(content.deck, content.conversations, content.people, errors);
    // A ship that comes home must have someone to tell its story, or it would end nowhere.
    for (const char* city : kCityConversationIds) {
        // The id alone is not enough: a conversation of that name but of another kind counts as
        // absent.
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
    LoadLayouts(dir, content.texts, errors, content.layouts);
    return content;
}

// Stricter than TextFileProblem, since tabs and carriage returns are refused too. It gives no
// place, because the caller reports the node's.
std::string TextProblem(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A line break is part of a text; nothing else below a space is.
        if ((c < 0x20 && c != '\n') || c == 0x7f) return "holds a control character";
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0) return "is not UTF-8 text";
        i += length;
    }
    return {};
}

// Tries the folder beside the executable, then the installed one, and takes the first that holds
// texts.yaml. Only when neither does is the choice between the installed folder and the source
// tree made.
std::filesystem::path Content::DefaultDir(const char* argv0) {
    std::error_code ec;
    // The link names the running program whatever the working folder is; argv0 serves only where
    // the link cannot be read.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec && argv0 != nullptr) exe = std::filesystem::absolute(argv0, ec);
    const std::filesystem::path installed =
        (exe.parent_path() / HOPE_RELATIVE_DATA_ROOT / "hope-colony" / "content")
            .lexically_normal();
    for (const auto& candidate : {exe.parent_path() / "content", installed}) {
        if (std::filesystem::is_regular_file(candidate / "texts.yaml", ec)) return candidate;
    }
    // An installed game (its menu entry among the data beside it) reads only its own
    // content: a source tree it happened to be built from is another game, or none at all.
    const auto entry = exe.parent_path() / HOPE_RELATIVE_DATA_ROOT / "applications" /
                       (std::string(HOPE_APP_ID) + ".desktop");
    // The installed path is returned although it has no texts.yaml, so loading then reports the
    // missing file instead of quietly using other content.
    if (std::filesystem::is_regular_file(entry, ec)) return installed;
    return HOPE_SOURCE_CONTENT_DIR;
}

}  // namespace hope
