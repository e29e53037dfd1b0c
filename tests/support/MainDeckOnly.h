#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace hope::test {

// A copy of the game's content cut down to cards.yaml's deck: the card files go, and with
// them the conversations' calls on what those cards remember (flags set and cleared, cards
// sent on ahead), which would otherwise name flags and cards no longer there. A test that
// brings its own deck or story keeps exactly what it brought, and a test that plays the
// shipped deck from a fixed seed meets the same first cards whatever the card files add.
// A folder linked to the game's own is copied before anything in it is touched.
inline void KeepOnlyTheMainDeck(const std::filesystem::path& content) {
    namespace fs = std::filesystem;
    for (const char* folder : {"cards", "conversations"}) {
        const fs::path path = content / folder;
        if (!fs::is_symlink(path)) continue;
        const fs::path target = fs::read_symlink(path);
        fs::remove(path);
        fs::copy(target, path, fs::copy_options::recursive);
    }
    for (const auto& entry : fs::directory_iterator(content / "cards")) {
        if (entry.path().extension() == ".yaml") fs::remove(entry.path());
    }
    // cards.yaml's own cards remember with flags the card files declare and follow up with
    // cards the files hold: with the files gone, its cards forget and follow nothing up.
    {
        const fs::path deck = content / "cards.yaml";
        if (fs::is_symlink(deck)) {
            const fs::path target = fs::read_symlink(deck);
            fs::remove(deck);
            fs::copy_file(target, deck);
        }
        const std::regex memoryLine(R"(^\s*(sets|clears|followUp|flags|notFlags):)");
        const std::regex memoryInFlow(R"((notFlags|flags): \[[^\]]*\](, )?)");
        std::vector<std::string> lines;
        std::string line;
        std::ifstream in(deck);
        while (std::getline(in, line)) {
            if (std::regex_search(line, memoryLine)) continue;
            if (line.find("when: {") != std::string::npos)
                line = std::regex_replace(line, memoryInFlow, "");
            lines.push_back(line);
        }
        in.close();
        std::ofstream out(deck, std::ios::trunc);
        for (const std::string& kept : lines) out << kept << '\n';
    }
    const std::regex deckCall(R"(^\s*- (SetFlag|ClearFlag|FollowUp):)");
    const std::regex actionsKey(R"(^(\s*)actions:\s*$)");
    for (const auto& entry : fs::directory_iterator(content / "conversations")) {
        if (entry.path().extension() != ".yaml") continue;
        std::vector<std::string> lines;
        std::string line;
        std::ifstream in(entry.path());
        while (std::getline(in, line)) {
            if (!std::regex_search(line, deckCall)) lines.push_back(line);
        }
        in.close();
        std::ofstream out(entry.path(), std::ios::trunc);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // A list of actions that held only calls on the deck is left out as a whole.
            std::smatch key;
            if (std::regex_match(lines[i], key, actionsKey)) {
                const std::size_t indent = key[1].length();
                std::size_t next = i + 1;
                while (next < lines.size() &&
                       lines[next].find_first_not_of(' ') == std::string::npos)
                    ++next;
                if (next == lines.size() || lines[next].find_first_not_of(' ') <= indent) continue;
            }
            out << lines[i] << '\n';
        }
    }
}

// The game's content in a folder of its own with only cards.yaml's deck: every file and
// folder is linked to the game's own but the cards and the conversations, which are copied
// and cut down as above.
inline void LinkTheShippedContentWithOnlyTheMainDeck(const std::filesystem::path& shipped,
                                                     const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& entry : fs::directory_iterator(shipped)) {
        const fs::path name = entry.path().filename();
        if (name == "cards" || name == "conversations") {
            fs::copy(entry.path(), dir / name, fs::copy_options::recursive);
        } else {
            fs::create_symlink(entry.path(), dir / name);
        }
    }
    KeepOnlyTheMainDeck(dir);
}

}  // namespace hope::test
