#include "content/ContentErrors.h"

#include "platform/OneLine.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>

namespace hope {

void ContentErrors::Add(const std::string& file, int line, int column, const std::string& message) {
    // Errors quote what the file holds, and a line break or a terminal's escape in it must
    // not pass for another error line or rewrite the terminal.
    lines_.push_back(EscapedForOneLine(file) + ":" + std::to_string(std::max(line, 1)) + ":" +
                     std::to_string(std::max(column, 1)) +
                     ": error: " + EscapedForOneLine(message));
}

void ContentErrors::Add(const std::string& file, const YAML::Node& node,
                        const std::string& message) {
    // An empty document's node has no place; it is reported at the start of the file.
    const YAML::Mark mark = node.Mark();
    Add(file, mark.line + 1, mark.column + 1, message);
}

void ContentErrors::Add(const ContentPlace& place, const std::string& message) {
    Add(place.file, place.line, place.column, message);
}

std::string ContentErrors::Joined() const {
    std::string out;
    for (const auto& line : lines_) out += line + "\n";
    return out;
}

}  // namespace hope
