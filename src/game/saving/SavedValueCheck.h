#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace hope {

class SaveStore;

// Looks at every number of a saved game before it is played. A value of another kind, a
// NaN or an infinity is not taken: the backup set's value stands in for it, or, where that
// is unusable too, the value a new colony begins with. Any finite number of the right kind
// is taken as saved, however odd (adults below zero after the test keys, a countdown of
// 40): the game plays on from whatever its numbers hold, and its buildings, ships, story
// path and explanations read their codes by comparison, so an unknown code matches none.
// Each replacement is written back to the store and warned about, so what is shown is what
// is saved.
class SavedValueCheck {
  public:
    using Warn = std::function<void(const std::string&)>;

    // The lengths of the saved lists: worker lines, ships, explanations.
    struct Lists {
        std::size_t lines = 4;
        std::size_t ships = 4;
        std::size_t explanations = 8;
    };

    SavedValueCheck(SaveStore& store, Warn warn) : store_(store), warn_(std::move(warn)) {}

    // The primary set, its lists and the story path; the backup stands in.
    void MendPrimarySet(const Lists& lists);
    // The backup set, before the restore reads it; a new colony's values stand in.
    void MendBackupSet(const Lists& lists);

    // One key each; backup may be empty. An absent key reads 0 as usual, unless the game
    // never leaves it absent in a begun colony (lostWhenAbsent): then it was lost, and is
    // replaced too. True when the stored value was replaced.
    bool Float(const std::string& key, const std::string& backup, float start,
               bool lostWhenAbsent = false);
    bool Int(const std::string& key, const std::string& backup, std::int32_t start,
             bool lostWhenAbsent = false);

    int Mended() const { return mended_; }

    // Whether the game scene has a game to continue: any value but 0 under the started flag,
    // whatever its kind, or, with that flag lost, any value of the two sets' rows, so that a
    // damaged or missing flag never lets a new game overwrite the save.
    static bool Started(const SaveStore& store);
    // The started flag alone, and the rows alone.
    static bool FlagSet(const SaveStore& store);
    static bool HasColony(const SaveStore& store);

  private:
    void MendSet(const Lists& lists, bool backupSet);
    void Report(const std::string& key, const std::string& was, const std::string& now);

    SaveStore& store_;
    Warn warn_;
    int mended_ = 0;
};

}  // namespace hope
