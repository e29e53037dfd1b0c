#pragma once

#include <array>
#include <cstdint>

#include "colony/DeckMemory.h"

namespace hope {

// The colony as plain numbers: everything the rules read and change, and nothing that is
// shown. A scene's components hold one by reference and show it; a simulated game can copy
// or reset one for the price of a few hundred bytes. The field names are the ones the saves
// and the scripts know the components' fields by.
struct Colony {
    // The four stores, always in this order: iron, water, oil, food.
    static constexpr std::size_t kStocks = 4;
    // The production lines, one per store, in the stores' order.
    static constexpr std::size_t kLines = 4;
    // London, New York, Paris, İstanbul.
    static constexpr std::size_t kCities = 4;

    // The ledger: the day, the stores, the people, hope and the balance.
    struct Ledger {
        // Where the balance stands in a new game, halfway between the two ends.
        static constexpr float kNewGameBalance = 50;
        // Days between two paydays, and so the countdown a new game and every payday begin.
        static constexpr float kDaysToPayday = 7;

        float Time = 0;
        float TimeGeriSayım = 0;
        float iron = 0;
        float previousIron = 0;
        float Water = 0;
        float previousWater = 0;
        float Oil = 0;
        float previousOil = 0;
        float Food = 0;
        float previousFood = 0;
        float Hope = 50;
        float RichAndPoor = kNewGameBalance;
        float Population = 0;
        float previousPopulation = 0;
        float AdultPopulation = 0;
        float ChildPopulation = 0;
        float LaborPopulation = 0;
        // 1 once the game has begun: a save to continue rather than a new colony.
        float FirstEnterTheGame = 0;
        // The two laws, 1 while in force.
        float childWorkers = 0;
        float ExtraWorkTime = 0;
        float LessFoodTime = 0;
    };

    // The workers on the four lines, their upgrades, and what a payday pays and eats.
    struct Labour {
        std::array<float, kLines> workers{};
        float WorkingPopulation = 0;
        float WorkersProductionForce = 0;
        float PopulationConsumptionForce = 0;
        // Per line: the iron the next upgrade costs, the production multiplier, the level.
        std::array<float, kLines> İncreasePrices{};
        std::array<float, kLines> Çarpanlar{};
        std::array<float, kLines> Seviyeler{};
    };

    // The harbour (0) and the university (1): 0 not begun, 1 being built, 2 standing.
    struct Construction {
        // Per building: the price asked of each of the four stores, and the days it takes.
        static constexpr float kPrices[2] = {100, 200};
        static constexpr std::int32_t kBuildDays[2] = {5, 2};

        std::int32_t İnşaattakiBina = 0;
        std::int32_t Maxİnşa = 1;
        std::int32_t BuildingTime = 0;
        std::int32_t İnşaatNaşladıMı = 0;
        std::int32_t LimanİnşaEdildiMi = 0;
        std::int32_t ÜniversiteİnşaEdildiMi = 0;
    };

    // The ships: per city the days still at sea and the mission's state (0 never sent,
    // 1 away or back and waiting, 2 closed for good).
    struct Fleet {
        // What a ship takes of each store, and the days it is away per city.
        static constexpr float kPrice = 75;
        static constexpr std::int32_t kDaysAway[kCities] = {1, 2, 3, 1};

        std::int32_t GörevdekiShip = 0;
        std::int32_t MaxShip = 1;
        std::array<std::int32_t, kCities> ShipReturnTime{};
        std::array<std::int32_t, kCities> ShipGittiMi{};
    };

    // The days before a law may be passed or repealed again.
    struct Laws {
        // Days before the next change of law, and the hope a law costs or a repeal gives back.
        static constexpr std::int32_t kCooldown = 5;
        static constexpr float kHopeCost = 25;

        std::int32_t lawLeftDay = 0;
    };

    // What the deck remembers: 1 once the rich have come, and the flags, follow-ups and
    // once-only cards of the run.
    struct Deck {
        std::int32_t ZenginlerGeldiMi = 0;
        DeckMemory memory;
    };

    // The story: the path the episodes' answers have set (0 none yet, then 1 to 4).
    struct Story {
        std::int32_t HangiYol = 0;
    };

    Ledger ledger;
    Labour labour;
    Construction construction;
    Fleet fleet;
    Laws laws;
    Deck deck;
    Story story;
};

}  // namespace hope
