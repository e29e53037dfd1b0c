#pragma once

#include "content/CardContent.h"
#include "content/ContentErrors.h"
#include "content/ConversationContent.h"
#include "content/PeopleContent.h"

namespace hope {

// What only the whole content can tell about the deck's memory, each fault at its place:
// a flag no card file declares, a follow-up to a card that does not exist, someone present
// who is not in people.yaml, a card that can never be drawn (conditions that cannot hold
// together, a follow-up-only card nothing schedules, a flag it needs that nothing that can
// happen sets), and a one-off event that could come back: a card that sets a flag whatever
// is chosen, which nothing clears, yet neither is once nor refuses that flag.
void CheckDeckRules(const CardDeckContent& deck, const ConversationLibrary& conversations,
                    const PeopleContent& people, ContentErrors& errors);

// The first day on which the story path can be this one, by the episodes that set it; -1
// when no conversation sets it. Path 0 holds from day 0.
int FirstDayOfPath(const ConversationLibrary& conversations, int path);
// The first day the rich can arrive, by the conversations that bring them; -1 when none
// does.
int FirstDayOfTheRich(const ConversationLibrary& conversations);
// The day from which the path can no longer be 0: the first episode every game plays that
// sets a path on every way; kNoLastDay when there is none.
int LastDayOfNoPath(const ConversationLibrary& conversations);

}  // namespace hope
