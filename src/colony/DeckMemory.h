#pragma once

#include <set>
#include <string>
#include <vector>

namespace hope {

// What the deck remembers of one run: the flags the choices and conversations set, the
// follow-up cards still to come, and the once-only cards already answered. Kept in the
// store beside the saved game; a new game and a restore begin it empty.
class DeckMemory {
  public:
    struct FollowUp {
        std::string card;
        int due = 0;  // the first day it may be the day's card
        friend bool operator==(const FollowUp&, const FollowUp&) = default;
    };

    bool IsSet(const std::string& flag) const { return flags_.count(flag) != 0; }
    void Set(const std::string& flag) { flags_.insert(flag); }
    void Clear(const std::string& flag) { flags_.erase(flag); }
    const std::set<std::string>& Flags() const { return flags_; }

    void Schedule(const std::string& card, int due);
    // The follow-ups due by the day, the earliest first (of two due the same day, the one
    // made first).
    std::vector<FollowUp> DueBy(int day) const;
    // The earliest follow-up of the card due by the day leaves the list: it was answered,
    // or dropped. One not yet due stays.
    void Drop(const std::string& card, int day);
    const std::vector<FollowUp>& Pending() const { return pending_; }

    void MarkSeen(const std::string& card) { seen_.insert(card); }
    bool WasSeen(const std::string& card) const { return seen_.count(card) != 0; }

    void Forget();

    // The memory as the save keeps it: each list as one line of words, a follow-up as its
    // card and due day ("p1@40").
    std::string FlagsText() const;
    std::string PendingText() const;
    std::string SeenText() const;
    // The memory those lines keep, and nothing else; a damaged follow-up is left out
    // rather than read as some other day.
    void Restore(const std::string& flags, const std::string& seen, const std::string& pending);

  private:
    std::set<std::string> flags_;
    std::vector<FollowUp> pending_;
    std::set<std::string> seen_;
};

}  // namespace hope
