#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "colony/CardConditionRules.h"
#include "colony/Colony.h"
#include "platform/RandomSource.h"
#include "simulation/GameSimulator.h"
#include "simulation/PlayableColony.h"
#include "simulation/SimulatedPlayer.h"
#include "simulation/Strategy.h"

namespace hope {

struct Content;
struct CardContent;
struct ConversationAsset;
struct PeopleContent;

// The content as the rules alone play it: the cards by number, each with what its person's
// look and its weather draw of the random numbers, and the conversations with their actions
// already read into operations. Made once, shared by every game of a run.
class ModelContent {
  public:
    explicit ModelContent(const Content& content);

    // A person's look as the game draws it: whether a man or a woman, then one number per
    // list of the look, in the game's order (hair colour, then body, skin, eyes, hair,
    // beard and clothes, colour before picture), whose values are shown and never read.
    // Kept per variant as the limits each draw is thrown back from, none for an empty list.
    struct Look {
        static constexpr std::size_t kMostDraws = 12;
        std::array<std::array<std::uint64_t, kMostDraws>, 2> limits{};
        std::array<std::size_t, 2> draws{};
    };
    // The places the weather of a card picks one of: none, a fire's, a spark's.
    enum class Weather : std::uint8_t { None, Fire, Spark };
    struct Card {
        const CardContent* content = nullptr;
        Look look;
        Weather weather = Weather::None;
        // The card asks nothing before it is drawn: no condition, and not once only.
        bool asksNothing = false;
    };

    // What a conversation's action does, of the game's fixed list.
    enum class Op : std::uint8_t {
        Nothing,  // a call the game does not know, or not that way
        ShipValues,
        HopeAndPeople,
        RichAdults,
        RichChildren,
        SetPath,
        LessFood,
        RichCards,
        NextPanel,
        ShipClose,
        SetFlag,
        ClearFlag,
        FollowUp,
    };
    struct Action {
        Op op = Op::Nothing;
        float amount = 0;
        int days = 0;
        std::vector<std::string> names;
    };
    struct Choice {
        int next = -1;
        std::vector<Action> actions;
        // What the answer gives at once, as the player counts it.
        std::vector<AnswerGain> gains;
    };
    struct Node {
        int next = -1;
        // Who speaks, by number, and the face the dialogue draws for them (-1: none).
        int speaker = -1;
        int face = -1;
        std::vector<Action> actions;
        std::vector<Choice> choices;
    };
    struct Talk {
        std::vector<Node> nodes;
        int start = 0;
        bool Last(int node) const;
    };

    std::vector<Card> cards;
    // The piles' groups, by card number; the follow-ups lie apart.
    std::vector<int> base, rich, childLabour, extraWork;
    std::unordered_map<std::string, int> byId;
    // The episodes in their schedule order and the four cities' homecomings, in the
    // language the simulated games are played in; -1 where the content has none.
    std::array<int, 12> episodes{};
    std::array<int, Colony::kCities> cities{};
    std::vector<Talk> talks;
    // The named characters' faces, and the look of the dialogue's face before any.
    std::vector<Look> faces;
    Look portrait;
    // The closing sentences, per cause of a lost game.
    std::array<int, 3> sentences{};
    const PeopleContent* people = nullptr;

  private:
    int AddTalk(const ConversationAsset* asset);

    std::unordered_map<std::string, int> speakers_;
    std::unordered_map<std::string, int> faceOf_;
};

// A whole game played on the colony's rules alone: the colony, the deck's piles and memory,
// the story's progress and the game's random numbers, and nothing of the scene. It deals,
// draws and counts as the game scene does, in the same order, so that a seed plays the same
// game on either; a day costs what its rules cost.
class ModelGame : public PlayableColony {
  public:
    ModelGame(const ModelContent& content, Strategy strategy, std::uint64_t seed, int maxDays);

    void SendNoShips() { player_.SendNoShips(); }
    // Starts a new game and plays it to its end or the last day.
    SimulatedGame Play();

    const ColonyView& Look() override;
    bool Do(const PlayerAction& action) override;

    const Colony& colony() const { return colony_; }

  private:
    void Begin();
    // What the game's frames do after an action: the dialogue's face follows the speaker.
    void Frame();
    DayStanding Today() const;
    void Fill();
    bool Carry(const PlayerAction& action);

    // The ledger's refresh: the people counted, and a fatal number seen ends the game.
    void Refresh();
    void CountLabour();

    // The deck.
    int CardOnShow() const;
    void NextPanelForDay(int day);
    void NextPanel();
    void RemovePanel();
    void SecondStart();
    void ShowPutAwayCard();
    // The card on show, with a new look for its person or the one it last had.
    void Show(int card, bool newLook);
    void DrawLook(const ModelContent::Look& look);
    void Refill();
    std::size_t DrawEligible(const ColonyNow& now, bool& refilled);
    int DueFollowUp(const ColonyNow& now);
    bool MayDeal(int card, const ColonyNow& now) const;
    bool SeenOnce(int card) const;
    void AddGroup(const std::vector<int>& group);
    void RemoveGroup(const std::vector<int>& group);
    void Answered(int card, int choice);
    void LawCooldownDay();

    // The day.
    bool Choose(int option);
    bool WaitADay();
    void NextDay();
    void Weather();
    void BuildingDay();
    void ShipsAtSea();
    void StoryTime();
    void PlayEpisode(int talk);

    // The workers' sliders: whole numbers of hands between none and their top, each move
    // checked against the labour force as the labour panel checks it.
    void SetMost(float most);
    void MoveHands(std::size_t line, float hands);
    // The top set to the labour force and every line fitted to it, as after a day.
    void FitHandsToLabour();
    bool SetHands(const std::array<int, 4>& hands, int upgrade);

    // Buildings, ships and laws.
    bool Build(int building);
    bool SendShip(int city);
    bool ShipBack();
    void CloseMission(std::size_t city);
    bool PassOrRepeal(int law);

    // Conversations.
    void StartTalk(int talk);
    void ResumeTalk(int talk, int node);
    void EndTalk(bool reachedEnd);
    void ShowNode(int node, bool runActions);
    void RunActions(const std::vector<ModelContent::Action>& actions);
    void Act(const ModelContent::Action& action);
    bool ReadOn();
    bool Answer(int answer);

    const ModelContent& content_;
    Strategy strategy_;
    std::uint64_t seed_;
    int maxDays_;
    SimulatedPlayer player_;
    RandomSource random_;
    Colony colony_;
    ColonyView view_;
    bool stale_ = true;
    bool gameOver_ = false;
    int keptCause_ = 0;

    std::vector<int> draw_, discard_;
    int active_ = -1;
    bool putAway_ = false;
    // The cards refused in a draw, by place in the draw pile, in order; and a mark per card.
    std::vector<std::size_t> refused_;
    std::vector<char> marked_;
    // The once-only cards answered, by number, beside the memory that names them.
    std::vector<char> seen_;

    // The sliders' top, the same for every line; the hands themselves are the colony's.
    float handsMost_ = 100000;
    std::array<bool, 2> buildable_{};
    std::array<bool, Colony::kCities> sendOpen_{};
    bool arrivedShown_ = false;
    bool lawsOpen_ = true;

    int talk_ = -1;
    int node_ = -1;
    unsigned generation_ = 0;
    // The homecoming last begun, and each city's place in its own.
    int cityTalk_ = -1;
    int city_ = -1;
    bool showingCity_ = false;
    std::array<int, Colony::kCities> cityPlace_{};
    // The episode under way and its place, and the last one told to its end and its day.
    int shownFor_ = -1;
    bool portraitStarted_ = false;
    int underWay_ = -1;
    int underWayNode_ = 0;
    int finished_ = -1;
    float finishedDay_ = 0;
};

}  // namespace hope
