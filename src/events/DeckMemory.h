#pragma once

#include <set>
#include <string>
#include <vector>

namespace hope {

class SaveStore;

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

    // day is the day counter as the memory is written. Load forgets a memory written on a
    // later day than the game's: it belongs to a run the game has gone back from.
    void Save(SaveStore& store, float day) const;
    void Load(const SaveStore& store, float day);

  private:
    std::set<std::string> flags_;
    std::vector<FollowUp> pending_;
    std::set<std::string> seen_;
};

}  // namespace hope
