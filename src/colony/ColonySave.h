#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "colony/Colony.h"
#include "colony/SaveKeys.h"

namespace hope {

// Where the colony's numbers are kept in the save: one row per key of the saved set, with
// the field it mirrors. A backup row is its key with the backup suffix.
struct SavedRow {
    const char* key;
    std::variant<float*, std::int32_t*> field;
};

// Rows 1 to 20 of the saved set, in the order they are written and read. The story path is
// read between rows 18 and 19 and has no backup: both loads read it from its primary key.
inline constexpr std::size_t kSavedRows = 20;
inline constexpr std::size_t kRowsBeforeThePath = 18;
inline std::array<SavedRow, kSavedRows> SavedRows(Colony& c) {
    Colony::Ledger& l = c.ledger;
    Colony::Construction& b = c.construction;
    return {{{keys::Time, &l.Time},
             {keys::TimeGeriSayım, &l.TimeGeriSayım},
             {keys::Iron, &l.iron},
             {keys::Water, &l.Water},
             {keys::Oil, &l.Oil},
             {keys::Food, &l.Food},
             {keys::Hope, &l.Hope},
             {keys::RichAndPoor, &l.RichAndPoor},
             {keys::AdultPopulation, &l.AdultPopulation},
             {keys::ChildPopulation, &l.ChildPopulation},
             {keys::ChildWorkers, &l.childWorkers},
             {keys::ExtraWorkTime, &l.ExtraWorkTime},
             {keys::LawLeftDay, &c.laws.lawLeftDay},
             {keys::İnşaattakiBina, &b.İnşaattakiBina},
             {keys::BuildingTime, &b.BuildingTime},
             {keys::İnşaatNaşladıMı, &b.İnşaatNaşladıMı},
             {keys::LimanİnşaEdildiMi, &b.LimanİnşaEdildiMi},
             {keys::ÜniversiteİnşaEdildiMi, &b.ÜniversiteİnşaEdildiMi},
             {keys::GörevdekiShip, &c.fleet.GörevdekiShip},
             {keys::ZenginlerGeldiMi, &c.deck.ZenginlerGeldiMi}}};
}
// The story path's row, read between rows 18 and 19.
inline SavedRow PathRow(Colony& c) {
    return {keys::HangiYol, &c.story.HangiYol};
}

// A row kept per production line or per city: its key (the prefix and the index, with the
// backup suffix before the index for a backup row), the key an earlier version wrote the
// backup under (read when the current one is missing, never written; empty for a primary
// row), and the field it mirrors.
struct IndexedRow {
    std::string key;
    std::string olderKey;
    std::variant<float*, std::int32_t*> field;
};

namespace detail {

inline IndexedRow Indexed(const char* prefix, std::size_t i, bool backup,
                          std::variant<float*, std::int32_t*> field) {
    const int index = static_cast<int>(i);
    if (!backup) return {keys::Indexed(prefix, index), {}, field};
    return {keys::IndexedBackup(prefix, index), keys::IndexedBackupOld(prefix, index), field};
}

}  // namespace detail

// Production line `line`: the next upgrade's price, the multiplier and the level, in the
// order they are written. The line's workers are kept by its slider, under keys::Slider.
inline std::array<IndexedRow, 3> LineRows(Colony& c, std::size_t line, bool backup) {
    Colony::Labour& l = c.labour;
    return {{detail::Indexed(keys::IncreasePrices, line, backup, &l.İncreasePrices[line]),
             detail::Indexed(keys::Çarpanlar, line, backup, &l.Çarpanlar[line]),
             detail::Indexed(keys::Seviyeler, line, backup, &l.Seviyeler[line])}};
}

// City `city`'s ship: the days still at sea and the mission's state, in the order written.
inline std::array<IndexedRow, 2> CityRows(Colony& c, std::size_t city, bool backup) {
    Colony::Fleet& f = c.fleet;
    return {{detail::Indexed(keys::ShipReturnTime, city, backup, &f.ShipReturnTime[city]),
             detail::Indexed(keys::ShipGittiMi, city, backup, &f.ShipGittiMi[city])}};
}

}  // namespace hope
