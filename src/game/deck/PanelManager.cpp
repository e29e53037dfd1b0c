/*
 * Deals the colony's event cards and keeps the deck in the save, so that a continued game finds it
 * again. SecondStart deals afresh; ContinueStart rebuilds the piles from saved ids and falls back
 * on SecondStart when they cannot be used. From then on NextPanelForDay brings up the day's card,
 * which CardOnShow looks for at the back of YedekPanels. The functions of the rules namespace work
 * on the piles through callbacks into this class for eligibility, chance, refilling and display.
 * Cards must be named and given their rules before either start runs, since saving, looks and
 * conditions are looked up by card.
 */
#include "game/deck/PanelManager.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "colony/DeckFlow.h"
#include "colony/DeckPiles.h"
#include "colony/SaveKeys.h"
#include "colony/StoryRules.h"
#include "content/CardContent.h"
#include "game/economy/BuildingPanel.h"
#include "game/economy/LawButtonsFunctions.h"
#include "game/ledger/SourceManager.h"
#include "game/menus/PanelController.h"
#include "game/scenery/RenkAta.h"
#include "game/story/MainStoryManager.h"
#include "platform/Log.h"
#include "platform/RandomSource.h"
#include "platform/SaveStore.h"
#include "platform/SceneObject.h"
#include "platform/ValueSlider.h"
#include "platform/Wiring.h"

namespace hope {

void PanelManager::CheckWiring() const {
    // The piles are the deck's content, not links: a content set may leave one empty.
    // renkAta is the person of the card on show, taken as each card comes up.
    Wiring("PanelManager")
        .Needs("lawButtonsFunctions", lawButtonsFunctions)
        .Needs("sourceManager", sourceManager)
        .Needs("workersPanel", workersPanel)
        .Needs("people", people)
        .Needs("cardTable", cardTable)
        .Check();
}

void PanelManager::Hide(const std::vector<SceneObject*>& list) {
    for (SceneObject* card : list) card->SetActive(false);
}

// With a table, each pass switches off its first active child, so the loop ends once none is
// active; this also reaches a card that lies in neither pile. Without one, both piles are walked
// whole.
void PanelManager::HidePiles() {
    if (cardTable == nullptr) {
        Hide(YedekPanels);
        Hide(panels);
        return;
    }
    while (SceneObject* shown = cardTable->FirstActiveChild()) shown->SetActive(false);
}

// Unlike HidePiles, this also reaches the groups and the follow-up cards, which may lie in no
// pile.
void PanelManager::HideAll() {
    Hide(YedekPanels);
    Hide(panels);
    Hide(ZenginlerPanels);
    Hide(ChildWorkersPanels);
    Hide(ExtraWorkTimePanels);
    Hide(FollowUpPanels);
}

// Only the last discard counts, and only while it is active itself: after RemovePanel the card
// still lies there, but the answer is null.
SceneObject* PanelManager::CardOnShow() const {
    if (YedekPanels.empty() || !YedekPanels.back()->ActiveSelf()) return nullptr;
    return YedekPanels.back();
}

// The card is made active before its look changes, so it passes the check in NameCard's listener
// whether or not it lies in the discard pile.
void PanelManager::ShowWithNewLook(SceneObject& card) {
    card.SetActive(true);
    if (RenkAta* look = card.GetComponentInChildren<RenkAta>()) {
        renkAta = look;
        look->RenkleriAyarla();
    }
}

// Fills both directions, card to id for saving and id to card for loading; an id given twice leads
// to the card named last. The listener holds this manager and the card by address, so both must
// live as long as the look may call it.
void PanelManager::NameCard(SceneObject& card, const std::string& id) {
    idOf_[&card] = id;
    cardOf_[id] = &card;
    RenkAta* look = card.GetComponentInChildren<RenkAta>();
    if (look == nullptr) return;
    // The person on show, and those of the discard pile, one of whom a refill brings back
    // first as they last looked, come back the same after a restart. The others get a new
    // look when they are drawn, and are not written at all.
    look->lookListener = [this, &card, key = keys::KartGörünüşü + id](const RenkAta& drawn) {
        if (!card.ActiveSelf() &&
            std::find(YedekPanels.begin(), YedekPanels.end(), &card) == YedekPanels.end())
            return;
        services().store.SetString(key, drawn.Look());
    };
}

// Keeps the order of the pile. Blanks part the ids, so an id must not contain one, or SplitIds
// would cut it in two. A card without a name is passed over.
std::string PanelManager::IdsOf(const std::vector<SceneObject*>& list) const {
    std::string text;
    for (const SceneObject* card : list) {
        const auto id = idOf_.find(card);
        if (id == idOf_.end()) continue;
        if (!text.empty()) text += ' ';
        text += id->second;
    }
    return text;
}

// Writes both piles and the size of the discard pile at this moment. From that size ContinueStart
// knows which discards came later, through SaveDrawn, and are still named in the written draw
// pile.
void PanelManager::SaveDeck() {
    // A deck of unnamed cards cannot be found again.
    if (idOf_.empty() || dealing_) return;
    SaveStore& store = services().store;
    store.SetString(keys::ÇekilecekKartlar, IdsOf(panels));
    store.SetInt(keys::AtılanlarınBaşı, static_cast<std::int32_t>(YedekPanels.size()));
    savedDiscard_ = IdsOf(YedekPanels);
    store.SetString(keys::AtılanKartlar, savedDiscard_);
    deckSaved_ = true;
    SaveShown();
}

// With draw pile a b c and discard pile d in the save, drawing b writes only the discard text, now
// d b. The new card is read from the back of YedekPanels, so the deal must already have put it
// there.
void PanelManager::SaveDrawn() {
    if (dealing_) return;
    // This run has not yet written a deck that a single card could be added to.
    if (!deckSaved_) {
        SaveDeck();
        return;
    }
    // The draw pile as written, less the cards the discard pile gained since, is the draw
    // pile: a day's draw writes only the card it adds, not the whole deck.
    const auto id = idOf_.find(YedekPanels.back());
    if (id != idOf_.end()) {
        if (!savedDiscard_.empty()) savedDiscard_ += ' ';
        savedDiscard_ += id->second;
    }
    services().store.SetString(keys::AtılanKartlar, savedDiscard_);
    SaveShown();
}

// savedShown_ begins at -1, which equals neither 0 nor 1, so the first call writes; later calls
// write only a change.
void PanelManager::SaveShown() {
    if (idOf_.empty()) return;
    const int shown = CardOnShow() != nullptr ? 1 : 0;
    if (shown == savedShown_) return;
    services().store.SetInt(keys::KartGösterimde, shown);
    savedShown_ = shown;
}

// Blanks in a row give no empty id. For "a  b" with two blanks, a is taken from 0 to 1, the search
// from 2 ends at 2 and adds nothing, and b is taken from 3 to the end.
std::vector<std::string> PanelManager::SplitIds(const std::string& text) {
    std::vector<std::string> ids;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        if (end > at) ids.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return ids;
}

// Keeps the order of the ids. The list of unknown ids is added to, not emptied, so ContinueStart
// can gather the lost ids of both piles in one.
std::vector<SceneObject*> PanelManager::CardsOf(const std::vector<std::string>& ids,
                                                std::vector<std::string>& unknown) const {
    std::vector<SceneObject*> pile;
    pile.reserve(ids.size());
    for (const std::string& id : ids) {
        const auto card = cardOf_.find(id);
        if (card != cardOf_.end()) {
            pile.push_back(card->second);
        } else {
            unknown.push_back(id);
        }
    }
    return pile;
}

// The groups are asked in turn and the first that holds the card decides by its flag. A card in
// none of them may be in play whatever the flags.
bool PanelManager::MayBeInPlay(const SceneObject* card, bool rich, bool childLabour,
                               bool extraWork) const {
    const auto in = [card](const std::vector<SceneObject*>& group) {
        return std::find(group.begin(), group.end(), card) != group.end();
    };
    if (in(ZenginlerPanels)) return rich;
    if (in(ChildWorkersPanels)) return childLabour;
    if (in(ExtraWorkTimePanels)) return extraWork;
    return true;
}

// Hands over a test that picks out follow-up-only cards and once-only cards already seen, the same
// two kinds that joinMissing passes over in ContinueStart.
void PanelManager::Refill() {
    rules::Refill(panels, YedekPanels, [this](const SceneObject* card) {
        return OnlyFollowsUp(card) || SeenOnce(card);
    });
}

// Keeps the address of the rules, not a copy, so the content must outlive the deck's use of them.
void PanelManager::SetCardRules(SceneObject& card, const CardContent& rules) {
    rulesOf_[&card] = &rules;
}

// Null for a card without rules; the callers take that as no conditions, no once-only limit and
// nothing to remember.
const CardContent* PanelManager::RulesOf(const SceneObject* card) const {
    const auto it = rulesOf_.find(card);
    return it == rulesOf_.end() ? nullptr : it->second;
}

bool PanelManager::OnlyFollowsUp(const SceneObject* card) const {
    const CardContent* rules = RulesOf(card);
    return rules != nullptr && rules->followUpOnly;
}

bool PanelManager::SeenOnce(const SceneObject* card) const {
    const CardContent* rules = RulesOf(card);
    return rules != nullptr && rules->once && memory_.WasSeen(rules->id);
}

ColonyNow PanelManager::Now(int day) const {
    return ColonyOnDay(colony, day);
}

bool PanelManager::MayDeal(const SceneObject* card, const ColonyNow& now) const {
    const CardContent* rules = RulesOf(card);
    if (rules == nullptr) return true;
    // Before the double colon only namespaces and types are looked up, so this reaches the
    // namespace although the local pointer has the same name.
    return rules::MayDeal(*rules, memory_.WasSeen(rules->id), now, memory_,
                          people != nullptr ? &people->leaves : nullptr);
}

// Dropping a follow-up changes the memory, so it is saved at once; otherwise a restart would bring
// the dropped one back. An id that no card bears gives null.
SceneObject* PanelManager::DueFollowUp(const ColonyNow& now) {
    bool dropped = false;
    SceneObject* const none = nullptr;
    SceneObject* dealt = rules::DueFollowUp(
        memory_, now.day, none,
        [this](const std::string& id) {
            const auto card = cardOf_.find(id);
            return card == cardOf_.end() ? nullptr : card->second;
        },
        [&](const SceneObject* card) { return MayDeal(card, now); }, dropped);
    if (dropped) SaveMemory();
    return dealt;
}

// Returns an index into panels, not a card. The pile may be refilled on the way, so an index taken
// before the call no longer holds. refused_ is only working space, a member so that its storage
// can be used again.
std::size_t PanelManager::DrawEligible(const ColonyNow& now, bool& refilled) {
    bool dealtAnyway = false;
    const std::size_t drawn = rules::DrawEligible(
        panels, YedekPanels, [&](const SceneObject* card) { return MayDeal(card, now); },
        [this](int n) { return services().random.Range(0, n); }, [this] { Refill(); },
        [&](const SceneObject* card, int& failing, int& count) {
            // A card without rules leaves failing and count as they were passed in.
            const CardContent* rules = RulesOf(card);
            if (rules == nullptr) return;
            failing = FailingConditions(rules->when, now, memory_, people);
            count = ConditionCount(rules->when);
        },
        refused_, refilled, dealtAnyway);
    if (dealtAnyway)
        services().log.Warning(
            "No card of the deck may be dealt today; the one that misses least is.");
    return drawn;
}

// The day is written with the memory because LoadMemory compares it with the game's day to tell
// whether the two belong together.
void PanelManager::SaveMemory() {
    SaveStore& store = services().store;
    store.SetString(keys::DesteBayrakları, memory_.FlagsText());
    store.SetString(keys::DesteSonrakiKartlar, memory_.PendingText());
    store.SetString(keys::DesteGörülenler, memory_.SeenText());
    store.SetFloat(keys::DesteHafızaGünü, sourceManager->Time);
}

// Forgetting comes first, so the early return leaves an empty memory. With a memory written on day
// 12 and the game on day 1, 12 > 1 and nothing is restored; on equal days it is.
void PanelManager::LoadMemory() {
    const SaveStore& store = services().store;
    memory_.Forget();
    if (store.GetFloat(keys::DesteHafızaGünü) > sourceManager->Time) return;
    memory_.Restore(store.GetString(keys::DesteBayrakları), store.GetString(keys::DesteGörülenler),
                    store.GetString(keys::DesteSonrakiKartlar));
}

// Without rules nothing is remembered and nothing written. The counter is cut to a whole day, so
// at 7.5 the answer is booked on day 7.
void PanelManager::Answered(const SceneObject& card, int choice) {
    const CardContent* rules = RulesOf(&card);
    if (rules == nullptr) return;
    rules::RememberAnswer(memory_, *rules, choice, static_cast<int>(sourceManager->Time));
    SaveMemory();
}

void PanelManager::SetFlag(const std::string& flag) {
    memory_.Set(flag);
    SaveMemory();
}

void PanelManager::ClearFlag(const std::string& flag) {
    memory_.Clear(flag);
    SaveMemory();
}

// Counts from the whole day of the counter: on day 7, with 3 days to go, the card is scheduled for
// day 10.
void PanelManager::ScheduleFollowUp(const std::string& card, int days) {
    memory_.Schedule(card, static_cast<int>(sourceManager->Time) + days);
    SaveMemory();
}

// Saving at once keeps a restart from bringing the old flags and follow-ups back.
void PanelManager::ForgetMemory() {
    memory_.Forget();
    SaveMemory();
}

void PanelManager::ShowRichAndPoorBar(bool shown) {
    if (sourceManager->RichAndPoorBar == nullptr) return;
    // Asked before SetActive below, so that the info panel opens only when the bar goes from
    // hidden to shown, not each time it is confirmed as shown.
    if (shown && !sourceManager->RichAndPoorBar->owner().ActiveSelf() &&
        sourceManager->panelController != nullptr) {
        sourceManager->panelController->OpenHopeİnfoPanels(5);
    }
    sourceManager->RichAndPoorBar->owner().SetActive(shown);
    // A balance that has already moved stays in view, rich or not.
    sourceManager->ShowBalanceOnceMoved();
}

// Each group whose flag is not 1 goes through RemoveGroup, which also deals a card. With all three
// flags off the first card is followed by up to three more, and the last one dealt stays on show.
void PanelManager::SecondStart() {
    // Up to four draws, but one deal: the save takes the deck once, as it ends.
    dealing_ = true;
    LoadMemory();
    HideAll();
    const ColonyNow now = Now(static_cast<int>(sourceManager->Time));
    SceneObject* const none = nullptr;
    rules::DealTheFirstCard(
        panels, YedekPanels, none, [this] { Refill(); }, [&] { return DueFollowUp(now); },
        [&](bool& refilled) { return DrawEligible(now, refilled); },
        [this](SceneObject* card, bool) { ShowWithNewLook(*card); });

    SaveStore& store = services().store;
    // The rich stay in a continued game: their flag comes from the primary key, as the
    // two law flags do. A restore writes the backup's flag to the primary key first.
    ZenginlerGeldiMi = store.GetInt(keys::ZenginlerGeldiMi);
    if (ZenginlerGeldiMi == 1) {
        AddPanelToZenginlerPanels();
        ShowRichAndPoorBar(true);
    } else {
        ShowRichAndPoorBar(false);
        RemovePanelToZenginlerPanels();
    }
    sourceManager->childWorkers = store.GetFloat(keys::ChildWorkers);
    if (sourceManager->childWorkers == 1.0f) {
        AddPanelChildWorkersPanels();
    } else {
        RemovePanelChildWorkersPanels();
    }
    sourceManager->ExtraWorkTime = store.GetFloat(keys::ExtraWorkTime);
    if (sourceManager->ExtraWorkTime == 1.0f) {
        AddPanelExtraWorkTimePanels();
    } else {
        RemovePanelExtraWorkTimePanels();
    }
    putAway_ = false;
    // Has to be cleared before SaveDeck, which returns at once while it is set.
    dealing_ = false;
    SaveDeck();
}

// The piles are put together in local lists and moved into place only after every check, so a
// fallback to SecondStart still finds panels and YedekPanels untouched.
void PanelManager::ContinueStart() {
    SaveStore& store = services().store;
    // Needed before the piles are completed: joinMissing asks the memory, through SeenOnce, which
    // once-only cards must stay out.
    LoadMemory();
    // A save from before the deck was kept.
    if (!store.HasKey(keys::ÇekilecekKartlar) || !store.HasKey(keys::AtılanKartlar)) {
        SecondStart();
        return;
    }
    Log& log = services().log;
    std::vector<std::string> drawIds = SplitIds(store.GetString(keys::ÇekilecekKartlar));
    const std::vector<std::string> discardIds = SplitIds(store.GetString(keys::AtılanKartlar));
    // The cards drawn since the draw pile was written are no longer in it.
    const std::int32_t since = store.GetInt(keys::AtılanlarınBaşı);
    std::string fault;
    // The sign is tested before the cast, which would turn a negative count into a huge one.
    if (since < 0 || static_cast<std::size_t>(since) > discardIds.size()) {
        fault = "does not add up";
    } else {
        // With draw ids a b c, discard ids d b and a count of 1, the loop starts at b and takes it
        // out, leaving a c. A later discard that the draw ids do not hold means the saved texts do
        // not fit together.
        for (std::size_t i = static_cast<std::size_t>(since); i < discardIds.size(); ++i) {
            const auto drawn = std::find(drawIds.begin(), drawIds.end(), discardIds[i]);
            if (drawn == drawIds.end()) {
                fault = "does not add up";
                break;
            }
            drawIds.erase(drawn);
        }
    }
    std::vector<std::string> unknown;
    std::vector<SceneObject*> draw = CardsOf(drawIds, unknown);
    std::vector<SceneObject*> discard = CardsOf(discardIds, unknown);
    // The discard pile's last card is the one the player was looking at, or the one a
    // conversation put away; if the content lost it, no other card may take its place.
    const std::string lastId = discardIds.empty() ? std::string() : discardIds.back();
    const bool lastKnown = cardOf_.count(lastId) != 0;
    if (!unknown.empty()) {
        std::string names;
        for (const std::string& id : unknown) names += (names.empty() ? "" : ", ") + id;
        log.Warning("The saved deck names cards the game no longer has; they are left out: " +
                    names);
    }

    // The flags are read as SecondStart reads them.
    const std::int32_t rich = store.GetInt(keys::ZenginlerGeldiMi);
    const float childLabour = store.GetFloat(keys::ChildWorkers);
    const float extraWork = store.GetFloat(keys::ExtraWorkTime);
    // Tested after the unknown ids were left out, so a deck made up only of lost cards counts as
    // empty too.
    if (fault.empty() && draw.empty() && discard.empty()) fault = "holds no card";
    // The first fault found is the one reported. The lookup with at finds its entry because these
    // cards came from cardOf_, which NameCard fills together with idOf_.
    for (const auto* pile : {&draw, &discard}) {
        for (const SceneObject* card : *pile) {
            if (!fault.empty()) break;
            if (!MayBeInPlay(card, rich == 1, childLabour == 1.0f, extraWork == 1.0f))
                fault = "holds " + idOf_.at(card) + ", whose group is not in play";
        }
    }
    if (!fault.empty()) {
        log.Warning("The saved deck " + fault + "; the cards are dealt anew.");
        SecondStart();
        return;
    }

    HideAll();
    ZenginlerGeldiMi = rich;
    sourceManager->childWorkers = childLabour;
    sourceManager->ExtraWorkTime = extraWork;
    // Cards the content gained since the save come into play as a group joining does.
    const auto joinMissing = [&](const std::vector<SceneObject*>& cards, bool inPlay) {
        if (!inPlay) return;
        for (SceneObject* card : cards) {
            if (OnlyFollowsUp(card) || SeenOnce(card)) continue;
            if (std::find(draw.begin(), draw.end(), card) == draw.end() &&
                std::find(discard.begin(), discard.end(), card) == discard.end())
                draw.push_back(card);
        }
    };
    // Here panels still holds the cards it had before the start; the move below replaces them, so
    // the joining has to come first.
    joinMissing(panels, true);
    joinMissing(ZenginlerPanels, rich == 1);
    joinMissing(ChildWorkersPanels, childLabour == 1.0f);
    joinMissing(ExtraWorkTimePanels, extraWork == 1.0f);
    panels = std::move(draw);
    YedekPanels = std::move(discard);
    ShowRichAndPoorBar(ZenginlerGeldiMi == 1);

    // The people of the discard pile as they were last seen: the card on show, and the one a
    // refill brings first, which keeps its look.
    std::unordered_set<const SceneObject*> dressed;
    for (SceneObject* card : YedekPanels) {
        RenkAta* look = card->GetComponentInChildren<RenkAta>();
        // A card that lies in the pile twice is dressed once.
        if (look == nullptr || !dressed.insert(card).second) continue;
        const std::string key = keys::KartGörünüşü + idOf_.at(card);
        if (!store.HasKey(key)) continue;
        if (!look->ShowLook(store.GetString(key)))
            log.Warning("The saved look of " + idOf_.at(card) +
                        " no longer fits its person; it gets a new one.");
    }
    putAway_ = false;
    if (!lastKnown) {
        if (!lastId.empty())
            log.Warning("The saved card on show is gone from the game; the next one is drawn.");
    } else {
        // The card is switched on directly, since ShowWithNewLook would replace the look just
        // restored. One that was hidden when saved is marked as put away and waits for
        // ShowPutAwayCard.
        if (store.GetInt(keys::KartGösterimde) == 1) {
            YedekPanels.back()->SetActive(true);
            renkAta = YedekPanels.back()->GetComponentInChildren<RenkAta>();
        } else {
            putAway_ = true;
        }
    }
    // Writes the deck whole, with the cards that joined and a fresh discard count, so that the
    // next SaveDrawn adds to a text that matches the piles.
    SaveDeck();
}

// The card comes back without a call to RenkleriAyarla, so its person looks as before; renkAta is
// set by hand for the same reason. SaveShown follows the SetActive because it reads whether the
// card is active.
void PanelManager::ShowPutAwayCard() {
    rules::ShowPutAwayCard(
        YedekPanels, CardOnShow() != nullptr, putAway_, [this] { NextPanel(); },
        [this](SceneObject* card) {
            card->SetActive(true);
            renkAta = card->GetComponentInChildren<RenkAta>();
            SaveShown();
        });
}

void PanelManager::NextPanel() {
    NextPanelForDay(static_cast<int>(sourceManager->Time));
}

// Conditions and follow-ups are judged for the given day, which may be ahead of the counter.
// DueFollowUp is an argument of the deal, so it has run before the deal touches a pile.
void PanelManager::NextPanelForDay(int day) {
    const ColonyNow now = Now(day);
    SceneObject* const none = nullptr;
    const rules::Dealt dealt = rules::DealTheDay(
        panels, YedekPanels, DueFollowUp(now), none,
        [&](bool& refilled) { return DrawEligible(now, refilled); }, [this] { HidePiles(); },
        [this](SceneObject* card, bool newLook) {
            // Without a new look the card is only switched on and keeps the one it last had.
            if (newLook) {
                ShowWithNewLook(*card);
            } else {
                card->SetActive(true);
            }
        });
    // When nothing was dealt, the put-away mark, the saved piles and the panel texts stay as they
    // are.
    if (dealt == rules::Dealt::Nothing) return;
    putAway_ = false;
    // A draw from the pile as it was written adds one card to the save; anything else
    // moved the piles otherwise.
    if (dealt == rules::Dealt::Drawn) {
        SaveDrawn();
    } else {
        SaveDeck();
    }
    lawButtonsFunctions->UpdateLawPnlText();
    sourceManager->UpdateSourceText();
}

void PanelManager::RemovePanel() {
    // CardOnShow is asked before HideAll, after which it is null whether or not a card was up.
    rules::PutAway(CardOnShow() != nullptr, putAway_);
    HideAll();
    SaveShown();
    lawButtonsFunctions->UpdateLawPnlText();
    sourceManager->UpdateSourceText();
}

// SecondStart comes through here too; the SaveDeck at the end then does nothing, as dealing_ is
// set.
void PanelManager::AddPanelToZenginlerPanels() {
    rules::JoinPlay(panels, ZenginlerPanels);
    rules::RichArrive(colony.deck);
    ShowRichAndPoorBar(true);
    SaveDeck();
}

// The group's cards are hidden and a new card is dealt even when none of them was in a pile.
void PanelManager::RemoveGroup(const std::vector<SceneObject*>& group) {
    // A card not met before starts with a mark of 0. The references handed out stay valid while
    // the map grows, as an unordered_map moves its buckets, not its elements.
    std::unordered_map<const SceneObject*, char> marks;
    const bool left = rules::TakeGroupOutOfPlay(
        panels, YedekPanels, group,
        [&marks](const SceneObject* card) -> char& { return marks[card]; });
    for (SceneObject* card : group) card->SetActive(false);
    // Must come before NextPanel: a plain draw writes only the discard pile, so the saved draw
    // pile would still name the group's cards, and ContinueStart would reject the deck for holding
    // a group that is not in play.
    if (left) SaveDeck();
    NextPanel();
}

void PanelManager::RemovePanelToZenginlerPanels() {
    RemoveGroup(ZenginlerPanels);
}

// Only the piles change here; childWorkers is left to the caller. The saved flag has to be 1 by
// the next ContinueStart, or the deck with these cards in it is dealt anew.
void PanelManager::AddPanelChildWorkersPanels() {
    rules::JoinPlay(panels, ChildWorkersPanels);
    SaveDeck();
}

void PanelManager::RemovePanelChildWorkersPanels() {
    RemoveGroup(ChildWorkersPanels);
}

void PanelManager::AddPanelExtraWorkTimePanels() {
    rules::JoinPlay(panels, ExtraWorkTimePanels);
    SaveDeck();
}

// Like the other two removals this deals a new card, so a caller needs no NextPanel of its own.
void PanelManager::RemovePanelExtraWorkTimePanels() {
    RemoveGroup(ExtraWorkTimePanels);
}

}  // namespace hope
