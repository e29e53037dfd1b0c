#pragma once

#include <string>

#include "colony/LedgerRules.h"

namespace hope {

class LanguageSetting;

// The text of `key` with the flagged stores named in place of {0} ("Not enough iron and
// food", "Yeterli demir ve gıda yok"), or the text of `allKey` when all four are flagged,
// since a list of every store reads worse than a word for all of them. Empty when none is.
std::string StockSentence(const LanguageSetting& language, const StockFlags& stocks,
                          const char* key, const char* allKey);

}  // namespace hope
