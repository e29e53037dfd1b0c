#include "simulation/GameSimulator.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>

#include "colony/SaveKeys.h"
#include "content/Content.h"
#include "core/SourceManager.h"
#include "core/selectioneffects.h"
#include "economy/BuildingPanel.h"
#include "economy/ShipYard.h"
#include "economy/WorkersPanel.h"
#include "events/LawButtonsFunctions.h"
#include "events/PanelManager.h"
#include "platform/ConversationPlayer.h"
#include "platform/Engine.h"
#include "platform/HeapReuse.h"
#include "platform/PushButton.h"
#include "platform/Scene.h"
#include "platform/ValueSlider.h"
#include "scenes/GameScene.h"
#include "story/ConversationView.h"
#include "story/PanelController.h"

namespace hope {

namespace {

// The panels of the row of buttons under the card.
constexpr int kWorkersPanel = 0;
constexpr int kBuildingPanel = 1;
constexpr int kLawsPanel = 2;
constexpr int kShipyardPanel = 3;
constexpr int kExtraWorkLaw = 1;

// A day on which the player has tapped this often without the day moving is a game
// that goes round in circles.
constexpr int kMostStepsInADay = 200;
// Frames that step frame by frame (a colour fading) are given this much at once.
constexpr double kLongFrame = 1.0;
constexpr double kShortestFrame = 1e-4;
constexpr double kTapFrame = 1.0 / 60.0;
constexpr int kMostFramesAtOnce = 100000;

// What the careful player keeps back.
constexpr float kIronReserve = 250;
constexpr float kStockReserveForShips = 25;
constexpr float kStockReserveForTheHarbour = 25;
constexpr float kHopeForLongerDays = 85;
constexpr float kHopeToRepeal = 35;
// What the player who uses everything keeps back: less, since upgrades pay back.
constexpr float kIronReserveForEveryUpgrade = 120;
constexpr float kHopeForBothLaws = 50;
constexpr int kChildLabourLaw = 0;
constexpr int kUniversity = 1;
constexpr double kFatal = -1e9;

std::string Indexed(const char* name, std::size_t i) {
    return std::string(name) + "[" + std::to_string(i) + "]";
}

std::string Number(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

struct Effects {
    float iron, water, oil, food, hope, balance, adults, children;
};

Effects OptionEffects(const selectioneffects& e, int option) {
    if (option == 1) {
        return {e.ironEffect1,
                e.WaterEffect1,
                e.OilEffect1,
                e.FoodEffect1,
                e.HopeEffect1,
                e.RichAndPoorEffect1,
                e.AdultPopulationEffect1,
                e.ChildPopulationEffect1};
    }
    return {e.ironEffect2,
            e.WaterEffect2,
            e.OilEffect2,
            e.FoodEffect2,
            e.HopeEffect2,
            e.RichAndPoorEffect2,
            e.AdultPopulationEffect2,
            e.ChildPopulationEffect2};
}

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

}  // namespace

const char* GameEndName(GameEnd end) {
    switch (end) {
        case GameEnd::Hope:
            return "hope";
        case GameEnd::Settlers:
            return "settlers";
        case GameEnd::Financiers:
            return "financiers";
        case GameEnd::Stuck:
            return "stuck";
        case GameEnd::Alive:
            return "alive";
    }
    return "alive";
}

GameSimulator::GameSimulator(const Content& content, Strategy strategy, std::uint64_t seed,
                             int maxDays)
    : GameSimulator([&content](Services& s) { return BuildGameScene(content, s); }, strategy, seed,
                    maxDays) {}

GameSimulator::GameSimulator(SceneLoader::Builder game, Strategy strategy, std::uint64_t seed,
                             int maxDays)
    : strategy_(strategy), seed_(seed), maxDays_(maxDays), dice_(seed ^ 0x9e3779b97f4a7c15ull) {
    store_.SetString(keys::LocalizationSetting, "English");
    engine_ = std::make_unique<Engine>(store_, seed);
    engine_->log().SetEcho(false);
    engine_->device().SetHeadless(true);
    engine_->SetUnseen(true);
    engine_->loader().Register("Game", std::move(game));
}

void GameSimulator::Begin() {
    engine_->LoadScene("Game");
    scene_ = engine_->CurrentScene();
    SceneObject* systems = scene_->Find("Systems");
    ledger_ = systems->GetComponent<SourceManager>();
    deck_ = systems->GetComponent<PanelManager>();
    workers_ = systems->GetComponent<WorkersPanel>();
    ships_ = systems->GetComponent<ShipYard>();
    building_ = systems->GetComponent<BuildingPanel>();
    laws_ = systems->GetComponent<LawButtonsFunctions>();
    panels_ = systems->GetComponent<PanelController>();
    conversations_ = systems->GetComponent<ConversationPlayer>();
    view_ = systems->GetComponent<ConversationView>();
    FindControls();
    // What the start-up began (a first window lighting, the conversation of the day) ends
    // before the first tap, as it does for a player who looks before tapping.
    After();
}

void GameSimulator::FindControls() {
    // Each the first object of its name, as a search of the scene finds it, all in one
    // walk: a walk for each would go through every card. The game makes no objects of
    // these names as it goes (it makes only the weather's), so they stay the first.
    std::unordered_map<std::string_view, SceneObject*> first;
    std::vector<std::string> names = {"WaitADay", "ShipArrivedButton", "DialogueWords"};
    const auto indexed = [&names](const char* name, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) names.push_back(Indexed(name, i));
    };
    indexed("DialogueChoices", view_ != nullptr ? view_->choices.size() : 0);
    indexed("ExplanationClose", panels_->panelsBilgilendirme.size());
    indexed("Buttons", panels_->panels.size());
    indexed("İnşaEtButtons", 2);
    indexed("UpgradeButtons", workers_->slider.size());
    indexed("SendButtons", ships_->SendButtons.size());
    indexed("LawButtons", laws_->LawButtons.size());
    // Most objects are the cards' and have none of these names: their first letter and
    // their length tell them apart before any name is compared.
    std::array<bool, 256> firstLetters{};
    std::uint64_t lengths = 0;
    for (const std::string& name : names) {
        first.emplace(name, nullptr);
        firstLetters[static_cast<unsigned char>(name.front())] = true;
        lengths |= std::uint64_t{1} << std::min<std::size_t>(name.size(), 63);
    }
    const auto walk = [&](const auto& self, SceneObject& object) -> void {
        const std::string& name = object.Name();
        if (!name.empty() && firstLetters[static_cast<unsigned char>(name.front())] &&
            (lengths >> std::min<std::size_t>(name.size(), 63) & 1) != 0) {
            const auto it = first.find(name);
            if (it != first.end() && it->second == nullptr) it->second = &object;
        }
        for (const auto& child : object.Children()) self(self, *child);
    };
    walk(walk, scene_->Root());
    for (const std::string& name : names) {
        SceneObject* object = first[name];
        buttons_.emplace(name, object != nullptr ? object->GetComponent<PushButton>() : nullptr);
    }
}

void GameSimulator::After() {
    longestWait_ = std::max(longestWait_, FastForward(*engine_, view_));
}

GameSimulator::~GameSimulator() = default;

double GameSimulator::FastForward(Engine& engine, const ConversationView* view) {
    double passed = 0.0;
    for (int i = 0; i < kMostFramesAtOnce; ++i) {
        Scene* scene = engine.CurrentScene();
        if (scene == nullptr) break;
        double step = scene->Routines().SecondsToNextWake();
        const auto shorten = [&step](double seconds) {
            step = step < 0.0 ? seconds : std::min(step, seconds);
        };
        if (scene->Routines().AnyWaitsForFrame()) shorten(kLongFrame);
        if (view != nullptr && view->Revealing()) shorten(view->SecondsToReveal());
        // A card that came into view answers no tap for a moment: the player reads it.
        if (const double kept = scene->SecondsOfFramesKept(); kept > 0.0) shorten(kept);
        // One frame at least, as after any tap.
        if (step < 0.0 && i > 0) break;
        step = step < 0.0 ? kTapFrame : std::max(step, kShortestFrame);
        engine.Frame(step);
        passed += step;
    }
    return passed;
}

SimulatedGame GameSimulator::Play() {
    Begin();
    SimulatedGame game;
    game.seed = seed_;
    game.strategy = strategy_;
    float day = ledger_->Time;
    game.daily.push_back(Today());
    int steps = 0;
    while (true) {
        if (GameLost(game.end)) break;
        if (ledger_->Time >= static_cast<float>(maxDays_)) {
            game.end = GameEnd::Alive;
            break;
        }
        if (!Step()) {
            game.end = GameEnd::Stuck;
            break;
        }
        if (ledger_->Time != day) {
            day = ledger_->Time;
            steps = 0;
            game.daily.push_back(Today());
        } else if (++steps > kMostStepsInADay) {
            game.end = GameEnd::Stuck;
            break;
        }
    }
    game.days = static_cast<int>(ledger_->Time);
    return game;
}

DayStanding GameSimulator::Today() const {
    const SourceManager& s = *ledger_;
    return {static_cast<int>(s.Time), s.iron, s.Water, s.Oil, s.Food, s.Hope, s.RichAndPoor,
            s.AdultPopulation};
}

bool GameSimulator::GameLost(GameEnd& end) const {
    if (ledger_->GameOverPnl == nullptr || !ledger_->GameOverPnl->ActiveSelf()) return false;
    // The cause the closing sentence tells: the last of the game's tests that holds.
    end = GameEnd::Hope;
    if (ledger_->RichAndPoor <= 0) end = GameEnd::Settlers;
    if (ledger_->RichAndPoor >= 100) end = GameEnd::Financiers;
    return true;
}

bool GameSimulator::Step() {
    CloseExplanations();
    if (conversations_->IsPlaying()) return PlayConversation();
    if (Manages()) {
        Manage();
        if (conversations_->IsPlaying()) return true;
        GameEnd end;
        if (GameLost(end)) return true;
    }
    if (SceneObject* card = deck_->CardOnShow(); card != nullptr && PlayCard(*card)) return true;
    // Neither option can be taken: what else moves the game on.
    if (Click("WaitADay")) return true;
    return Click("ShipArrivedButton");
}

bool GameSimulator::PlayConversation() {
    const ConversationNode* node = conversations_->CurrentNode();
    if (node == nullptr) return false;
    if (view_ != nullptr && view_->Revealing()) return Click("DialogueWords");
    if (node->choices.empty()) return Click("DialogueWords");
    const std::size_t answer = PickAnswer(node->choices);
    return Click(Indexed("DialogueChoices", answer));
}

bool GameSimulator::PlayCard(SceneObject& card) {
    auto found = cards_.find(&card);
    if (found == cards_.end()) {
        CardControls controls;
        controls.effects = card.GetComponent<selectioneffects>();
        const auto button = [&card](const char* name) {
            SceneObject* object = card.FindByName(name);
            return object != nullptr ? object->GetComponent<PushButton>() : nullptr;
        };
        controls.option1 = button("Option1");
        controls.option2 = button("Option2");
        found = cards_.emplace(&card, controls).first;
    }
    const selectioneffects* effects = found->second.effects;
    PushButton* button1 = found->second.option1;
    PushButton* button2 = found->second.option2;
    if (effects == nullptr) return false;
    const auto payable = [&](PushButton* button, int option) {
        if (button == nullptr || !button->Clickable()) return false;
        const Effects e = OptionEffects(*effects, option);
        return ledger_->CanPay(e.iron, e.water, e.oil, e.food);
    };
    const bool payable1 = payable(button1, 1);
    const bool payable2 = payable(button2, 2);
    if (!payable1 && !payable2) return false;
    const int option = PickOption(*effects, payable1, payable2);
    if (option == 0) return false;
    return option == 1 ? Click(button1, "Option1") : Click(button2, "Option2");
}

bool GameSimulator::Manages() const {
    return strategy_ == Strategy::Careful || strategy_ == Strategy::Everything ||
           strategy_ == Strategy::Hopeful || strategy_ == Strategy::Even;
}

int GameSimulator::PickOption(const selectioneffects& card, bool payable1, bool payable2) {
    switch (strategy_) {
        case Strategy::First:
            return payable1 ? 1 : 2;
        case Strategy::Second:
            return payable2 ? 2 : 1;
        case Strategy::Random:
            if (payable1 && payable2) return dice_.Range(0, 2) == 0 ? 1 : 2;
            return payable1 ? 1 : 2;
        case Strategy::Careful:
        case Strategy::Everything:
        case Strategy::Hopeful:
        case Strategy::Even:
            break;
    }
    const double outlook1 = payable1 ? Outlook(card, 1) : kFatal * 2;
    const double outlook2 = payable2 ? Outlook(card, 2) : kFatal * 2;
    int best = outlook1 >= outlook2 ? 1 : 2;
    if (payable1 && payable2 && strategy_ == Strategy::Hopeful) {
        const float hope1 = OptionEffects(card, 1).hope;
        const float hope2 = OptionEffects(card, 2).hope;
        if (hope1 != hope2) best = hope1 > hope2 ? 1 : 2;
    }
    if (payable1 && payable2 && strategy_ == Strategy::Even) {
        const double spread1 = outlook1 > kFatal ? Spread(card, 1) : 1e18;
        const double spread2 = outlook2 > kFatal ? Spread(card, 2) : 1e18;
        if (spread1 != spread2) best = spread1 < spread2 ? 1 : 2;
    }
    // Rather let a day pass than take the colony's death with both hands.
    if (std::max(outlook1, outlook2) <= kFatal) {
        PushButton* wait = Button("WaitADay");
        if (wait != nullptr && wait->Clickable()) return 0;
    }
    return best;
}

double GameSimulator::Spread(const selectioneffects& card, int option) const {
    const SourceManager& s = *ledger_;
    const Effects e = OptionEffects(card, option);
    const float scale = s.Time <= 30 ? 1.0f : 2.0f;
    const float stocks[4] = {s.iron + scale * e.iron, s.Water + scale * e.water,
                             s.Oil + scale * e.oil, s.Food + scale * e.food};
    return *std::max_element(stocks, stocks + 4) - *std::min_element(stocks, stocks + 4);
}

double GameSimulator::Outlook(const selectioneffects& card, int option) const {
    const SourceManager& s = *ledger_;
    const Effects e = OptionEffects(card, option);
    float iron = s.iron, water = s.Water, oil = s.Oil, food = s.Food;
    if (s.Time <= 30) {
        iron += e.iron, water += e.water, oil += e.oil, food += e.food;
    } else if (s.CanPay(2 * e.iron, 2 * e.water, 2 * e.oil, 2 * e.food)) {
        iron += 2 * e.iron, water += 2 * e.water, oil += 2 * e.oil, food += 2 * e.food;
    }
    float hope = s.Hope + 2 * e.hope;
    if (s.HopeBar != nullptr) hope = std::min(hope, s.HopeBar->MaxValue());
    const float balance = s.RichAndPoor + 2 * e.balance;
    const float adults =
        s.AdultPopulation + e.adults >= 0 ? s.AdultPopulation + e.adults : s.AdultPopulation;
    const float children =
        s.ChildPopulation + e.children >= 0 ? s.ChildPopulation + e.children : s.ChildPopulation;
    return Standing(iron, water, oil, food, hope, balance, adults, children);
}

std::size_t GameSimulator::PickAnswer(const std::vector<ConversationChoice>& choices) {
    const std::size_t shown = std::min(choices.size(), view_->choices.size());
    if (shown <= 1) return 0;
    switch (strategy_) {
        case Strategy::First:
            return 0;
        case Strategy::Second:
            return 1;
        case Strategy::Random:
            return static_cast<std::size_t>(dice_.Range(0, static_cast<int>(shown)));
        case Strategy::Careful:
        case Strategy::Everything:
        case Strategy::Hopeful:
        case Strategy::Even:
            break;
    }
    // What each answer gives at once; the story that follows is not looked into.
    std::vector<double> worth(shown, 0.0);
    for (std::size_t i = 0; i < shown; ++i) {
        float hope = ledger_->Hope;
        for (const ConversationAction& action : choices[i].actions) {
            float amount = 0;
            if (action.arguments.size() == 1) {
                if (const auto* f = std::get_if<float>(&action.arguments[0])) amount = *f;
                if (const auto* n = std::get_if<int>(&action.arguments[0]))
                    amount = static_cast<float>(*n);
            }
            if (action.name == "ShipValues") worth[i] += 4 * amount / 20.0;
            if (action.name == "ShipValuesHopeAndPeople") {
                hope += 2 * amount;
                worth[i] += 4.0 * amount + 0.3 * amount;
            }
            if (action.name == "ZenginleringelişiAdult") worth[i] += 0.3 * amount;
            if (action.name == "ZenginleringelişiChild") worth[i] += 0.1 * amount;
        }
        if (hope <= 0) worth[i] = kFatal;
    }
    const double best = *std::max_element(worth.begin(), worth.end());
    std::vector<std::size_t> ties;
    for (std::size_t i = 0; i < shown; ++i) {
        if (worth[i] == best) ties.push_back(i);
    }
    if (ties.size() == 1) return ties.front();
    return ties[static_cast<std::size_t>(dice_.Range(0, static_cast<int>(ties.size())))];
}

void GameSimulator::Manage() {
    if (Click("ShipArrivedButton") && conversations_->IsPlaying()) return;
    // Production is paid when the countdown runs out: the hands count on the eve of it.
    const int today = static_cast<int>(ledger_->Time);
    if ((ledger_->TimeGeriSayım <= 1 || today == 0) && lastAllotDay_ != today) {
        lastAllotDay_ = today;
        AllotWorkers();
    }
    BuildHarbour();
    if (strategy_ == Strategy::Everything) BuildUniversity();
    SendShip();
    Laws();
}

void GameSimulator::BuildUniversity() {
    const SourceManager& s = *ledger_;
    const BuildingPanel* building = building_;
    // After the harbour, which the ships need first.
    if (building == nullptr || building->LimanİnşaEdildiMi != 2 ||
        building->ÜniversiteİnşaEdildiMi != 0 || building->İnşaattakiBina >= building->Maxİnşa)
        return;
    const float enough = BuildingPanel::kPrices[kUniversity] + kStockReserveForTheHarbour;
    if (s.iron < enough || s.Water < enough || s.Oil < enough || s.Food < enough) return;
    if (!OpenPanel(kBuildingPanel)) return;
    Click(Indexed("İnşaEtButtons", kUniversity));
    ClosePanel(kBuildingPanel);
}

void GameSimulator::BuildHarbour() {
    const SourceManager& s = *ledger_;
    const BuildingPanel* building = building_;
    if (building == nullptr || building->LimanİnşaEdildiMi != 0 ||
        building->İnşaattakiBina >= building->Maxİnşa)
        return;
    // The ships sail from the harbour: it comes first.
    const float enough = BuildingPanel::kPrices[0] + kStockReserveForTheHarbour;
    if (s.iron < enough || s.Water < enough || s.Oil < enough || s.Food < enough) return;
    if (!OpenPanel(kBuildingPanel)) return;
    Click(Indexed("İnşaEtButtons", 0));
    ClosePanel(kBuildingPanel);
}

void GameSimulator::AllotWorkers() {
    const SourceManager& s = *ledger_;
    const WorkersPanel& w = *workers_;
    if (w.slider.size() < 4) return;
    const float stocks[4] = {s.iron, s.Water, s.Oil, s.Food};
    float projected[4];
    float gain[4];
    int target[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < 4; ++i) {
        projected[i] = stocks[i];
        const float multiplier = i < w.Çarpanlar.size() ? w.Çarpanlar[i] : 1.0f;
        gain[i] = std::max(0.01f, w.WorkersProductionForce * multiplier);
    }
    // Each pair of hands to the line whose stock stands lowest after what is already
    // planned: the colony fills its emptiest store first.
    const int hands = static_cast<int>(
        std::floor(std::min(s.LaborPopulation, std::min(w.slider[0]->MaxValue(), 100000.0f))));
    for (int h = 0; h < hands; ++h) {
        std::size_t lowest = 0;
        for (std::size_t i = 1; i < 4; ++i) {
            if (projected[i] < projected[lowest]) lowest = i;
        }
        ++target[lowest];
        projected[lowest] += gain[lowest];
    }
    bool same = true;
    for (std::size_t i = 0; i < 4; ++i) same = same && w.slider[i]->Value() == target[i];
    const bool upgrade = [&] {
        std::size_t busiest = 0;
        for (std::size_t i = 1; i < 4; ++i) {
            if (target[i] > target[busiest]) busiest = i;
        }
        return busiest < w.İncreasePrices.size() &&
               s.iron - w.İncreasePrices[busiest] >= IronReserve();
    }();
    if (same && !upgrade) return;
    if (!OpenPanel(kWorkersPanel)) return;
    // Fewer hands first, so the sum never outgrows the labour force on the way.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < 4; ++i) {
            const float now = w.slider[i]->Value();
            const float want = static_cast<float>(target[i]);
            if ((pass == 0 && want < now) || (pass == 1 && want > now))
                Slide(static_cast<int>(i), want);
        }
    }
    if (upgrade) Upgrade();
    ClosePanel(kWorkersPanel);
}

void GameSimulator::Upgrade() {
    const WorkersPanel& w = *workers_;
    std::size_t busiest = 0;
    for (std::size_t i = 1; i < 4; ++i) {
        if (w.slider[i]->Value() > w.slider[busiest]->Value()) busiest = i;
    }
    if (busiest >= w.İncreasePrices.size()) return;
    if (ledger_->iron - w.İncreasePrices[busiest] < IronReserve()) return;
    Click(Indexed("UpgradeButtons", busiest));
}

float GameSimulator::IronReserve() const {
    return strategy_ == Strategy::Everything ? kIronReserveForEveryUpgrade : kIronReserve;
}

void GameSimulator::SendShip() {
    if (ships_off_) return;
    const SourceManager& s = *ledger_;
    const ShipYard& y = *ships_;
    if (y.GörevdekiShip >= y.MaxShip) return;
    const float enough = ShipYard::kPrice + kStockReserveForShips;
    if (s.iron < enough || s.Water < enough || s.Oil < enough || s.Food < enough) return;
    for (std::size_t city = 0; city < y.ShipGittiMi.size() && city < y.SendButtons.size(); ++city) {
        if (y.ShipGittiMi[city] != 0 || !y.SendButtons[city]->Interactable()) continue;
        if (!OpenPanel(kShipyardPanel)) return;
        Click(Indexed("SendButtons", city));
        ClosePanel(kShipyardPanel);
        return;
    }
}

void GameSimulator::Laws() {
    const SourceManager& s = *ledger_;
    if (laws_->lawLeftDay != 0 || laws_->LawButtons.size() <= kExtraWorkLaw) return;
    if (strategy_ == Strategy::Everything) {
        // Children at work as soon as the law may pass, and the longer day whenever hope
        // can carry it; only the longer day is ever taken back.
        const bool childLabour = s.childWorkers == 1.0f;
        const bool longerDay = s.ExtraWorkTime == 1.0f;
        int law = -1;
        if (!childLabour && s.Hope >= kHopeForBothLaws) {
            law = kChildLabourLaw;
        } else if (!longerDay && s.Hope >= kHopeForBothLaws) {
            law = kExtraWorkLaw;
        } else if (longerDay && s.Hope <= kHopeToRepeal) {
            law = kExtraWorkLaw;
        }
        if (law < 0 || !OpenPanel(kLawsPanel)) return;
        Click(Indexed("LawButtons", static_cast<std::size_t>(law)));
        ClosePanel(kLawsPanel);
        return;
    }
    const bool inForce = s.ExtraWorkTime == 1.0f;
    const bool pass = !inForce && s.Hope >= kHopeForLongerDays;
    const bool repeal = inForce && s.Hope <= kHopeToRepeal;
    if (!pass && !repeal) return;
    if (!OpenPanel(kLawsPanel)) return;
    Click(Indexed("LawButtons", kExtraWorkLaw));
    ClosePanel(kLawsPanel);
}

bool GameSimulator::OpenPanel(int index) {
    const auto i = static_cast<std::size_t>(index);
    if (i >= panels_->panels.size()) return false;
    if (!panels_->panels[i]->ActiveSelf()) Click(Indexed("Buttons", i));
    CloseExplanations();
    return panels_->panels[i]->ActiveInHierarchy();
}

void GameSimulator::ClosePanel(int index) {
    const auto i = static_cast<std::size_t>(index);
    if (i < panels_->panels.size() && panels_->panels[i]->ActiveSelf())
        Click(Indexed("Buttons", i));
}

void GameSimulator::CloseExplanations() {
    const auto& explanations = panels_->panelsBilgilendirme;
    for (std::size_t i = 0; i < explanations.size(); ++i) {
        if (explanations[i]->ActiveInHierarchy()) Click(Indexed("ExplanationClose", i));
    }
}

void GameSimulator::Slide(int line, float value) {
    ValueSlider* slider = workers_->slider[static_cast<std::size_t>(line)];
    if (!slider->Interactable() || !slider->IsActiveAndEnabled()) return;
    if (record_) {
        controls_.push_back("slide " + Indexed("slider", static_cast<std::size_t>(line)) + " " +
                            Number(value));
    }
    slider->SetValue(value);
    After();
}

PushButton* GameSimulator::Button(const std::string& name) {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) {
        SceneObject* object = scene_->Find(name);
        PushButton* button = object != nullptr ? object->GetComponent<PushButton>() : nullptr;
        it = buttons_.emplace(name, button).first;
    }
    return it->second;
}

bool GameSimulator::Click(const std::string& name) {
    return Click(Button(name), name);
}

bool GameSimulator::Click(PushButton* button, const std::string& name) {
    if (button == nullptr || !button->Clickable()) return false;
    if (record_) controls_.push_back("click " + name);
    button->Click();
    After();
    return true;
}

namespace {

void WriteGame(const SimulatedGame& game, std::FILE* out, std::FILE* daily) {
    std::fprintf(out, "%llu,%s,%d,%s\n", static_cast<unsigned long long>(game.seed),
                 StrategyName(game.strategy), game.days, GameEndName(game.end));
    if (daily == nullptr) return;
    for (const DayStanding& d : game.daily) {
        std::fprintf(daily, "%llu,%s,%d,%g,%g,%g,%g,%g,%g,%g\n",
                     static_cast<unsigned long long>(game.seed), StrategyName(game.strategy), d.day,
                     static_cast<double>(d.iron), static_cast<double>(d.water),
                     static_cast<double>(d.oil), static_cast<double>(d.food),
                     static_cast<double>(d.hope), static_cast<double>(d.balance),
                     static_cast<double>(d.adults));
    }
}

// The games of a run, handed out one at a time to whichever player is free, and written in
// the order of their seeds as soon as every earlier one is written.
class GameQueue {
  public:
    GameQueue(const Content& content, const SimulationOptions& options)
        : content_(content), options_(options), games_(static_cast<std::size_t>(options.games)) {}

    // Plays the next game no one has taken; false when none is left.
    bool PlayNext() {
        const int i = next_.fetch_add(1);
        if (i >= options_.games) return false;
        GameSimulator simulator(content_, options_.strategy,
                                options_.seed + static_cast<std::uint64_t>(i), options_.days);
        if (!options_.ships) simulator.SendNoShips();
        SimulatedGame game = simulator.Play();
        std::lock_guard<std::mutex> lock(mutex_);
        games_[static_cast<std::size_t>(i)] = std::move(game);
        done_.notify_one();
        return true;
    }

    // Writes every game in order, playing games itself while the next one to write is not
    // done, and waiting only when every game is taken.
    void Write(std::FILE* out, std::FILE* daily) {
        for (std::size_t i = 0; i < games_.size(); ++i) {
            while (!Done(i) && PlayNext()) {
            }
            std::unique_lock<std::mutex> lock(mutex_);
            done_.wait(lock, [&] { return games_[i].has_value(); });
            const SimulatedGame game = std::move(*games_[i]);
            games_[i].reset();
            lock.unlock();
            WriteGame(game, out, daily);
        }
    }

  private:
    bool Done(std::size_t i) {
        std::lock_guard<std::mutex> lock(mutex_);
        return games_[i].has_value();
    }

    const Content& content_;
    const SimulationOptions& options_;
    std::atomic<int> next_{0};
    std::mutex mutex_;
    std::condition_variable done_;
    std::vector<std::optional<SimulatedGame>> games_;
};

}  // namespace

void RunSimulation(const Content& content, const SimulationOptions& options, std::FILE* out) {
    std::fputs("seed,strategy,days,end\n", out);
    if (options.daily != nullptr) {
        std::fputs("seed,strategy,day,iron,water,oil,food,hope,balance,adults\n", options.daily);
    }
    KeepFreedMemoryForReuse();
    GameQueue queue(content, options);
    // This thread writes the rows and plays as well; the others only play.
    std::vector<std::thread> players;
    for (int j = 1; j < std::min(options.jobs, options.games); ++j) {
        try {
            players.emplace_back([&queue] {
                while (queue.PlayNext()) {
                }
            });
        } catch (const std::system_error&) {
            // Where no thread can be had (a page built without them), fewer play.
            break;
        }
    }
    queue.Write(out, options.daily);
    for (std::thread& player : players) player.join();
    if (options.daily != nullptr) std::fflush(options.daily);
    std::fflush(out);
}

}  // namespace hope
