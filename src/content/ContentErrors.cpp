#include "content/ContentErrors.h"

#include <yaml-cpp/yaml.h>

namespace hope {

void ContentErrors::Add(const std::string& file, int line, int column, const std::string& message) {
    lines_.push_back(file + ":" + std::to_string(line) + ":" + std::to_string(column) +
                     ": error: " + message);
}

void ContentErrors::Add(const std::string& file, const YAML::Node& node,
                        const std::string& message) {
    const YAML::Mark mark = node.Mark();
    Add(file, mark.line + 1, mark.column + 1, message);
}

std::string ContentErrors::Joined() const {
    std::string out;
    for (const auto& line : lines_) out += line + "\n";
    return out;
}

}  // namespace hope
