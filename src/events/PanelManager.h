#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/SceneComponent.h"

namespace hope {

class LawButtonsFunctions;
class SourceManager;
class WorkersPanel;
class RenkAta;
class SceneObject;

// The deck of event cards: a draw pile, a discard pile whose last card is the one on
// show, and the groups of the rich and of the two laws that join and leave play.
class PanelManager : public SceneComponent {
  public:
    LawButtonsFunctions* lawButtonsFunctions = nullptr;
    SourceManager* sourceManager = nullptr;
    WorkersPanel* workersPanel = nullptr;
    RenkAta* renkAta = nullptr;
    std::vector<SceneObject*> panels;
    std::vector<SceneObject*> ZenginlerPanels;
    std::vector<SceneObject*> YedekPanels;
    std::vector<SceneObject*> ChildWorkersPanels;
    std::vector<SceneObject*> ExtraWorkTimePanels;
    std::int32_t ZenginlerGeldiMi = 0;

    void SecondStart();
    void NextPanel();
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
    void HideAll();
    void ShowWithNewLook(SceneObject& card);
    // The discard pile back into the draw pile, in its order.
    void Refill();
    // A uniform index into the draw pile; the pile must not be empty.
    std::size_t Draw();
    // The drawn card onto the discard pile, where it is the card on show.
    void Discard(std::size_t drawn);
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

    std::unordered_map<const SceneObject*, std::string> idOf_;
    std::unordered_map<std::string, SceneObject*> cardOf_;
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
