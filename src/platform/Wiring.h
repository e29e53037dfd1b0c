#pragma once

#include <string>
#include <vector>

namespace hope {

// The links a component cannot work without, checked once its scene is built: a link left
// unmade stops the scene's build with the component's and the link's names, rather than
// waiting as a null for the first day that follows it.
class Wiring {
  public:
    // The names are literals, copied only for a link that is missing: a scene checks every
    // card's links each time it is built.
    explicit Wiring(const char* component) : component_(component) {}

    template <typename T>
    Wiring& Needs(const char* link, const T* target) {
        if (target == nullptr) missing_.emplace_back(link);
        return *this;
    }
    // One of a list of links, named with its place in it ("panels[2]").
    template <typename T>
    Wiring& Needs(const char* list, std::size_t index, const T* target) {
        if (target == nullptr)
            missing_.push_back(std::string(list) + "[" + std::to_string(index) + "]");
        return *this;
    }
    // A list of links, each made and at least `count` of them.
    template <typename T>
    Wiring& NeedsAll(const char* link, const std::vector<T*>& targets, std::size_t count) {
        bool made = targets.size() >= count;
        for (const T* target : targets) made = made && target != nullptr;
        if (!made) missing_.emplace_back(link);
        return *this;
    }

    // Throws std::logic_error naming every link not made ("SourceManager.shipYard is not
    // wired"), and does nothing when all are.
    void Check() const;

  private:
    const char* component_;
    std::vector<std::string> missing_;
};

}  // namespace hope
