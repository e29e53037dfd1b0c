/*
 * Translates between strategies and their names through one table, which parsing, naming and
 * listing all walk in order.
 */
#include "simulation/Strategy.h"

namespace hope {

namespace {

struct Named {
    Strategy strategy;
    const char* name;
};

// A new strategy needs a row here, or it can be neither parsed nor listed. The row order is the
// order of the names in the list.
constexpr Named kStrategies[] = {{Strategy::First, "first"},
                                 {Strategy::Second, "second"},
                                 {Strategy::Random, "random"},
                                 {Strategy::Careful, "careful"},
                                 {Strategy::Everything, "everything"},
                                 {Strategy::Hopeful, "hopeful"},
                                 {Strategy::Even, "even"},
                                 {Strategy::Harbour, "harbour"}};

}  // namespace

// The match is exact, so "Careful" is refused; out keeps its old value then.
bool ParseStrategy(const std::string& name, Strategy& out) {
    for (const Named& s : kStrategies) {
        if (name == s.name) {
            out = s.strategy;
            return true;
        }
    }
    return false;
}

const char* StrategyName(Strategy strategy) {
    for (const Named& s : kStrategies) {
        if (s.strategy == strategy) return s.name;
    }
    // Reached only by a value without a row in the table.
    return "first";
}

std::vector<std::string> StrategyNames() {
    std::vector<std::string> names;
    for (const Named& s : kStrategies) names.emplace_back(s.name);
    return names;
}

}  // namespace hope
