/*
 * Joins the links recorded as missing into one exception message, each as component.link, or
 * returns when none are missing.
 */
#include "platform/Wiring.h"

#include <stdexcept>

namespace hope {

void Wiring::Check() const {
    if (missing_.empty()) return;
    std::string names;
    for (const std::string& link : missing_)
        names += (names.empty() ? "" : ", ") + std::string(component_) + "." + link;
    throw std::logic_error(names + (missing_.size() == 1 ? " is" : " are") + " not wired");
}

}  // namespace hope
