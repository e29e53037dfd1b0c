/*
 * Plays the game's scene without showing it, and runs batches of games on the rules alone. In the
 * first half, Play loads the scene through Begin, then hands the simulator to the player step by
 * step: Look gives it the colony in numbers, and Do turns its decision into clicks and slider
 * moves. After each of these, After runs the engine until nothing is waiting and marks the numbers
 * as stale. In the second half, RunSimulation shares ModelGame runs among threads through a
 * GameQueue and writes the results as comma-separated rows in seed order.
 */
#include "simulation/GameSimulator.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "colony/SaveKeys.h"
#include "content/Content.h"
#include "game/deck/PanelManager.h"
#include "game/deck/WaitADayButton.h"
#include "game/economy/BuildingPanel.h"
#include "game/economy/LawButtonsFunctions.h"
#include "game/economy/ShipYard.h"
#include "game/economy/WorkersPanel.h"
#include "game/ledger/SourceManager.h"
#include "game/ledger/selectioneffects.h"
#include "game/menus/PanelController.h"
#include "game/story/ConversationView.h"
#include "platform/ConversationPlayer.h"
#include "platform/Engine.h"
#include "platform/HeapReuse.h"
#include "platform/PushButton.h"
#include "platform/Scene.h"
#include "platform/ValueSlider.h"
#include "scenes/GameScene.h"
#include "simulation/ModelGame.h"
#include "simulation/Gains.h"

namespace hope {

namespace {

// The panels of the row of buttons under the card.
constexpr int kWorkersPanel = 0;
// These numbers index both panels_->panels and found_.panelButtons, so they must follow the order
// in which the scene fills those lists.
constexpr int kBuildingPanel = 1;
constexpr int kLawsPanel = 2;
constexpr int kShipyardPanel = 3;

// A day on which the player has tapped this often without the day moving is a game
// that goes round in circles.
constexpr int kMostStepsInADay = 200;
// Frames that step frame by frame (a colour fading) are given this much at once.
constexpr double kLongFrame = 1.0;
// The floor for a step, so that a wait of almost nothing still moves time on.
constexpr double kShortestFrame = 1e-4;
constexpr double kTapFrame = 1.0 / 60.0;
// Bounds one call of FastForward, so a routine that keeps waking cannot hold it for ever.
constexpr int kMostFramesAtOnce = 100000;

std::string Indexed(const char* name, std::size_t i) {
    return std::string(name) + "[" + std::to_string(i) + "]";
}

// With %g a whole number is written without decimals: 12.0 gives "12" and 0.5 gives "0.5".
std::string Number(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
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
    // Reached only by a value outside the enumeration.
    return "alive";
}

// The builder given to the loader holds content by reference, so content must stay alive for as
// long as the scene may still be built.
GameSimulator::GameSimulator(const Content& content, Strategy strategy, std::uint64_t seed,
                             int maxDays)
    : GameSimulator([&content](Services& s) { return BuildGameScene(content, s); }, strategy, seed,
                    maxDays) {}

GameSimulator::GameSimulator(SceneLoader::Builder game, Strategy strategy, std::uint64_t seed,
                             int maxDays)
    : strategy_(strategy), seed_(seed), maxDays_(maxDays), player_(strategy, seed) {
    // Written before the engine is made, so that whatever reads the language from the store at
    // start-up finds it there.
    store_.SetString(keys::LocalizationSetting, "English");
    engine_ = std::make_unique<Engine>(store_, seed);
    engine_->log().SetEcho(false);
    engine_->device().SetHeadless(true);
    engine_->SetUnseen(true);
    engine_->loader().Register("Game", std::move(game));
}

// FindControls follows the ShipYard, PanelController, WorkersPanel and LawButtonsFunctions
// pointers without a null test, so the Systems object must carry them. The ConversationView and
// the WaitADayButton may be missing.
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
    const auto* wait = systems->GetComponent<WaitADayButton>();
    FindControls(wait != nullptr ? wait->button : nullptr);
    // What the start-up began (a first window lighting, the conversation of the day) ends
    // before the first tap, as it does for a player who looks before tapping.
    After();
}

// Collects the controls once, so that later taps need no search by name. The push_backs append
// without clearing, so a second call would double those lists. The pointers hold only while this
// scene lives.
void GameSimulator::FindControls(SceneObject* wait) {
    // The components that show them hold most; the rest lie in their own small panels.
    Found& c = found_;
    // A missing object or component gives null, which Click later refuses, so the action fails
    // instead of following a null pointer.
    const auto button = [](SceneObject* object) {
        return object != nullptr ? object->GetComponent<PushButton>() : nullptr;
    };
    c.waitADay = button(wait);
    c.shipBack = ships_->ShipArrivedButton;
    if (view_ != nullptr) {
        c.words = view_->continueButton;
        c.answers = view_->choices;
    }
    for (std::size_t i = 0; i < panels_->panelsBilgilendirme.size(); ++i) {
        SceneObject* explanation = panels_->panelsBilgilendirme[i];
        // A null is stored too, which keeps entry i matched to explanation i.
        c.explanationCloses.push_back(
            button(explanation->FindByName(Indexed("ExplanationClose", i))));
    }
    // Panels beyond the last button get a null entry: four panels and three buttons leave the
    // fourth null, and the list stays as long as the panels.
    for (std::size_t i = 0; i < panels_->panels.size(); ++i)
        c.panelButtons.push_back(i < panels_->Buttons.size() ? panels_->Buttons[i] : nullptr);
    c.build = building_->İnşaEtButtons;
    SceneObject* workers = panels_->panels[kWorkersPanel];
    for (std::size_t i = 0; i < workers_->slider.size(); ++i)
        c.upgrade.push_back(button(workers->FindByName(Indexed("UpgradeButtons", i))));
    c.send = ships_->SendButtons;
    c.laws = laws_->LawButtons;
}

// Has to follow everything that touches the scene: it lets what was set in motion finish, and
// makes the next Look read the colony afresh.
void GameSimulator::After() {
    longestWait_ = std::max(longestWait_, FastForward(*engine_, view_));
    stale_ = true;
}

GameSimulator::~GameSimulator() = default;

// Jumps from one event to the next instead of drawing every frame. Each step is the shortest of
// the waits found: a routine's wake, a long frame for routines that count frames, the text coming
// in, a card's pause. A wake in 3 seconds and a text done in 0.8 give a step of 0.8. It ends when
// nothing waits and returns the seconds passed.
double GameSimulator::FastForward(Engine& engine, const ConversationView* view) {
    double passed = 0.0;
    for (int i = 0; i < kMostFramesAtOnce; ++i) {
        // Asked for again on each turn, because a frame may change the scene.
        Scene* scene = engine.CurrentScene();
        if (scene == nullptr) break;
        double step = scene->Routines().SecondsToNextWake();
        // A negative step means no wait has been found yet, so the first one is taken as it is and
        // later ones can only lower it.
        const auto shorten = [&step](double seconds) {
            step = step < 0.0 ? seconds : std::min(step, seconds);
        };
        if (scene->Routines().AnyWaitsForFrame()) shorten(kLongFrame);
        if (view != nullptr && view->Revealing()) shorten(view->SecondsToReveal());
        // A card that came into view answers no tap for a moment: the player reads it.
        if (const double kept = scene->SecondsOfFramesKept(); kept > 0.0) shorten(kept);
        // One frame at least, as after any tap.
        if (step < 0.0 && i > 0) break;
        // After the test above, a negative step can only be the first turn's, which gets an
        // ordinary frame of a sixtieth of a second.
        step = step < 0.0 ? kTapFrame : std::max(step, kShortestFrame);
        engine.Frame(step);
        passed += step;
    }
    return passed;
}

// Runs one game to its end. The loss is tested before the day limit, so a game lost on its last
// day counts as lost. A row is kept for the start and for each change of day, the day of the loss
// included, since the change is noted before the next turn tests for it.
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
        // What a panel explains the first time is put away before the player looks.
        CloseExplanations();
        // A player that finds nothing to do ends the game, because nothing else here would move
        // the day on.
        if (!player_.Step(*this)) {
            game.end = GameEnd::Stuck;
            break;
        }
        if (ledger_->Time != day) {
            day = ledger_->Time;
            steps = 0;
            // The count starts again with each new day, so only steps in a row on the same day add
            // up: 200 are allowed and the next one ends the game.
            game.daily.push_back(Today());
        } else if (++steps > kMostStepsInADay) {
            game.end = GameEnd::Stuck;
            break;
        }
    }
    // The cast drops any fraction: 12.7 gives 12 days.
    game.days = static_cast<int>(ledger_->Time);
    return game;
}

DayStanding GameSimulator::Today() const {
    const SourceManager& s = *ledger_;
    DayStanding d{static_cast<int>(s.Time), s.iron, s.Water, s.Oil, s.Food, s.Hope, s.RichAndPoor,
                  s.AdultPopulation,        {}};
    // A card is named after its id: "Card_" and the id.
    if (const SceneObject* card = deck_->CardOnShow()) {
        std::string_view name = card->Name();
        // Only a name with the prefix fills the field, "Card_17" giving "17"; with another name,
        // or no card, it stays empty.
        if (name.substr(0, 5) == "Card_") d.card = name.substr(5);
    }
    return d;
}

// The game counts as lost once its closing panel is active. The cause is written only then, so end
// keeps its value when the answer is false.
bool GameSimulator::GameLost(GameEnd& end) const {
    if (ledger_->GameOverPnl == nullptr || !ledger_->GameOverPnl->ActiveSelf()) return false;
    // The cause the closing sentence tells: the last of the game's tests that holds.
    end = GameEnd::Hope;
    // Hope is what remains when the balance is inside its limits: 40 leaves it, 0 makes it the
    // settlers, and 100 the financiers.
    if (ledger_->RichAndPoor <= 0) end = GameEnd::Settlers;
    if (ledger_->RichAndPoor >= 100) end = GameEnd::Financiers;
    return true;
}

// Reads the scene only if something was touched since the last look. The reference is to the same
// view each time, so a caller that needs old numbers after an action must copy them first.
const ColonyView& GameSimulator::Look() {
    if (stale_) Fill();
    return colony_;
}

void GameSimulator::Fill() {
    stale_ = false;
    ColonyView& c = colony_;
    const SourceManager& s = *ledger_;
    c.day = s.Time;
    c.daysToPayday = s.TimeGeriSayım;
    c.iron = s.iron, c.water = s.Water, c.oil = s.Oil, c.food = s.Food;
    c.hope = s.Hope;
    c.hopeHasCeiling = s.HopeBar != nullptr;
    // The 0 means nothing by itself without a bar, so hopeHasCeiling has to be read first.
    c.mostHope = c.hopeHasCeiling ? s.HopeBar->MaxValue() : 0.0f;
    c.balance = s.RichAndPoor;
    c.adults = s.AdultPopulation, c.children = s.ChildPopulation, c.labour = s.LaborPopulation;
    c.gameOver = s.GameOverPnl != nullptr && s.GameOverPnl->ActiveSelf();
    // The ledger keeps these switches as floats, and exactly 1 means in force.
    c.childLabour = s.childWorkers == 1.0f;
    c.longerDay = s.ExtraWorkTime == 1.0f;
    c.laws = laws_->LawButtons.size();
    c.lawDaysLeft = laws_->lawLeftDay;

    const WorkersPanel& w = *workers_;
    c.hands.resize(w.slider.size());
    for (std::size_t i = 0; i < w.slider.size(); ++i) c.hands[i] = w.slider[i]->Value();
    // The first slider's limit stands for all the lines.
    c.mostHands = w.slider.empty() ? 0.0f : w.slider[0]->MaxValue();
    c.productionForce = w.WorkersProductionForce;
    c.multipliers.assign(w.Çarpanlar.begin(), w.Çarpanlar.end());
    c.upgradePrices.assign(w.İncreasePrices.begin(), w.İncreasePrices.end());

    if (building_ != nullptr) {
        c.harbour = building_->LimanİnşaEdildiMi;
        c.university = building_->ÜniversiteİnşaEdildiMi;
        c.underConstruction = building_->İnşaattakiBina;
        c.mostUnderConstruction = building_->Maxİnşa;
    } else {
        // Nothing can be built where there is nowhere to build.
        c.harbour = c.university = -1;
    }
    c.buildingPrices = {BuildingPanel::kPrices[0], BuildingPanel::kPrices[1]};

    const ShipYard& y = *ships_;
    c.shipsOut = y.GörevdekiShip;
    c.mostShips = y.MaxShip;
    c.fare = ShipYard::kPrice;
    // Cut to the shorter list, because the loop below reads both at the same index.
    c.cities.resize(std::min(y.ShipGittiMi.size(), y.SendButtons.size()));
    for (std::size_t i = 0; i < c.cities.size(); ++i)
        c.cities[i] = {y.ShipGittiMi[i], y.SendButtons[i]->Interactable()};

    c.mayWait = found_.waitADay != nullptr && found_.waitADay->Clickable();
    // Comes after the stocks are copied, because CanPay works on the numbers already in colony_.
    FillCard();
    FillTalk();
}

// Finds a card's effects and buttons the first time it is on show and keeps them under the
// object's address. That relies on card objects staying alive with their buttons for as long as
// the game is played.
void GameSimulator::FillCard() {
    CardView& view = colony_.card;
    view.shown = false;
    card_ = nullptr;
    SceneObject* card = deck_->CardOnShow();
    if (card == nullptr) return;
    auto found = cards_.find(card);
    if (found == cards_.end()) {
        CardControls controls;
        controls.effects = card->GetComponent<selectioneffects>();
        const auto button = [card](const char* name) {
            SceneObject* object = card->FindByName(name);
            return object != nullptr ? object->GetComponent<PushButton>() : nullptr;
        };
        controls.option1 = button("Option1");
        controls.option2 = button("Option2");
        found = cards_.emplace(card, controls).first;
    }
    card_ = &found->second;
    // The view then reports no card, yet card_ is already set, so Choose can still reach its
    // buttons.
    if (card_->effects == nullptr) return;
    view.shown = true;
    PushButton* const buttons[2] = {card_->option1, card_->option2};
    for (int option = 1; option <= 2; ++option) {
        OptionView& o = view.options[static_cast<std::size_t>(option - 1)];
        ReadGains(card_->effects->Option(option), o);
        PushButton* button = buttons[option - 1];
        // Both must hold. With 10 iron in store, a cost of 10 leaves 0 and can be paid, while a
        // cost of 12 would leave -2 and cannot.
        o.payable = button != nullptr && button->Clickable() &&
                    colony_.CanPay(o.iron, o.water, o.oil, o.food);
    }
}

void GameSimulator::FillTalk() {
    TalkView& talk = colony_.talk;
    talk.playing = conversations_->IsPlaying();
    const ConversationNode* node = talk.playing ? conversations_->CurrentNode() : nullptr;
    talk.atLine = node != nullptr;
    talk.revealing = view_ != nullptr && view_->Revealing();
    talk.asks = node != nullptr && !node->choices.empty();
    // Limited to the answers that have a button: four choices and three buttons show three.
    const std::size_t shown = talk.asks ? std::min(node->choices.size(), found_.answers.size()) : 0;
    talk.answers.resize(shown);
    for (std::size_t i = 0; i < shown; ++i) {
        std::vector<AnswerGain>& gains = talk.answers[i];
        // The vectors are kept from one fill to the next, so gains of an earlier line would
        // otherwise remain.
        gains.clear();
        for (const ConversationAction& action : node->choices[i].actions) {
            AnswerGain gain;
            // An action the player does not count is passed over; the answer itself stays in the
            // list, perhaps with no gains at all.
            if (ReadGain(action, gain)) gains.push_back(gain);
        }
    }
}

// Carries out one decision and tells whether it was taken. The meaning of index depends on the
// kind: an option counted from 1 for Choose, an upgrade for SetHands, otherwise a place counted
// from 0. A negative index turned into size_t becomes huge, so Click's range test refuses it.
bool GameSimulator::Do(const PlayerAction& action) {
    const auto index = static_cast<std::size_t>(action.index);
    switch (action.kind) {
        case PlayerAction::Kind::Choose:
            return Choose(action.index);
        case PlayerAction::Kind::Answer:
            return Click(found_.answers, "DialogueChoices", index);
        case PlayerAction::Kind::ReadOn:
            return Click(found_.words, "DialogueWords");
        case PlayerAction::Kind::ShipBack:
            return Click(found_.shipBack, "ShipArrivedButton");
        case PlayerAction::Kind::WaitADay:
            return Click(found_.waitADay, "WaitADay");
        case PlayerAction::Kind::SetHands:
            return SetHands(action.hands, action.index);
        case PlayerAction::Kind::Build:
            return InPanel(kBuildingPanel, found_.build, "İnşaEtButtons", action.index);
        case PlayerAction::Kind::SendShip:
            return InPanel(kShipyardPanel, found_.send, "SendButtons", action.index);
        case PlayerAction::Kind::Law:
            return InPanel(kLawsPanel, found_.laws, "LawButtons", action.index);
    }
    return false;
}

bool GameSimulator::Choose(int option) {
    // Brings card_ up to date, since the card it points at may have left the screen after the last
    // action.
    Look();
    if (card_ == nullptr || (option != 1 && option != 2)) return false;
    return option == 1 ? Click(card_->option1, "Option1") : Click(card_->option2, "Option2");
}

// Moves the four sliders, then buys an upgrade if one is asked for. A negative upgrade means none,
// and the result is then true; a slider that would not move does not change the result.
bool GameSimulator::SetHands(const std::array<int, 4>& hands, int upgrade) {
    const WorkersPanel& w = *workers_;
    if (w.slider.size() < 4 || !OpenPanel(kWorkersPanel)) return false;
    // Fewer hands first, so the sum never outgrows the labour force on the way.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < 4; ++i) {
            const float now = w.slider[i]->Value();
            const auto want = static_cast<float>(hands[i]);
            if ((pass == 0 && want < now) || (pass == 1 && want > now))
                Slide(static_cast<int>(i), want);
        }
    }
    bool done = true;
    if (upgrade >= 0)
        done = Click(found_.upgrade, "UpgradeButtons", static_cast<std::size_t>(upgrade));
    ClosePanel(kWorkersPanel);
    return done;
}

// Opens the panel, clicks one button in it and closes the panel again even if the click was
// refused, so the next action starts with it shut. A negative index is turned away before anything
// is tapped.
bool GameSimulator::InPanel(int panel, const std::vector<PushButton*>& buttons, const char* name,
                            int index) {
    if (index < 0 || !OpenPanel(panel)) return false;
    const bool done = Click(buttons, name, static_cast<std::size_t>(index));
    ClosePanel(panel);
    return done;
}

bool GameSimulator::OpenPanel(int index) {
    const auto i = static_cast<std::size_t>(index);
    if (i >= panels_->panels.size()) return false;
    // The same button opens and closes a panel, so it is tapped only when the panel is shut; a tap
    // on an open one would close it.
    if (!panels_->panels[i]->ActiveSelf()) Click(found_.panelButtons, "Buttons", i);
    CloseExplanations();
    // Asked for after the tap, because the button may have refused it or a parent may be hidden.
    return panels_->panels[i]->ActiveInHierarchy();
}

void GameSimulator::ClosePanel(int index) {
    const auto i = static_cast<std::size_t>(index);
    // Tapping the button of a panel that is already shut would open it.
    if (i < panels_->panels.size() && panels_->panels[i]->ActiveSelf())
        Click(found_.panelButtons, "Buttons", i);
}

void GameSimulator::CloseExplanations() {
    const auto& explanations = panels_->panelsBilgilendirme;
    for (std::size_t i = 0; i < explanations.size(); ++i) {
        // Tested one by one inside the loop, because each Click runs frames that may change what
        // is on show.
        if (explanations[i]->ActiveInHierarchy())
            Click(found_.explanationCloses, "ExplanationClose", i);
    }
}

// A slider that cannot be moved by hand is left alone and nothing is recorded. The caller must
// pass a line that exists; SetHands checks for four before it calls this.
void GameSimulator::Slide(int line, float value) {
    ValueSlider* slider = workers_->slider[static_cast<std::size_t>(line)];
    if (!slider->Interactable() || !slider->IsActiveAndEnabled()) return;
    if (record_) {
        // Gives entries such as "slide slider[2] 7".
        controls_.push_back("slide " + Indexed("slider", static_cast<std::size_t>(line)) + " " +
                            Number(value));
    }
    slider->SetValue(value);
    After();
}

// Clicks the button at an index only if a player could. A place past the end, a null entry and a
// button that takes no click all give false, and no time passes.
bool GameSimulator::Click(const std::vector<PushButton*>& buttons, const char* name,
                          std::size_t index) {
    if (index >= buttons.size() || buttons[index] == nullptr || !buttons[index]->Clickable())
        return false;
    // Only clicks that go ahead are recorded, in the form "click UpgradeButtons[1]".
    if (record_) controls_.push_back("click " + Indexed(name, index));
    buttons[index]->Click();
    After();
    return true;
}

bool GameSimulator::Click(PushButton* button, const char* name) {
    if (button == nullptr || !button->Clickable()) return false;
    if (record_) controls_.push_back(std::string("click ") + name);
    button->Click();
    After();
    return true;
}

namespace {

// Writes one row for the game and, if a daily file is given, one for each day kept. The columns
// must stay in the order of the headings in RunSimulation. The casts match the arguments to %llu
// and %g.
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
    // The list gets its full length here and is never resized, so each game has its own slot from
    // the start.
    GameQueue(const Content& content, const SimulationOptions& options)
        : model_(content), options_(options), games_(static_cast<std::size_t>(options.games)) {}

    // Plays the next game no one has taken; false when none is left.
    bool PlayNext() {
        // The atomic step gives each caller a different number, so no game is played twice.
        const int i = next_.fetch_add(1);
        if (i >= options_.games) return false;
        // The seed depends only on the game's number, not on the thread that takes it: a run from
        // seed 100 plays its third game with 102.
        ModelGame simulator(model_, options_.strategy,
                            options_.seed + static_cast<std::uint64_t>(i), options_.days);
        if (!options_.ships) simulator.SendNoShips();
        // Played before the lock is taken, so that players hold each other up only while storing a
        // result.
        SimulatedGame game = simulator.Play();
        std::lock_guard<std::mutex> lock(mutex_);
        games_[static_cast<std::size_t>(i)] = std::move(game);
        // Waking one is enough, since only the thread in Write waits.
        done_.notify_one();
        return true;
    }

    // Writes every game in order, playing games itself while the next one to write is not
    // done, and waiting only when every game is taken.
    void Write(std::FILE* out, std::FILE* daily) {
        for (std::size_t i = 0; i < games_.size(); ++i) {
            // Done is asked first, so once the game to be written is ready no further one is
            // started before its row is out.
            while (!Done(i) && PlayNext()) {
            }
            std::unique_lock<std::mutex> lock(mutex_);
            // The test is needed because the wake may be for another game, or this one may have
            // been stored before the wait began.
            done_.wait(lock, [&] { return games_[i].has_value(); });
            // Moved out and its slot emptied under the lock, then written without it, so the
            // players need not wait for the file and the days of written games do not pile up.
            const SimulatedGame game = std::move(*games_[i]);
            games_[i].reset();
            lock.unlock();
            WriteGame(game, out, daily);
        }
    }

  private:
    // Takes the lock because a player may be storing into the slot at that moment.
    bool Done(std::size_t i) {
        std::lock_guard<std::mutex> lock(mutex_);
        return games_[i].has_value();
    }

    const ModelContent model_;
    // Held by reference, so the options must outlive the queue.
    const SimulationOptions& options_;
    std::atomic<int> next_{0};
    // Guards games_; next_ is atomic and needs no lock.
    std::mutex mutex_;
    std::condition_variable done_;
    std::vector<std::optional<SimulatedGame>> games_;
};

}  // namespace

// Writes the headings, plays the games and returns once every row is written and flushed. The
// daily rows are optional: a null file leaves them out.
void RunSimulation(const Content& content, const SimulationOptions& options, std::FILE* out) {
    std::fputs("seed,strategy,days,end\n", out);
    if (options.daily != nullptr) {
        std::fputs("seed,strategy,day,iron,water,oil,food,hope,balance,adults\n", options.daily);
    }
    KeepFreedMemoryForReuse();
    GameQueue queue(content, options);
    // This thread writes the rows and plays as well; the others only play.
    std::vector<std::thread> players;
    // Counts from 1 because this thread plays too: 8 jobs for 3 games start two threads, and 1 job
    // starts none.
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
    // The threads use the queue by reference, so they must end before it goes out of scope; a
    // std::thread destroyed without a join would also end the program.
    for (std::thread& player : players) player.join();
    if (options.daily != nullptr) std::fflush(options.daily);
    std::fflush(out);
}

}  // namespace hope
