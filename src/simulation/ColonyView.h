#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hope {

// The colony as a player reads it off the screen, in plain numbers: what a simulated player
// decides from. Whatever runs the colony (the game scene, or the rules alone) fills it in.

// What one option of the card on show gives; a cost is a negative gain.
struct OptionView {
    float iron = 0, water = 0, oil = 0, food = 0, hope = 0, balance = 0, adults = 0, children = 0;
    // Its button answers and the stores can pay it.
    bool payable = false;
};

struct CardView {
    bool shown = false;
    // Options 1 and 2, at 0 and 1.
    std::array<OptionView, 2> options;
};

// What an answer in a conversation gives at once, one gain of it in the order it is given.
struct AnswerGain {
    enum class Kind {
        Stocks,         // this much of each of the four stocks
        HopeAndPeople,  // this much hope twice over, and as many people
        Adults,         // this many grown people arrive
        Children,       // this many children arrive
    };
    Kind kind = Kind::Stocks;
    float amount = 0;
};

struct TalkView {
    // A conversation holds the screen, and it stands at one of its lines.
    bool playing = false;
    bool atLine = false;
    // Its words are still coming in.
    bool revealing = false;
    // The line asks for an answer.
    bool asks = false;
    // The answers on screen, each with what it gives.
    std::vector<std::vector<AnswerGain>> answers;
};

struct CityView {
    // 0 while no ship went there, 1 while one is on its way, 2 once it came back.
    std::int32_t sent = 0;
    // A ship may be sent there now.
    bool open = false;
};

struct ColonyView {
    float day = 0;
    float daysToPayday = 0;
    float iron = 0, water = 0, oil = 0, food = 0;
    float hope = 0;
    // Hope never rises over this.
    float mostHope = 0;
    bool hopeHasCeiling = false;
    float balance = 0;
    float adults = 0, children = 0, labour = 0;
    bool gameOver = false;

    // Laws: how many there are, the days before one may change again, and those in force.
    std::size_t laws = 0;
    std::int32_t lawDaysLeft = 0;
    bool childLabour = false;
    bool longerDay = false;

    // Workers: the hands on each line, in the order iron, water, oil, food.
    std::vector<float> hands;
    // The most hands one line can take.
    float mostHands = 0;
    // What a worker makes in a week on a line of multiplier 1.
    float productionForce = 0;
    std::vector<float> multipliers;
    std::vector<float> upgradePrices;

    // Buildings: 0 not built, 1 being built, 2 built.
    std::int32_t harbour = 0;
    std::int32_t university = 0;
    std::int32_t underConstruction = 0;
    std::int32_t mostUnderConstruction = 0;
    std::array<float, 2> buildingPrices{};

    // Ships.
    std::int32_t shipsOut = 0;
    std::int32_t mostShips = 0;
    float fare = 0;
    std::vector<CityView> cities;

    // The day may be let pass with the card unanswered.
    bool mayWait = false;
    CardView card;
    TalkView talk;

    // Whether the stores can pay a change: only what takes from a stock can fail, and it
    // fails when the stock would fall below nothing.
    bool CanPay(float ironChange, float waterChange, float oilChange, float foodChange) const {
        const auto fails = [](float stock, float change) {
            return change < 0 && stock + change < 0;
        };
        return !fails(iron, ironChange) && !fails(water, waterChange) && !fails(oil, oilChange) &&
               !fails(food, foodChange);
    }
};

}  // namespace hope
