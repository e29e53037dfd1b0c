#include "game/saving/SavedValueCheck.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "colony/SaveKeys.h"
#include "platform/SaveStore.h"

namespace hope {

namespace {

using Kind = SaveStore::Kind;

struct FloatRow {
    const char* key;
    float start;
    bool lostWhenAbsent = false;
};

struct IntRow {
    const char* key;
    std::int32_t start;
};

// Rows 1 to 12 and what a new colony begins with.
constexpr FloatRow kFloats[] = {
    {keys::Time, 0},
    {keys::TimeGeriSayım, 7},
    {keys::Iron, 100},
    {keys::Water, 100},
    {keys::Oil, 100},
    {keys::Food, 100},
    {keys::Hope, 50},
    {keys::RichAndPoor, 50},
    {keys::AdultPopulation, 80},
    {keys::ChildPopulation, 20},
    {keys::ChildWorkers, 0},
    {keys::ExtraWorkTime, 0},
};

// Rows 13 to 20.
constexpr IntRow kInts[] = {
    {keys::LawLeftDay, 0},      {keys::İnşaattakiBina, 0},    {keys::BuildingTime, 0},
    {keys::İnşaatNaşladıMı, 0}, {keys::LimanİnşaEdildiMi, 0}, {keys::ÜniversiteİnşaEdildiMi, 0},
    {keys::GörevdekiShip, 0},   {keys::ZenginlerGeldiMi, 0},
};

// The lists: each line's workers and upgrades, each ship's countdown and state. A new game
// writes every line's upgrades, never as 0.
constexpr FloatRow kLineFloats[] = {
    {keys::Slider, 0},
    {keys::IncreasePrices, 10, true},
    {keys::Çarpanlar, 1, true},
    {keys::Seviyeler, 1, true},
};
constexpr IntRow kShipInts[] = {
    {keys::ShipReturnTime, 0},
    {keys::ShipGittiMi, 0},
};

std::string Shown(float value) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

// The key a backup of a list element is read from: as written now, else as earlier.
std::string BackupOfElement(const SaveStore& store, const char* prefix, int index) {
    const std::string key = keys::IndexedBackup(prefix, index);
    return store.HasKey(key) ? key : keys::IndexedBackupOld(prefix, index);
}

}  // namespace

bool SavedValueCheck::FlagSet(const SaveStore& store) {
    const std::string key = keys::FirstEnterTheGameKey;
    switch (store.KindOf(key)) {
        case Kind::Float: {
            const float flag = store.GetFloat(key);
            return flag != 0.0f;  // NaN too: something was saved there
        }
        case Kind::Int:
            return store.GetInt(key) != 0;
        case Kind::Text:
            return !store.GetString(key).empty();
        case Kind::Absent:
            break;
    }
    return false;
}

bool SavedValueCheck::HasColony(const SaveStore& store) {
    // A new colony is only ever begun on a store without these: the menu erases it first,
    // or it never held a game. The first start of the game scene writes the backup set and
    // its first refresh the primary set, so any of them is a colony that was begun.
    for (const FloatRow& row : kFloats) {
        if (store.HasKey(row.key) || store.HasKey(keys::Backup(row.key))) return true;
    }
    for (const IntRow& row : kInts) {
        if (store.HasKey(row.key) || store.HasKey(keys::Backup(row.key))) return true;
    }
    return false;
}

bool SavedValueCheck::Started(const SaveStore& store) {
    return FlagSet(store) || HasColony(store);
}

void SavedValueCheck::Report(const std::string& key, const std::string& was,
                             const std::string& now) {
    ++mended_;
    if (warn_) {
        warn_("The saved value of \"" + key + "\" (" + was + ") cannot be used; " + now +
              " is taken instead.");
    }
}

bool SavedValueCheck::Float(const std::string& key, const std::string& backup, float start,
                            bool lostWhenAbsent) {
    const Kind kind = store_.KindOf(key);
    if (kind == Kind::Absent && !lostWhenAbsent) return false;
    if (kind == Kind::Float && std::isfinite(store_.GetFloat(key))) return false;

    const std::string was = kind == Kind::Absent  ? std::string("missing")
                            : kind == Kind::Float ? Shown(store_.GetFloat(key))
                                                  : std::string("not a number of its kind");
    if (!backup.empty() && store_.KindOf(backup) == Kind::Float &&
        std::isfinite(store_.GetFloat(backup))) {
        const float value = store_.GetFloat(backup);
        store_.SetFloat(key, value);
        Report(key, was, "the value from the start of this colony, " + Shown(value) + ",");
        return true;
    }
    store_.SetFloat(key, start);
    Report(key, was, "a new colony's value, " + Shown(start) + ",");
    return true;
}

bool SavedValueCheck::Int(const std::string& key, const std::string& backup, std::int32_t start,
                          bool lostWhenAbsent) {
    // Every integer is finite: only one of another kind, or one lost, is unusable.
    const Kind kind = store_.KindOf(key);
    if (kind == Kind::Absent && !lostWhenAbsent) return false;
    if (kind == Kind::Int) return false;

    const std::string was =
        kind == Kind::Absent ? std::string("missing") : std::string("not a number of its kind");
    if (!backup.empty() && store_.KindOf(backup) == Kind::Int) {
        const std::int32_t value = store_.GetInt(backup);
        store_.SetInt(key, value);
        Report(key, was, "the value from the start of this colony, " + std::to_string(value) + ",");
        return true;
    }
    store_.SetInt(key, start);
    Report(key, was, "a new colony's value, " + std::to_string(start) + ",");
    return true;
}

void SavedValueCheck::MendSet(const Lists& lists, bool backupSet) {
    // In the primary set the backup stands in; in the backup set only a new colony's value.
    const auto keyOf = [backupSet](const char* key) {
        return backupSet ? keys::Backup(key) : std::string(key);
    };
    const auto standIn = [backupSet](const char* key) {
        return backupSet ? std::string() : keys::Backup(key);
    };
    // Every refresh writes rows 1 to 20 and a new game their backup: in a colony that was
    // begun, none of them is ever absent, and an absent one was lost, not a 0.
    if (!backupSet && !FlagSet(store_) && warn_) {
        warn_(std::string("The saved flag \"") + keys::FirstEnterTheGameKey +
              "\" is missing or unusable, but the colony's values are there: the saved game "
              "is continued.");
    }
    for (const FloatRow& row : kFloats) Float(keyOf(row.key), standIn(row.key), row.start, true);
    for (const IntRow& row : kInts) Int(keyOf(row.key), standIn(row.key), row.start, true);

    const auto element = [&](const char* prefix, std::size_t i, std::string& key,
                             std::string& backup) {
        const int index = static_cast<int>(i);
        const std::string inBackup = BackupOfElement(store_, prefix, index);
        key = backupSet ? inBackup : keys::Indexed(prefix, index);
        backup = backupSet ? std::string() : inBackup;
    };
    std::string key;
    std::string backup;
    for (std::size_t i = 0; i < lists.lines; ++i) {
        for (const FloatRow& row : kLineFloats) {
            element(row.key, i, key, backup);
            // A new game writes every element of the backup lists.
            Float(key, backup, row.start, row.lostWhenAbsent || backupSet);
        }
    }
    for (std::size_t i = 0; i < lists.ships; ++i) {
        for (const IntRow& row : kShipInts) {
            element(row.key, i, key, backup);
            Int(key, backup, row.start, backupSet);
        }
    }
    if (backupSet) return;
    // No backup of these: the story path and which explanations were shown.
    Int(keys::HangiYol, "", 0);
    for (std::size_t i = 0; i < lists.explanations; ++i)
        Int(keys::Indexed(keys::PanelBilgilendirme, static_cast<int>(i)), "", 0);
}

void SavedValueCheck::MendPrimarySet(const Lists& lists) {
    MendSet(lists, false);
}

void SavedValueCheck::MendBackupSet(const Lists& lists) {
    MendSet(lists, true);
}

}  // namespace hope
