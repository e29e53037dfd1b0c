/*
 * Writes a card's answer into the deck's memory; a flag the option both sets and clears ends up
 * cleared.
 */
#include "colony/DeckFlow.h"

namespace hope::rules {

bool RememberAnswer(DeckMemory& memory, const CardContent& card, int choice, int today) {
    if (choice == 1 || choice == 2) {
        const CardOption& option = card.options[choice - 1];
        for (const NamedAt& flag : option.sets) memory.Set(flag.name);
        for (const NamedAt& flag : option.clears) memory.Clear(flag.name);
        if (!option.followUp.card.name.empty())
            memory.Schedule(option.followUp.card.name, today + option.followUp.days);
    }
    // Drop takes only an entry due by today, so a follow-up of this same card scheduled just above
    // for a later day stays.
    if (!memory.Pending().empty()) memory.Drop(card.id, today);
    if (!card.once) return false;
    memory.MarkSeen(card.id);
    return true;
}

}  // namespace hope::rules
