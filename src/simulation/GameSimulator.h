#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/MemorySaveStore.h"
#include "platform/SceneLoader.h"
#include "simulation/PlayableColony.h"
#include "simulation/SimulatedPlayer.h"
#include "simulation/Strategy.h"

namespace hope {

struct Content;
class Engine;
class Scene;
class SceneObject;
class PushButton;
class ValueSlider;
class SourceManager;
class PanelManager;
class WorkersPanel;
class ShipYard;
class BuildingPanel;
class LawButtonsFunctions;
class PanelController;
class ConversationPlayer;
class ConversationView;
struct ConversationChoice;
class selectioneffects;

// How a simulated game ended.
enum class GameEnd {
    Hope,        // hope ran out
    Settlers,    // the first settlers rose
    Financiers,  // the financiers rose
    Stuck,       // nothing the player may do moves the game on
    Alive,       // the colony stands on the last day played
};
const char* GameEndName(GameEnd end);

// The colony as it stood when a day was done.
struct DayStanding {
    int day = 0;
    float iron = 0, water = 0, oil = 0, food = 0, hope = 0, balance = 0, adults = 0;
    // The id of the card on show, empty when none is; it lives as long as the content, or
    // the scene that showed it.
    std::string_view card;
};

struct SimulatedGame {
    std::uint64_t seed = 0;
    Strategy strategy = Strategy::First;
    int days = 0;
    GameEnd end = GameEnd::Alive;
    // One entry per day reached, the first for the morning of the first day.
    std::vector<DayStanding> daily;
};

// Plays one whole game of the real game scene without a window, as a player taps its
// controls, and without waiting for what only takes time: after every tap the routines
// it started, the words of a conversation coming in and the moment a new card rests are
// carried to their end at once, in the order they fall due. The store lives in memory.
// The player decides from the colony's plain view, which the scene fills in, and each of
// its actions is carried out as the taps a player would make.
class GameSimulator : public PlayableColony {
  public:
    GameSimulator(const Content& content, Strategy strategy, std::uint64_t seed, int maxDays);
    // A game scene of another make, for trying the player out.
    GameSimulator(SceneLoader::Builder game, Strategy strategy, std::uint64_t seed, int maxDays);
    ~GameSimulator() override;
    GameSimulator(const GameSimulator&) = delete;
    GameSimulator& operator=(const GameSimulator&) = delete;

    // A player who never sends a ship, to tell what the ships are worth.
    void SendNoShips() { player_.SendNoShips(); }

    // Every control used, in order, as lines of a headless script ("click Option1",
    // "slide slider[2] 30"). Off unless asked for.
    void RecordControls(bool record) { record_ = record; }
    const std::vector<std::string>& Controls() const { return controls_; }

    // Starts a new game and plays it to its end or the last day.
    SimulatedGame Play();
    // The longest stretch of game time passed at once after a tap.
    double LongestWait() const { return longestWait_; }

    // The engine and the game scene; a new game until Play() starts it.
    Engine& engine() { return *engine_; }
    MemorySaveStore& store() { return store_; }

    // The scene as the player reads it, and the player's actions as taps.
    const ColonyView& Look() override;
    bool Do(const PlayerAction& action) override;

    // Runs a frame, then frames each as long as the time to the next wake-up of a routine,
    // to the end of the words coming in or to the end of the moment a card that came into
    // view answers no tap, until nothing waits on time. The game time passed.
    static double FastForward(Engine& engine, const ConversationView* view);

  private:
    // The controls the player taps, each found once a game, with the names a script
    // knows them by.
    struct Found {
        PushButton* waitADay = nullptr;
        PushButton* shipBack = nullptr;
        PushButton* words = nullptr;
        std::vector<PushButton*> answers;
        std::vector<PushButton*> explanationCloses;
        std::vector<PushButton*> panelButtons;
        std::vector<PushButton*> build;
        std::vector<PushButton*> upgrade;
        std::vector<PushButton*> send;
        std::vector<PushButton*> laws;
    };
    struct CardControls {
        const selectioneffects* effects = nullptr;
        PushButton* option1 = nullptr;
        PushButton* option2 = nullptr;
    };

    void Begin();
    void FindControls(SceneObject* wait);
    void After();
    DayStanding Today() const;
    void Fill();
    void FillTalk();
    void FillCard();
    bool GameLost(GameEnd& end) const;

    bool Choose(int option);
    bool SetHands(const std::array<int, 4>& hands, int upgrade);
    // Taps a control of a panel with the panel open, and closes it again.
    bool InPanel(int panel, const std::vector<PushButton*>& buttons, const char* name, int index);

    bool Click(PushButton* button, const char* name);
    bool Click(const std::vector<PushButton*>& buttons, const char* name, std::size_t index);
    void Slide(int line, float value);
    bool OpenPanel(int index);
    void ClosePanel(int index);
    void CloseExplanations();

    MemorySaveStore store_;
    std::unique_ptr<Engine> engine_;
    Strategy strategy_;
    std::uint64_t seed_;
    int maxDays_;
    SimulatedPlayer player_;
    bool record_ = false;
    std::vector<std::string> controls_;
    Found found_;
    std::unordered_map<const SceneObject*, CardControls> cards_;
    const CardControls* card_ = nullptr;
    ColonyView colony_;
    // The view no longer stands for the scene: something was tapped since it was filled.
    bool stale_ = true;

    Scene* scene_ = nullptr;
    SourceManager* ledger_ = nullptr;
    PanelManager* deck_ = nullptr;
    WorkersPanel* workers_ = nullptr;
    ShipYard* ships_ = nullptr;
    BuildingPanel* building_ = nullptr;
    LawButtonsFunctions* laws_ = nullptr;
    PanelController* panels_ = nullptr;
    ConversationPlayer* conversations_ = nullptr;
    ConversationView* view_ = nullptr;
    double longestWait_ = 0.0;
};

struct SimulationOptions {
    int games = 1;
    Strategy strategy = Strategy::First;
    std::uint64_t seed = 1;
    int days = 300;
    // Games played at once, each on a thread of its own; they share nothing but the
    // content, so the rows are the same for any number.
    int jobs = 1;
    // When set, every game's standing at the end of each day goes here too, one row a day:
    // seed,strategy,day,iron,water,oil,food,hope,balance,adults.
    std::FILE* daily = nullptr;
    // False: the player sends no ship.
    bool ships = true;
};

// Plays the games on the colony's rules alone and writes "seed,strategy,days,end" with one
// row per game, in the order of their seeds however many are played at once.
void RunSimulation(const Content& content, const SimulationOptions& options, std::FILE* out);

}  // namespace hope
