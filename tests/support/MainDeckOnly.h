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
// brings its own deck or story keeps exactly what it brought, and the cards the shipped
// conversations send on ahead cannot turn up in a game scripted without them.
inline void KeepOnlyTheMainDeck(const std::filesystem::path& content) {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(content / "cards")) {
        if (entry.path().extension() == ".yaml") fs::remove(entry.path());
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

}  // namespace hope::test
