/*
 * Turns the flags of the stores into one sentence: they are counted first, which settles none and
 * all at once, and otherwise the names are joined and put in place of {0}.
 */
#include "game/ledger/StockNames.h"

#include "platform/LanguageSetting.h"

namespace hope {

namespace {

// Indexed by flag position, so the order must match that of StockFlags.
constexpr const char* kNames[4] = {"stock.iron", "stock.water", "stock.oil", "stock.food"};

}  // namespace

std::string StockSentence(const LanguageSetting& language, const StockFlags& stocks,
                          const char* key, const char* allKey) {
    int count = 0;
    for (const bool flagged : stocks) count += flagged ? 1 : 0;
    if (count == 0) return "";
    if (count == 4) return language.Text(allKey);
    // "iron, oil and food": commas between, the last joined by the language's "and".
    std::string names;
    int named = 0;
    for (std::size_t i = 0; i < stocks.size(); ++i) {
        if (!stocks[i]) continue;
        // With three flagged, the second name follows a comma and the third, where named is 2,
        // follows "and".
        if (named > 0) names += named + 1 == count ? " " + language.Text("stock.and") + " " : ", ";
        names += language.Text(kNames[i]);
        ++named;
    }
    std::string text = language.Text(key);
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, names);
    return text;
}

}  // namespace hope
