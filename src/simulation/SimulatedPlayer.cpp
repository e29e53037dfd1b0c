#include "simulation/SimulatedPlayer.h"

#include <algorithm>
#include <cmath>

namespace hope {

namespace {

constexpr int kExtraWorkLaw = 1;
constexpr int kChildLabourLaw = 0;
constexpr int kHarbour = 0;
constexpr int kUniversity = 1;

// What the careful player keeps back.
constexpr float kIronReserve = 250;
constexpr float kStockReserveForShips = 25;
constexpr float kStockReserveForTheHarbour = 25;
constexpr float kHopeForLongerDays = 85;
constexpr float kHopeToRepeal = 35;
// What the player who uses everything keeps back: less, since upgrades pay back.
constexpr float kIronReserveForEveryUpgrade = 120;
constexpr float kHopeForBothLaws = 50;
constexpr double kFatal = -1e9;

// How much a stock is worth to a colony that lives from card to card: little once there
// is plenty, a great deal when it runs low.
double StockWorth(float stock) {
    const double worth = std::min(stock, 400.0f) / 20.0;
    return stock < 60 ? worth - (60 - stock) : worth;
}

// How well off the colony is with these numbers; kFatal when it would fall.
double Standing(float iron, float water, float oil, float food, float hope, float balance,
                float adults, float children) {
    if (hope <= 0 || balance <= 0 || balance >= 100) return kFatal;
    double score = StockWorth(iron) + StockWorth(water) + StockWorth(oil) + StockWorth(food);
    score += 2.0 * std::min(hope, 100.0f);
    if (hope < 30) score -= 3.0 * (30 - hope);
    score -= 2.0 * std::abs(balance - 50.0f);
    score += 0.3 * adults + 0.1 * children;
    return score;
}

bool Stocked(const ColonyView& c, float enough) {
    return c.iron >= enough && c.water >= enough && c.oil >= enough && c.food >= enough;
}

}  // namespace

SimulatedPlayer::SimulatedPlayer(Strategy strategy, std::uint64_t seed)
    : strategy_(strategy), dice_(seed ^ 0x9e3779b97f4a7c15ull) {}

int SimulatedPlayer::Roll(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely, and a seed the same game on every
    // compiler: draws from the incomplete top stretch of the 64-bit range are thrown away.
    const std::uint64_t limit = std::uint64_t(0) - (std::uint64_t(0) - span) % span;
    std::uint64_t draw = dice_();
    while (limit != 0 && draw >= limit) draw = dice_();
    return static_cast<int>(static_cast<std::int64_t>(min) +
                            static_cast<std::int64_t>(draw % span));
}

bool SimulatedPlayer::Step(PlayableColony& colony) {
    if (colony.Look().talk.playing) return PlayConversation(colony);
    if (Manages()) {
        Manage(colony);
        const ColonyView& after = colony.Look();
        if (after.talk.playing || after.gameOver) return true;
    }
    if (PlayCard(colony)) return true;
    // Neither option can be taken: what else moves the game on.
    if (colony.Do(PlayerAction::WaitADay())) return true;
    return colony.Do(PlayerAction::ShipBack());
}

bool SimulatedPlayer::PlayConversation(PlayableColony& colony) {
    const ColonyView& c = colony.Look();
    if (!c.talk.atLine) return false;
    if (c.talk.revealing || !c.talk.asks) return colony.Do(PlayerAction::ReadOn());
    return colony.Do(PlayerAction::Answer(static_cast<int>(PickAnswer(c))));
}

bool SimulatedPlayer::PlayCard(PlayableColony& colony) {
    const ColonyView& c = colony.Look();
    if (!c.card.shown) return false;
    if (!c.card.options[0].payable && !c.card.options[1].payable) return false;
    const int option = PickOption(c);
    if (option == 0) return false;
    return colony.Do(PlayerAction::Choose(option));
}

bool SimulatedPlayer::Manages() const {
    return strategy_ == Strategy::Careful || strategy_ == Strategy::Everything ||
           strategy_ == Strategy::Hopeful || strategy_ == Strategy::Even ||
           strategy_ == Strategy::Harbour;
}

int SimulatedPlayer::PickOption(const ColonyView& c) {
    const bool payable1 = c.card.options[0].payable;
    const bool payable2 = c.card.options[1].payable;
    switch (strategy_) {
        case Strategy::First:
            return payable1 ? 1 : 2;
        case Strategy::Second:
            return payable2 ? 2 : 1;
        case Strategy::Random:
            if (payable1 && payable2) return Roll(0, 2) == 0 ? 1 : 2;
            return payable1 ? 1 : 2;
        case Strategy::Careful:
        case Strategy::Everything:
        case Strategy::Hopeful:
        case Strategy::Even:
        case Strategy::Harbour:
            break;
    }
    const double outlook1 = payable1 ? Outlook(c, 1) : kFatal * 2;
    const double outlook2 = payable2 ? Outlook(c, 2) : kFatal * 2;
    int best = outlook1 >= outlook2 ? 1 : 2;
    if (payable1 && payable2 && strategy_ == Strategy::Hopeful) {
        const float hope1 = c.card.options[0].hope;
        const float hope2 = c.card.options[1].hope;
        if (hope1 != hope2) best = hope1 > hope2 ? 1 : 2;
    }
    if (payable1 && payable2 && strategy_ == Strategy::Even) {
        const double spread1 = outlook1 > kFatal ? Spread(c, 1) : 1e18;
        const double spread2 = outlook2 > kFatal ? Spread(c, 2) : 1e18;
        if (spread1 != spread2) best = spread1 < spread2 ? 1 : 2;
    }
    // Rather let a day pass than take the colony's death with both hands.
    if (std::max(outlook1, outlook2) <= kFatal && c.mayWait) return 0;
    return best;
}

double SimulatedPlayer::Spread(const ColonyView& c, int option) const {
    const OptionView& e = c.card.options[static_cast<std::size_t>(option - 1)];
    const float scale = c.day <= 30 ? 1.0f : 2.0f;
    const float stocks[4] = {c.iron + scale * e.iron, c.water + scale * e.water,
                             c.oil + scale * e.oil, c.food + scale * e.food};
    return *std::max_element(stocks, stocks + 4) - *std::min_element(stocks, stocks + 4);
}

double SimulatedPlayer::Outlook(const ColonyView& c, int option) const {
    const OptionView& e = c.card.options[static_cast<std::size_t>(option - 1)];
    float iron = c.iron, water = c.water, oil = c.oil, food = c.food;
    if (c.day <= 30) {
        iron += e.iron, water += e.water, oil += e.oil, food += e.food;
    } else if (c.CanPay(2 * e.iron, 2 * e.water, 2 * e.oil, 2 * e.food)) {
        iron += 2 * e.iron, water += 2 * e.water, oil += 2 * e.oil, food += 2 * e.food;
    }
    float hope = c.hope + 2 * e.hope;
    if (c.hopeHasCeiling) hope = std::min(hope, c.mostHope);
    const float balance = c.balance + 2 * e.balance;
    const float adults = c.adults + e.adults >= 0 ? c.adults + e.adults : c.adults;
    const float children = c.children + e.children >= 0 ? c.children + e.children : c.children;
    return Standing(iron, water, oil, food, hope, balance, adults, children);
}

std::size_t SimulatedPlayer::PickAnswer(const ColonyView& c) {
    const std::size_t shown = c.talk.answers.size();
    if (shown <= 1) return 0;
    switch (strategy_) {
        case Strategy::First:
            return 0;
        case Strategy::Second:
            return 1;
        case Strategy::Random:
            return static_cast<std::size_t>(Roll(0, static_cast<int>(shown)));
        case Strategy::Careful:
        case Strategy::Everything:
        case Strategy::Hopeful:
        case Strategy::Even:
        case Strategy::Harbour:
            break;
    }
    // What each answer gives at once; the story that follows is not looked into.
    worth_.assign(shown, 0.0);
    for (std::size_t i = 0; i < shown; ++i) {
        float hope = c.hope;
        for (const AnswerGain& gain : c.talk.answers[i]) {
            const float amount = gain.amount;
            switch (gain.kind) {
                case AnswerGain::Kind::Stocks:
                    worth_[i] += 4 * amount / 20.0;
                    break;
                case AnswerGain::Kind::HopeAndPeople:
                    hope += 2 * amount;
                    worth_[i] += 4.0 * amount + 0.3 * amount;
                    break;
                case AnswerGain::Kind::Adults:
                    worth_[i] += 0.3 * amount;
                    break;
                case AnswerGain::Kind::Children:
                    worth_[i] += 0.1 * amount;
                    break;
            }
        }
        if (hope <= 0) worth_[i] = kFatal;
    }
    const double best = *std::max_element(worth_.begin(), worth_.end());
    ties_.clear();
    for (std::size_t i = 0; i < shown; ++i) {
        if (worth_[i] == best) ties_.push_back(i);
    }
    if (ties_.size() == 1) return ties_.front();
    return ties_[static_cast<std::size_t>(Roll(0, static_cast<int>(ties_.size())))];
}

void SimulatedPlayer::Manage(PlayableColony& colony) {
    if (colony.Do(PlayerAction::ShipBack()) && colony.Look().talk.playing) return;
    // Production is paid when the countdown runs out: the hands count on the eve of it.
    const ColonyView& c = colony.Look();
    const int today = static_cast<int>(c.day);
    if ((c.daysToPayday <= 1 || today == 0) && lastAllotDay_ != today) {
        lastAllotDay_ = today;
        AllotWorkers(colony);
    }
    BuildHarbour(colony);
    if (strategy_ == Strategy::Everything) BuildUniversity(colony);
    SendShip(colony);
    Laws(colony);
}

void SimulatedPlayer::BuildUniversity(PlayableColony& colony) {
    const ColonyView& c = colony.Look();
    // After the harbour, which the ships need first.
    if (c.harbour != 2 || c.university != 0 || c.underConstruction >= c.mostUnderConstruction)
        return;
    if (!Stocked(c, c.buildingPrices[kUniversity] + kStockReserveForTheHarbour)) return;
    colony.Do(PlayerAction::Build(kUniversity));
}

void SimulatedPlayer::BuildHarbour(PlayableColony& colony) {
    const ColonyView& c = colony.Look();
    if (c.harbour != 0 || c.underConstruction >= c.mostUnderConstruction) return;
    // The ships sail from the harbour: it comes first. The player who builds it on the
    // first morning pays all the colony has for it and keeps nothing back.
    const bool firstMorning = strategy_ == Strategy::Harbour && c.day == 0;
    if (!Stocked(c,
                 c.buildingPrices[kHarbour] + (firstMorning ? 0.0f : kStockReserveForTheHarbour)))
        return;
    colony.Do(PlayerAction::Build(kHarbour));
}

void SimulatedPlayer::AllotWorkers(PlayableColony& colony) {
    const ColonyView& c = colony.Look();
    if (c.hands.size() < 4) return;
    const float stocks[4] = {c.iron, c.water, c.oil, c.food};
    float projected[4];
    float gain[4];
    std::array<int, 4> target{};
    for (std::size_t i = 0; i < 4; ++i) {
        projected[i] = stocks[i];
        const float multiplier = i < c.multipliers.size() ? c.multipliers[i] : 1.0f;
        gain[i] = std::max(0.01f, c.productionForce * multiplier);
    }
    // Each pair of hands to the line whose stock stands lowest after what is already
    // planned: the colony fills its emptiest store first.
    const int hands =
        static_cast<int>(std::floor(std::min(c.labour, std::min(c.mostHands, 100000.0f))));
    for (int h = 0; h < hands; ++h) {
        std::size_t lowest = 0;
        for (std::size_t i = 1; i < 4; ++i) {
            if (projected[i] < projected[lowest]) lowest = i;
        }
        ++target[lowest];
        projected[lowest] += gain[lowest];
    }
    bool same = true;
    for (std::size_t i = 0; i < 4; ++i) same = same && c.hands[i] == target[i];
    // The busiest line is upgraded while iron is plentiful.
    std::size_t busiest = 0;
    for (std::size_t i = 1; i < 4; ++i) {
        if (target[i] > target[busiest]) busiest = i;
    }
    const bool upgrade =
        busiest < c.upgradePrices.size() && c.iron - c.upgradePrices[busiest] >= IronReserve();
    if (same && !upgrade) return;
    colony.Do(PlayerAction::SetHands(target, upgrade ? static_cast<int>(busiest) : -1));
}

float SimulatedPlayer::IronReserve() const {
    return strategy_ == Strategy::Everything ? kIronReserveForEveryUpgrade : kIronReserve;
}

void SimulatedPlayer::SendShip(PlayableColony& colony) {
    if (ships_off_) return;
    const ColonyView& c = colony.Look();
    if (c.shipsOut >= c.mostShips) return;
    if (!Stocked(c, c.fare + kStockReserveForShips)) return;
    for (std::size_t city = 0; city < c.cities.size(); ++city) {
        if (c.cities[city].sent != 0 || !c.cities[city].open) continue;
        colony.Do(PlayerAction::SendShip(static_cast<int>(city)));
        return;
    }
}

void SimulatedPlayer::Laws(PlayableColony& colony) {
    const ColonyView& c = colony.Look();
    if (c.lawDaysLeft != 0 || c.laws <= kExtraWorkLaw) return;
    if (strategy_ == Strategy::Everything) {
        // Children at work as soon as the law may pass, and the longer day whenever hope
        // can carry it; only the longer day is ever taken back.
        int law = -1;
        if (!c.childLabour && c.hope >= kHopeForBothLaws) {
            law = kChildLabourLaw;
        } else if (!c.longerDay && c.hope >= kHopeForBothLaws) {
            law = kExtraWorkLaw;
        } else if (c.longerDay && c.hope <= kHopeToRepeal) {
            law = kExtraWorkLaw;
        }
        if (law >= 0) colony.Do(PlayerAction::Law(law));
        return;
    }
    const bool pass = !c.longerDay && c.hope >= kHopeForLongerDays;
    const bool repeal = c.longerDay && c.hope <= kHopeToRepeal;
    if (pass || repeal) colony.Do(PlayerAction::Law(kExtraWorkLaw));
}

}  // namespace hope
