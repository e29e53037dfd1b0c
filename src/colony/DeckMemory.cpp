/*
 * Holds the flags, seen cards and pending follow-ups of a run, and turns them into lines of text
 * and back. Joined and PendingText put one space between entries and Words splits on spaces, so a
 * name must hold no space to survive the round trip. Pending entries stay in the order they were
 * scheduled, which DueBy and Drop use to settle ties.
 */
#include "colony/DeckMemory.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace hope {

namespace {

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        // Skips the empty words that leading or doubled spaces would give.
        if (end > at) words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

std::string Joined(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
    return text;
}

}  // namespace

void DeckMemory::Schedule(const std::string& card, int due) {
    pending_.push_back({card, due});
}

std::vector<DeckMemory::FollowUp> DeckMemory::DueBy(int day) const {
    std::vector<FollowUp> due;
    for (const FollowUp& f : pending_) {
        if (f.due <= day) due.push_back(f);
    }
    // Stable, so follow-ups due the same day keep the order they were scheduled in.
    std::stable_sort(due.begin(), due.end(),
                     [](const FollowUp& a, const FollowUp& b) { return a.due < b.due; });
    return due;
}

void DeckMemory::Drop(const std::string& card, int day) {
    auto earliest = pending_.end();
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        // The strict comparison keeps the first made of two due the same day. With p1 due on 12
        // and on 9, a drop on day 10 removes the 9 and leaves the 12.
        if (it->card == card && it->due <= day &&
            (earliest == pending_.end() || it->due < earliest->due)) {
            earliest = it;
        }
    }
    if (earliest != pending_.end()) pending_.erase(earliest);
}

void DeckMemory::Forget() {
    flags_.clear();
    pending_.clear();
    seen_.clear();
}

std::string DeckMemory::FlagsText() const {
    return Joined(flags_);
}

std::string DeckMemory::PendingText() const {
    std::string pending;
    for (const FollowUp& f : pending_) {
        pending += (pending.empty() ? "" : " ") + f.card + "@" + std::to_string(f.due);
    }
    return pending;
}

std::string DeckMemory::SeenText() const {
    return Joined(seen_);
}

void DeckMemory::Restore(const std::string& flags, const std::string& seen,
                         const std::string& pending) {
    Forget();
    for (const std::string& flag : Words(flags)) Set(flag);
    for (const std::string& card : Words(seen)) MarkSeen(card);
    for (const std::string& entry : Words(pending)) {
        // The last @ is the separator, so a card name may itself contain one; an entry with no
        // name before it is skipped.
        const std::size_t at = entry.rfind('@');
        if (at == std::string::npos || at == 0) continue;
        int due = 0;
        const char* first = entry.data() + at + 1;
        const char* last = entry.data() + entry.size();
        const auto [end, ec] = std::from_chars(first, last, due);
        // The number must fill the rest of the entry: "p1@40" is kept, while "p1@", "p1@4x" and a
        // day too large for an int are left out.
        if (ec != std::errc() || end != last) continue;
        Schedule(entry.substr(0, at), due);
    }
}

}  // namespace hope
