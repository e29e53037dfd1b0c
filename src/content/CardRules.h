#pragma once

#include <string>
#include <vector>

#include "content/CardContent.h"
#include "content/ContentReader.h"

namespace hope {

// The parts of a card file that make the deck remember: a card's conditions, the flags an
// option sets and clears, its follow-up, and a file's declared flags. Names are only read
// here; whether a flag is declared or a card exists is told once every file is in
// (CheckDeckRules).

// A name of a flag or a card: a-z, 0-9 and _.
bool IsContentName(const std::string& name);

void LoadCardConditions(const ContentReader& r, const ContentReader::Field& field,
                        CardConditions& out);
// A list of flag names; what names it in errors ("the flags set by option 1").
void LoadFlagList(const ContentReader& r, const ContentReader::Field& field,
                  const std::string& what, std::vector<NamedAt>& out);
void LoadFollowUp(const ContentReader& r, const ContentReader::Field& field,
                  const std::string& what, FollowUp& out);
// true or false, nothing else.
bool LoadSwitch(const ContentReader& r, const ContentReader::Field& field, const std::string& what,
                bool& out);

// The most days a follow-up may wait: beyond any game's length.
inline constexpr int kMaxFollowUpDays = 400;

}  // namespace hope
