#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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

}  // namespace hope
