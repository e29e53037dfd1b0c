#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/ContentPlace.h"

namespace YAML {
class Node;
}

namespace hope {

// Content errors, reported the way a compiler reports them:
//   content/cards.yaml:41:17: error: option 2 has no English text
// Loading keeps going after an error so that one run shows every fault.
class ContentErrors {
  public:
    void Add(const std::string& file, int line, int column, const std::string& message);
    // At a YAML node's place (yaml-cpp counts from 0; we count from 1).
    void Add(const std::string& file, const YAML::Node& node, const std::string& message);

    void Add(const ContentPlace& place, const std::string& message);

    bool Empty() const { return lines_.empty(); }
    std::size_t Count() const { return lines_.size(); }
    const std::vector<std::string>& Lines() const { return lines_; }
    std::string Joined() const;

  private:
    std::vector<std::string> lines_;
};

}  // namespace hope
