#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "colony/Colony.h"
#include "game/deck/CardConditionCheck.h"
#include "platform/SceneComponent.h"

namespace hope {

struct CardContent;
struct PeopleContent;

class LawButtonsFunctions;
class SourceManager;
class WorkersPanel;
class RenkAta;
class SceneObject;

// The deck of event cards: a draw pile, a discard pile whose last card is the one on
// show, and the groups of the rich and of the two laws that join and leave play.
class PanelManager : public SceneComponent {
  public:
    explicit PanelManager(Colony& colony)
        : colony(colony),
          ZenginlerGeldiMi(colony.deck.ZenginlerGeldiMi),
          memory_(colony.deck.memory) {}

    // Stops the scene's build, naming them, if links it cannot work without were not made.
    void CheckWiring() const override;

    Colony& colony;

    LawButtonsFunctions* lawButtonsFunctions = nullptr;
    SourceManager* sourceManager = nullptr;
    WorkersPanel* workersPanel = nullptr;
    RenkAta* renkAta = nullptr;
    std::vector<SceneObject*> panels;
    std::vector<SceneObject*> ZenginlerPanels;
    std::vector<SceneObject*> YedekPanels;
    std::vector<SceneObject*> ChildWorkersPanels;
    std::vector<SceneObject*> ExtraWorkTimePanels;
    // The cards that come only as a follow-up: never in a pile until they are dealt.
    std::vector<SceneObject*> FollowUpPanels;
    // The colony's mark of the rich, under the name the saves know.
    std::int32_t& ZenginlerGeldiMi;
    // Who is still in the colony, for the cards that ask; null: everyone is.
    const PeopleContent* people = nullptr;
    // The object the cards lie on, when they all do: it knows which card shows, so that a
    // day's deal hides that one instead of going through the whole deck.
    SceneObject* cardTable = nullptr;

    void SecondStart();
    // Deals the card answered on the day counter's value now.
    void NextPanel();
    // Deals the card that will be answered on the given day: a choice deals the next
    // day's card before the day advances.
    void NextPanelForDay(int day);
    void RemovePanel();
    void AddPanelToZenginlerPanels();
    void RemovePanelToZenginlerPanels();
    void AddPanelChildWorkersPanels();
    void RemovePanelChildWorkersPanels();
    void AddPanelExtraWorkTimePanels();
    void RemovePanelExtraWorkTimePanels();

    // The card on show, or null.
    SceneObject* CardOnShow() const;

    // Names a card by its content id, the name the save knows it by.
    void NameCard(SceneObject& card, const std::string& id);
    // What the card asks before it is drawn and what its options make the colony
    // remember; a card without is drawn whenever its group is in play.
    void SetCardRules(SceneObject& card, const CardContent& rules);

    // The card was answered with option 1 or 2, or let pass unanswered (0): what the
    // option sets, clears and schedules is remembered, a follow-up it was is delivered,
    // a once-only card is not dealt again.
    void Answered(const SceneObject& card, int choice);
    // What conversations may ask of the deck's memory.
    void SetFlag(const std::string& flag);
    void ClearFlag(const std::string& flag);
    void ScheduleFollowUp(const std::string& card, int days);
    // A restore goes back to the first day, before anything was remembered.
    void ForgetMemory();
    const DeckMemory& Memory() const { return memory_; }
    // The colony as the conditions of a card answered on that day see it.
    ColonyNow Now(int day) const;
    // The start-up of a continued game: the piles as they were saved and the card on show
    // with its person's look, the groups already where they were. A save that holds no
    // deck, or none that can be played, starts with SecondStart.
    void ContinueStart();
    // For the end of the start-up, when no conversation was taken up again: the card a
    // conversation had put away comes back (never answered: the conversation came before
    // the player could), so the player always has something to answer. When that card is
    // gone from the content, the next one is drawn.
    void ShowPutAwayCard();

  private:
    void Hide(const std::vector<SceneObject*>& list);
    // Hides every card of the two piles.
    void HidePiles();
    void HideAll();
    void ShowWithNewLook(SceneObject& card);
    // The discard pile back into the draw pile, in its order.
    void Refill();
    void RemoveGroup(const std::vector<SceneObject*>& group);
    void ShowRichAndPoorBar(bool shown);

    // Keeps the deck in the save: all of it, where the piles changed otherwise than by a
    // draw; only the card drawn, after a draw; whether a card is on show.
    void SaveDeck();
    void SaveDrawn();
    void SaveShown();
    std::string IdsOf(const std::vector<SceneObject*>& list) const;
    static std::vector<std::string> SplitIds(const std::string& text);
    // The cards of saved ids; ids the content no longer has go to `unknown`.
    std::vector<SceneObject*> CardsOf(const std::vector<std::string>& ids,
                                      std::vector<std::string>& unknown) const;
    // Whether the card may be in play with the flags of the rich and of the two laws.
    bool MayBeInPlay(const SceneObject* card, bool rich, bool childLabour, bool extraWork) const;

    const CardContent* RulesOf(const SceneObject* card) const;
    bool OnlyFollowsUp(const SceneObject* card) const;
    bool SeenOnce(const SceneObject* card) const;
    // Whether the card may be the day's card now: not a once-only card already answered,
    // and every condition holds.
    bool MayDeal(const SceneObject* card, const ColonyNow& now) const;
    // The earliest follow-up due that may be dealt; those due that may not are dropped.
    SceneObject* DueFollowUp(const ColonyNow& now);
    // An index into the draw pile of a card that may be dealt: drawn at random, the cards
    // that may not going back unseen. When none of the pile may be dealt the pile is dealt
    // anew (refilled is then set); when still none may, the card that misses least.
    std::size_t DrawEligible(const ColonyNow& now, bool& refilled);
    void SaveMemory();
    // The memory the save keeps, unless it was written on a later day than the game's: then
    // it belongs to a run the game has gone back from, and the memory begins empty.
    void LoadMemory();

    std::unordered_map<const SceneObject*, std::string> idOf_;
    std::unordered_map<std::string, SceneObject*> cardOf_;
    std::unordered_map<const SceneObject*, const CardContent*> rulesOf_;
    DeckMemory& memory_;
    // Room for the cards a draw refuses, kept from one draw to the next.
    std::vector<std::size_t> refused_;
    // A conversation has put the discard pile's last card away, unanswered.
    bool putAway_ = false;
    // SecondStart is under way.
    bool dealing_ = false;
    // What the save holds, so that a day's draw writes only what it changed.
    bool deckSaved_ = false;
    std::string savedDiscard_;
    int savedShown_ = -1;
};

}  // namespace hope
