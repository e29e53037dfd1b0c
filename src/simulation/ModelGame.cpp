/*
 * Plays a colony game from start to end on the shared rules functions, with no scene behind it.
 * The content is compiled once into numbered cards, looks and talks; a game then keeps piles of
 * card numbers, the colony's state and its place in a conversation. Play sets up the first day
 * through Begin and then lets the player step: the player reads the view Look fills and acts
 * through Do, and an action that ends the day runs NextDay. Looks, weather, deals, closing
 * sentences and law tunes draw from one random sequence, so an added, dropped or moved draw
 * changes what comes after it, even where the number itself goes unread.
 */
#include "simulation/ModelGame.h"

#include <algorithm>
#include <cmath>

#include "colony/ArrivalRules.h"
#include "colony/CardConditionRules.h"
#include "colony/ChoiceRules.h"
#include "colony/DayRules.h"
#include "colony/DeckFlow.h"
#include "colony/DeckPiles.h"
#include "colony/EconomyRules.h"
#include "colony/LedgerRules.h"
#include "colony/StoryRules.h"
#include "content/Content.h"
#include "game/scenery/PersonLook.h"
#include "simulation/Gains.h"

namespace hope {

namespace {

// The hope bar's top: no answer raises hope over it.
constexpr float kMostHope = 100;
// The places the game's weather picks from: three for a fire or rubbish, two for a spark.
constexpr int kFirePlaces = 3;
constexpr int kSparkPlaces = 2;
// The two tunes a new law is announced with, one drawn at random.
constexpr int kLawTunes = 2;
// The answers the dialogue has room for.
constexpr std::size_t kAnswerButtons = 4;
// A day on which the player has acted this often without the day moving goes round in
// circles, as the scene's simulator counts it.
constexpr int kMostStepsInADay = 200;

// Turns a look into the random draws it costs, for a man in slot 0 and a woman in slot 1. The
// order of the lists is the order DrawLook uses up numbers in. With every list filled a man has 11
// limits and a woman 10, her beard list counting as empty.
ModelContent::Look LookOf(const PersonLook& l) {
    ModelContent::Look look;
    for (std::size_t woman = 0; woman < 2; ++woman) {
        const bool w = woman == 1;
        const std::size_t lists[] = {
            l.hair.size(), l.body.size(), l.bodyPictures.size(), l.skin.size(),
            l.skinPictures.size(), l.eyes.size(), l.eyesPictures.size(),
            w ? l.hairPicturesW.size() : l.hairPictures.size(),
            // A woman's beard is the bare face: nothing drawn.
            w ? 0 : l.beardPictures.size(), w ? l.clothesW.size() : l.clothes.size(),
            w ? l.clothesPicturesW.size() : l.clothesPictures.size()};
        std::size_t& draws = look.draws[woman];
        for (const std::size_t size : lists) {
            // An empty list takes no draw, so it must leave no limit behind; draws counts the
            // limits kept and is also the next free place.
            if (size == 0) continue;
            look.limits[woman][draws++] = RejectionLimit(size);
        }
    }
    return look;
}

// The operation the game's dispatcher carries an action out as, read the way it reads it.
ModelContent::Action Compile(const ConversationAction& action) {
    using Op = ModelContent::Op;
    // An action that matches none of the readings below keeps its default op, and Act does nothing
    // for it.
    ModelContent::Action out;
    if (action.arguments.empty()) {
        if (action.name == kActionLessFood) out.op = Op::LessFood;
        if (action.name == kActionRichCards) out.op = Op::RichCards;
        if (action.name == kActionNextPanel) out.op = Op::NextPanel;
        if (action.name == kActionShipClose) out.op = Op::ShipClose;
        // Falls through when no name matched, so an action without arguments still gets the
        // readings below.
        if (out.op != Op::Nothing) return out;
    }
    // The rule check comes before std::get, which throws when an argument holds another type than
    // the one asked for.
    if (FitsConversationActionRule(action)) {
        if (action.name == kActionSetFlag || action.name == kActionClearFlag) {
            out.op = action.name == kActionSetFlag ? Op::SetFlag : Op::ClearFlag;
            for (const ActionArgument& flag : action.arguments)
                out.names.push_back(std::get<std::string>(flag));
            return out;
        }
        // The first argument is a card's id, the second a number of days. Act counts them from the
        // current day: 5 days asked for on day 10 schedules the card for day 15.
        if (action.name == kActionFollowUp) {
            out.op = Op::FollowUp;
            out.names.push_back(std::get<std::string>(action.arguments[0]));
            out.days = std::get<int>(action.arguments[1]);
            return out;
        }
    }
    float amount = 0;
    // What is left needs a number. Without one the op stays as it was and the action does nothing.
    if (!ActionNumber(action, amount)) return out;
    out.amount = amount;
    if (action.name == kActionShipValues) out.op = Op::ShipValues;
    if (action.name == kActionShipValuesHopeAndPeople) out.op = Op::HopeAndPeople;
    if (action.name == kActionRichAdults) out.op = Op::RichAdults;
    if (action.name == kActionRichChildren) out.op = Op::RichChildren;
    if (action.name == kActionSetPath) out.op = Op::SetPath;
    return out;
}

}  // namespace

// True when reading on from this node ends the talk, by the same bounds ShowNode uses. In a talk
// of 5 nodes without choices, a next of -1 or 5 is an end, while a next of 4 leads to another
// line.
bool ModelContent::Talk::Last(int node) const {
    const Node& n = nodes[static_cast<std::size_t>(node)];
    return n.choices.empty() && (n.next < 0 || n.next >= static_cast<int>(nodes.size()));
}

// Compiles one conversation and returns its index in talks, or -1 when there is none; PlayEpisode
// and ShipBack test for that -1 before playing. It looks speakers up in faceOf_, so the characters
// must have been added first.
int ModelContent::AddTalk(const ConversationAsset* asset) {
    if (asset == nullptr) return -1;
    Talk talk;
    talk.start = asset->start;
    for (const ConversationNode& node : asset->nodes) {
        Node n;
        n.next = node.next;
        // Numbers speakers in order of first appearance: the first gets 0, the next new one 1, and
        // a speaker already known keeps the number held. Frame can then compare numbers instead of
        // names.
        n.speaker =
            speakers_.emplace(node.speaker, static_cast<int>(speakers_.size())).first->second;
        if (const auto face = faceOf_.find(node.speaker); face != faceOf_.end())
            n.face = face->second;
        for (const ConversationAction& action : node.actions) n.actions.push_back(Compile(action));
        for (const ConversationChoice& choice : node.choices) {
            Choice c;
            c.next = choice.next;
            for (const ConversationAction& action : choice.actions) {
                c.actions.push_back(Compile(action));
                AnswerGain gain;
                // Choices keep both forms of an action: the compiled one to carry out, and the
                // gain, where one can be read, for the player to weigh in the view.
                if (ReadGain(action, gain)) c.gains.push_back(gain);
            }
            n.choices.push_back(std::move(c));
        }
        talk.nodes.push_back(std::move(n));
    }
    talks.push_back(std::move(talk));
    return static_cast<int>(talks.size()) - 1;
}

// Compiles the content for play. The cards and people keep pointers into the content, so it must
// outlive this object. The four piles hold indices into cards, which holds all the groups in one
// row.
ModelContent::ModelContent(const Content& content) : people(&content.people) {
    const PersonLook anyone = PersonLook::Default();
    const auto add = [&](const std::vector<CardContent>& group, std::vector<int>& pile) {
        for (const CardContent& card : group) {
            Card c;
            c.content = &card;
            const PeopleLook* look = content.people.LookOf(card.person);
            c.look = LookOf(look != nullptr ? PersonLook::Of(*look) : anyone);
            // The tag decides whether the card costs a weather draw when Weather runs, and from
            // how many places.
            if (card.tag == "Fire" || card.tag == "Çöp") c.weather = Weather::Fire;
            if (card.tag == "ElectrikSpark") c.weather = Weather::Spark;
            // Lets MayDeal answer without going through the rules. It holds only for a card that
            // can be answered repeatedly and has no conditions.
            c.asksNothing = !card.once && ConditionCount(card.when) == 0;
            const int index = static_cast<int>(cards.size());
            cards.push_back(c);
            // If an id comes up twice the later card takes it over, with the groups added in the
            // order base, rich, child labour, extra work.
            byId[card.id] = index;
            // A card kept for follow-ups gets a number and an id but joins no pile, so DueFollowUp
            // can find it while ordinary play does not start with it.
            if (!card.followUpOnly) pile.push_back(index);
        }
    };
    add(content.deck.base, base);
    add(content.deck.rich, rich);
    add(content.deck.childLabour, childLabour);
    add(content.deck.extraWork, extraWork);

    portrait = LookOf(anyone);
    for (const Character& character : content.people.characters) {
        const int face = static_cast<int>(faces.size());
        faces.push_back(LookOf(PersonLook::Of(character.look)));
        // Both names lead to the same face, so a speaker is found by either. When a name is
        // already taken, emplace keeps the face that came first.
        faceOf_.emplace(character.name.turkish, face);
        faceOf_.emplace(character.name.english, face);
    }

    // The simulated games are played in English.
    const ConversationLibrary& library = content.conversations;
    // The position in this list is the episode number StoryTime is asked for, so the order must
    // not change. An id the library does not find leaves -1 in its place.
    const char* episodeIds[12] = {"first",    "second1",  "third1",   "third2",
                                  "fourth1",  "fifth1",   "fifth2",   "sixth1",
                                  "seventh1", "seventh2", "seventh3", "seventh4"};
    for (std::size_t e = 0; e < episodes.size(); ++e)
        episodes[e] = AddTalk(library.Find(episodeIds[e], false));
    for (std::size_t c = 0; c < cities.size(); ++c)
        cities[c] = AddTalk(library.Find(kCityConversationIds[c], false));
    // Stored in the order of the fatal causes, which count from 1: Refresh reads cause 1 from the
    // hope sentences, 2 from the settlers' and 3 from the financiers'.
    sentences = {static_cast<int>(content.deck.hopeEn.size()),
                 static_cast<int>(content.deck.settlersEn.size()),
                 static_cast<int>(content.deck.financiersEn.size())};
}

// Prepares the buffers but starts no game; Play does that. The player and the game's own draws are
// both seeded with the same number.
ModelGame::ModelGame(const ModelContent& content, Strategy strategy, std::uint64_t seed,
                     int maxDays)
    : content_(content),
      strategy_(strategy),
      seed_(seed),
      maxDays_(maxDays),
      player_(strategy, seed),
      random_(seed) {
    draw_.reserve(content.cards.size());
    discard_.reserve(content.cards.size());
    refused_.reserve(content.cards.size());
    // One entry per card, indexed by card number: marked_ is working space for RemoveGroup, and
    // seen_ remembers the cards SeenOnce answers for.
    marked_.assign(content.cards.size(), 0);
    seen_.assign(content.cards.size(), 0);
}

// The start of a new game, in the order the scene's components start.
void ModelGame::Begin() {
    Colony::Ledger& l = colony_.ledger;
    rules::BeginNewColony(colony_);
    colony_.labour.WorkersProductionForce = rules::ProductionForce(l);
    rules::CountPeople(l);
    // A copy, since play takes cards out of the pile while the content's own list must stay whole.
    // The other groups join later, through AddGroup.
    draw_ = content_.base;
    SecondStart();
    rules::CountPeople(l);
    CountLabour();
    colony_.labour.PopulationConsumptionForce = 0;
    Refresh();
    StoryTime();
    // When StoryTime has started a conversation the card stays put away, and the talk's own
    // actions bring the next one.
    if (talk_ < 0) ShowPutAwayCard();
    colony_.laws.lawLeftDay = 0;
    lawsOpen_ = true;
    // The weather follows the first card.
    Weather();
    // Construction, the shipyard and the laws start after the ledger.
    for (std::size_t i = 0; i < 2; ++i) buildable_[i] = true;
    sendOpen_.fill(true);
    arrivedShown_ = false;
    CountLabour();
    colony_.labour.WorkersProductionForce = rules::ProductionForce(l);
    SetMost(l.LaborPopulation);
    // Every person of the deck, and the dialogue's face, is given a look as the scene
    // starts, in the order they were made.
    for (const ModelContent::Card& card : content_.cards) DrawLook(card.look);
    DrawLook(content_.portrait);
    Frame();
}

// Draws the dialogue's face when the speaker changes. Speakers 3, 3, 5, 3 on successive calls draw
// at the first, third and fourth, provided each has a face. The last speaker is remembered after a
// talk ends, so the same one opening the next talk draws nothing.
void ModelGame::Frame() {
    if (talk_ < 0) return;
    const ModelContent::Node& node =
        content_.talks[static_cast<std::size_t>(talk_)].nodes[static_cast<std::size_t>(node_)];
    if (portraitStarted_ && node.speaker == shownFor_) return;
    // Needed for the first line of all: until it is set, the stored speaker number stands for
    // nobody and must not be compared.
    portraitStarted_ = true;
    shownFor_ = node.speaker;
    if (node.face >= 0) DrawLook(content_.faces[static_cast<std::size_t>(node.face)]);
}

SimulatedGame ModelGame::Play() {
    Begin();
    SimulatedGame game;
    game.seed = seed_;
    game.strategy = strategy_;
    const Colony::Ledger& l = colony_.ledger;
    float day = l.Time;
    // Room for the first morning and one entry a day after it, 301 for 300 days. The max keeps a
    // negative limit from turning into a huge unsigned size.
    game.daily.reserve(static_cast<std::size_t>(std::max(0, maxDays_)) + 1);
    game.daily.push_back(Today());
    int steps = 0;
    while (true) {
        // Tested before the day limit, so a game lost on reaching the last day counts as lost and
        // not as Alive.
        if (gameOver_) {
            // Hope is the answer when the balance stands strictly between 0 and 100; a balance at
            // either end overrides it.
            game.end = GameEnd::Hope;
            if (l.RichAndPoor <= 0) game.end = GameEnd::Settlers;
            if (l.RichAndPoor >= 100) game.end = GameEnd::Financiers;
            break;
        }
        if (l.Time >= static_cast<float>(maxDays_)) {
            game.end = GameEnd::Alive;
            break;
        }
        if (!player_.Step(*this)) {
            game.end = GameEnd::Stuck;
            break;
        }
        // A day's standing is taken once, after the whole step that changed the day, so it
        // includes that day's story and labour changes.
        if (l.Time != day) {
            day = l.Time;
            steps = 0;
            game.daily.push_back(Today());
        } else if (++steps > kMostStepsInADay) {
            // Reached on the 201st step in a row that leaves the day unchanged, since the count
            // must go over 200.
            game.end = GameEnd::Stuck;
            break;
        }
    }
    game.days = static_cast<int>(l.Time);
    return game;
}

DayStanding ModelGame::Today() const {
    const Colony::Ledger& s = colony_.ledger;
    // Filled by position, so this order must follow the fields of DayStanding. The card is left
    // empty here and set below, as a view into the content's own id.
    DayStanding d{static_cast<int>(s.Time), s.iron, s.Water, s.Oil, s.Food, s.Hope, s.RichAndPoor,
                  s.AdultPopulation,        {}};
    const int card = CardOnShow();
    if (card >= 0) d.card = content_.cards[static_cast<std::size_t>(card)].content->id;
    return d;
}

// Recounts the people and looks for a reason the game is lost. Once gameOver_ is set it stays set,
// even if a later call finds no cause.
void ModelGame::Refresh() {
    rules::CountPeople(colony_.ledger);
    const int cause = rules::FatalCause(colony_.ledger);
    if (cause == 0) {
        // Forgetting the cause means that the same one, if it comes back, draws a sentence again;
        // while it lasts, repeated calls draw nothing.
        keptCause_ = 0;
        return;
    }
    gameOver_ = true;
    // The closing sentence is drawn once for its cause.
    if (keptCause_ != cause) {
        keptCause_ = cause;
        random_.Drop(0, content_.sentences[static_cast<std::size_t>(cause - 1)]);
    }
}

void ModelGame::CountLabour() {
    rules::CountLabourForce(colony_.ledger);
}

// The view.

const ColonyView& ModelGame::Look() {
    if (stale_) Fill();
    return view_;
}

// Rebuilds the player's view from the colony. Look calls it only after an action has marked the
// view stale, so repeated looks between actions cost nothing.
void ModelGame::Fill() {
    stale_ = false;
    ColonyView& c = view_;
    const Colony::Ledger& s = colony_.ledger;
    c.day = s.Time;
    c.daysToPayday = s.TimeGeriSayım;
    c.iron = s.iron, c.water = s.Water, c.oil = s.Oil, c.food = s.Food;
    c.hope = s.Hope;
    c.hopeHasCeiling = true;
    c.mostHope = kMostHope;
    c.balance = s.RichAndPoor;
    c.adults = s.AdultPopulation, c.children = s.ChildPopulation, c.labour = s.LaborPopulation;
    c.gameOver = gameOver_;
    c.childLabour = s.childWorkers == 1.0f;
    c.longerDay = s.ExtraWorkTime == 1.0f;
    c.laws = 2;
    c.lawDaysLeft = colony_.laws.lawLeftDay;

    const Colony::Labour& w = colony_.labour;
    c.hands.resize(Colony::kLines);
    for (std::size_t i = 0; i < Colony::kLines; ++i) c.hands[i] = w.workers[i];
    c.mostHands = handsMost_;
    c.productionForce = w.WorkersProductionForce;
    c.multipliers.assign(w.Çarpanlar.begin(), w.Çarpanlar.end());
    c.upgradePrices.assign(w.İncreasePrices.begin(), w.İncreasePrices.end());

    const Colony::Construction& b = colony_.construction;
    c.harbour = b.LimanİnşaEdildiMi;
    c.university = b.ÜniversiteİnşaEdildiMi;
    c.underConstruction = b.İnşaattakiBina;
    c.mostUnderConstruction = b.Maxİnşa;
    c.buildingPrices = {Colony::Construction::kPrices[0], Colony::Construction::kPrices[1]};

    const Colony::Fleet& y = colony_.fleet;
    c.shipsOut = y.GörevdekiShip;
    c.mostShips = y.MaxShip;
    c.fare = Colony::Fleet::kPrice;
    c.cities.resize(Colony::kCities);
    for (std::size_t i = 0; i < Colony::kCities; ++i)
        c.cities[i] = {y.ShipGittiMi[i], sendOpen_[i]};

    const int card = CardOnShow();
    const CardContent* shown =
        card >= 0 ? content_.cards[static_cast<std::size_t>(card)].content : nullptr;
    // The same tests WaitADay makes, so waiting is offered exactly when it would be carried out.
    c.mayWait = shown != nullptr && !gameOver_ &&
                rules::MayLetPass(s, shown->options[0].effects, shown->options[1].effects);
    c.card.shown = shown != nullptr;
    if (shown != nullptr) {
        for (std::size_t i = 0; i < 2; ++i) {
            OptionView& o = c.card.options[i];
            ReadGains(shown->options[i].effects, o);
            // CanPay is asked of the view itself, so the stocks have to be copied in before this
            // point.
            o.payable = c.CanPay(o.iron, o.water, o.oil, o.food);
        }
    }

    TalkView& talk = c.talk;
    talk.playing = talk_ >= 0;
    const ModelContent::Node* node = talk.playing ? &content_.talks[static_cast<std::size_t>(talk_)]
                                                         .nodes[static_cast<std::size_t>(node_)]
                                                  : nullptr;
    talk.atLine = node != nullptr;
    // Words do not take time to come in here: a line can be read on or answered as soon as its
    // node is shown.
    talk.revealing = false;
    talk.asks = node != nullptr && !node->choices.empty();
    // Choices past the fourth are left out of the view, and Answer refuses them too: a node with 6
    // choices offers 4.
    const std::size_t answers = talk.asks ? std::min(node->choices.size(), kAnswerButtons) : 0;
    talk.answers.resize(answers);
    for (std::size_t i = 0; i < answers; ++i) talk.answers[i] = node->choices[i].gains;
}

// Marks the view stale even when the action is then refused. Frame runs once after the whole
// action, so if one action passes through several lines, only the speaker left on show can cost a
// look.
bool ModelGame::Do(const PlayerAction& action) {
    stale_ = true;
    const bool done = Carry(action);
    Frame();
    return done;
}

// True means the action could be tried, not that it changed anything: an option the colony cannot
// afford or a ship sent from a full fleet also gives true. False means there was nothing to act
// on.
bool ModelGame::Carry(const PlayerAction& action) {
    switch (action.kind) {
        case PlayerAction::Kind::Choose:
            return Choose(action.index);
        case PlayerAction::Kind::Answer:
            return Answer(action.index);
        case PlayerAction::Kind::ReadOn:
            return ReadOn();
        case PlayerAction::Kind::ShipBack:
            return ShipBack();
        case PlayerAction::Kind::WaitADay:
            return WaitADay();
        case PlayerAction::Kind::SetHands:
            return SetHands(action.hands, action.index);
        case PlayerAction::Kind::Build:
            return Build(action.index);
        case PlayerAction::Kind::SendShip:
            return SendShip(action.index);
        case PlayerAction::Kind::Law:
            return PassOrRepeal(action.index);
    }
    return false;
}

// The deck.

int ModelGame::CardOnShow() const {
    // A card counts as on show only while it is both active and on top of the discard pile;
    // otherwise the answer is -1, which callers take as no card.
    if (discard_.empty() || active_ != discard_.back()) return -1;
    return active_;
}

void ModelGame::Show(int card, bool newLook) {
    active_ = card;
    if (newLook) DrawLook(content_.cards[static_cast<std::size_t>(card)].look);
}

void ModelGame::DrawLook(const ModelContent::Look& look) {
    // The upper bound is left out of the range, so this gives 0 or 1. The sex must be drawn first,
    // as it picks which limits, and how many, the remaining draws use.
    const std::size_t woman = random_.Range(0, 2) == 1 ? 1 : 0;
    // What else is drawn is only shown, never read: the numbers leave the sequence unread.
    random_.DropEach(look.limits[woman].data(), look.draws[woman]);
}

bool ModelGame::SeenOnce(int card) const {
    return seen_[static_cast<std::size_t>(card)] != 0;
}

// Whether the card may be dealt on the day held in now, which can be the day after the ledger's
// own.
bool ModelGame::MayDeal(int card, const ColonyNow& now) const {
    const ModelContent::Card& c = content_.cards[static_cast<std::size_t>(card)];
    if (c.asksNothing) return true;
    return rules::MayDeal(*c.content, SeenOnce(card), now, colony_.deck.memory,
                          &content_.people->leaves);
}

void ModelGame::Refill() {
    rules::Refill(draw_, discard_, [this](int card) {
        return content_.cards[static_cast<std::size_t>(card)].content->followUpOnly ||
               SeenOnce(card);
    });
}

// Draws a card through the shared deck rules, giving them what they need to know about a card
// number: whether it may be dealt, and how many of its conditions fail out of how many. The place
// is picked from the game's single random sequence, so the number of picks matters to everything
// drawn later.
std::size_t ModelGame::DrawEligible(const ColonyNow& now, bool& refilled) {
    bool dealtAnyway = false;
    const std::vector<Leaving>* leaves = &content_.people->leaves;
    return rules::DrawEligible(
        draw_, discard_, [&](int card) { return MayDeal(card, now); },
        [this](int n) { return random_.Range(0, n); }, [this] { Refill(); },
        [&](int card, int& failing, int& count) {
            const CardContent& c = *content_.cards[static_cast<std::size_t>(card)].content;
            failing = FailingConditions(c.when, now, colony_.deck.memory, leaves);
            count = ConditionCount(c.when);
        },
        refused_, refilled, dealtAnyway);
}

// The card number of a scheduled card that is due, or -1. An id with no card behind it is also
// reported to the rules as -1.
int ModelGame::DueFollowUp(const ColonyNow& now) {
    bool dropped = false;
    return rules::DueFollowUp(
        colony_.deck.memory, now.day, -1,
        [this](const std::string& id) {
            const auto card = content_.byId.find(id);
            return card == content_.byId.end() ? -1 : card->second;
        },
        [&](int card) { return MayDeal(card, now); }, dropped);
}

void ModelGame::LawCooldownDay() {
    // One button stands for both laws: they always open and close together.
    rules::LawCooldownDay(
        colony_.laws, [] {}, [this](int, bool open) { lawsOpen_ = open; });
}

// Deals the card for the given day, with a due follow-up looked up before the deal. Conditions are
// asked of that day even while the ledger still shows the one before.
void ModelGame::NextPanelForDay(int day) {
    const ColonyNow now = ColonyOnDay(colony_, day);
    const rules::Dealt dealt = rules::DealTheDay(
        draw_, discard_, DueFollowUp(now), -1,
        [&](bool& refilled) { return DrawEligible(now, refilled); }, [this] { active_ = -1; },
        [this](int card, bool newLook) { Show(card, newLook); });
    // With no card dealt, the laws' waiting time does not move and a card put away stays noted as
    // such. The wait thus goes by deals and cards put away, not strictly by days.
    if (dealt == rules::Dealt::Nothing) return;
    putAway_ = false;
    LawCooldownDay();
    Refresh();
}

void ModelGame::NextPanel() {
    NextPanelForDay(static_cast<int>(colony_.ledger.Time));
}

void ModelGame::RemovePanel() {
    // Must come before active_ is cleared, because CardOnShow reads active_ to tell whether there
    // was a card to put away.
    rules::PutAway(CardOnShow() >= 0, putAway_);
    active_ = -1;
    LawCooldownDay();
    Refresh();
}

void ModelGame::SecondStart() {
    // Memory and the seen cards are cleared before the first deal, which reads both.
    colony_.deck.memory.Forget();
    std::fill(seen_.begin(), seen_.end(), 0);
    active_ = -1;
    const ColonyNow now = ColonyOnDay(colony_, static_cast<int>(colony_.ledger.Time));
    rules::DealTheFirstCard(
        draw_, discard_, -1, [this] { Refill(); }, [&] { return DueFollowUp(now); },
        [&](bool& refilled) { return DrawEligible(now, refilled); },
        [this](int card, bool newLook) { Show(card, newLook); });
    // A new game: the rich have not come and neither law is in force, and each group
    // leaving play deals the day's card again.
    colony_.deck.ZenginlerGeldiMi = 0;
    // Each flag is reset before its group goes, since RemoveGroup ends by dealing and that deal
    // reads the colony's state.
    RemoveGroup(content_.rich);
    colony_.ledger.childWorkers = 0;
    RemoveGroup(content_.childLabour);
    colony_.ledger.ExtraWorkTime = 0;
    RemoveGroup(content_.extraWork);
    putAway_ = false;
}

// Brings a card back without a new look: the callback sets active_ directly instead of going
// through Show, so no numbers are drawn for it.
void ModelGame::ShowPutAwayCard() {
    rules::ShowPutAwayCard(
        discard_, CardOnShow() >= 0, putAway_, [this] { NextPanel(); },
        [this](int card) { active_ = card; });
}

void ModelGame::AddGroup(const std::vector<int>& group) {
    rules::JoinPlay(draw_, group);
}

// Takes a group out of both piles and then deals, whether or not any of its cards were in play.
// marked_ lets the rules flag a card by its number instead of searching the group each time.
void ModelGame::RemoveGroup(const std::vector<int>& group) {
    rules::TakeGroupOutOfPlay(draw_, discard_, group, [this](int card) -> char& {
        return marked_[static_cast<std::size_t>(card)];
    });
    // The card on show may belong to the group that leaves, and must not stay active if the deal
    // below finds nothing.
    if (active_ >= 0 && std::find(group.begin(), group.end(), active_) != group.end()) active_ = -1;
    NextPanel();
}

// Choice 1 or 2 is the option taken and 0 means the card was let pass. The answer is stored under
// the ledger's current day, so this has to run before NextDay moves the day on.
void ModelGame::Answered(int card, int choice) {
    const CardContent& rules = *content_.cards[static_cast<std::size_t>(card)].content;
    if (rules::RememberAnswer(colony_.deck.memory, rules, choice,
                              static_cast<int>(colony_.ledger.Time)))
        seen_[static_cast<std::size_t>(card)] = 1;
}

// The day.

bool ModelGame::Choose(int option) {
    const int card = CardOnShow();
    if (card < 0 || (option != 1 && option != 2)) return false;
    const CardEffects& effects =
        content_.cards[static_cast<std::size_t>(card)].content->options[option - 1].effects;
    // A refused option uses up the action but not the day: the same card stays on show and nothing
    // is remembered as answered.
    if (rules::ChooseOption(colony_, effects, kMostHope) == rules::Choice::Refused) {
        Refresh();
        return true;
    }
    // Remembered before NextDay, because the next card's conditions and follow-ups are read from
    // this memory.
    Answered(card, option);
    NextDay();
    return true;
}

bool ModelGame::WaitADay() {
    const int card = CardOnShow();
    if (card < 0 || gameOver_) return false;
    const CardContent& c = *content_.cards[static_cast<std::size_t>(card)].content;
    const Colony::Ledger& l = colony_.ledger;
    if (!rules::MayLetPass(l, c.options[0].effects, c.options[1].effects)) return false;
    Answered(card, 0);
    NextDay();
    return true;
}

// Moves the colony on by one day. The order matters: the deal and the weather draw first, and
// later steps may draw a closing sentence. StoryTime can put the card away and run actions that
// change the people, so the labour force is counted and the hands fitted after it.
void ModelGame::NextDay() {
    Colony::Ledger& l = colony_.ledger;
    // The card is tomorrow's: what it asks is asked of the day it is answered on.
    NextPanelForDay(static_cast<int>(l.Time) + 1);
    Weather();
    rules::BeginDay(l);
    BuildingDay();
    ShipsAtSea();
    if (rules::PaydayDue(l)) rules::Payday(colony_);
    Refresh();
    StoryTime();
    CountLabour();
    FitHandsToLabour();
    Refresh();
}

// Uses up the draw for where a fire or spark would appear. A card without weather draws nothing,
// so the number of draws depends on the card dealt.
void ModelGame::Weather() {
    if (active_ < 0) return;
    switch (content_.cards[static_cast<std::size_t>(active_)].weather) {
        case ModelContent::Weather::Fire:
            random_.Drop(0, kFirePlaces);
            break;
        case ModelContent::Weather::Spark:
            random_.Drop(0, kSparkPlaces);
            break;
        case ModelContent::Weather::None:
            break;
    }
}

void ModelGame::BuildingDay() {
    const rules::BuildingDay day = rules::BuildingDayPasses(colony_.construction);
    if (!day.ended) return;
    // Read after the day has passed, so a building finished today already shows its new state.
    // Place 0 is the harbour and 1 the university, as in Build.
    const std::int32_t states[2] = {colony_.construction.LimanİnşaEdildiMi,
                                    colony_.construction.ÜniversiteİnşaEdildiMi};
    for (std::size_t i = 0; i < 2; ++i) buildable_[i] = rules::MayBeginBuilding(states[i]);
}

void ModelGame::ShipsAtSea() {
    Colony::Fleet& fleet = colony_.fleet;
    const float day = colony_.ledger.Time;
    for (std::size_t i = 0; i < Colony::kCities; ++i) {
        const bool counted = rules::ShipDayAtSea(fleet, i);
        // The bell's state is carried from one city to the next, so each ship's result builds on
        // those before it.
        arrivedShown_ = rules::BellAfterDayAtSea(fleet, i, counted, day, arrivedShown_);
    }
}

// Lets the story rules pick the day's episode. They are told which episode is under way and which
// one finished today; an episode finished on an earlier day does not count as finished here.
void ModelGame::StoryTime() {
    const float day = colony_.ledger.Time;
    rules::TellTheDaysEpisode(
        day, colony_.story, -1, [this](std::size_t e) { return content_.episodes[e]; },
        [this](int episode) { return underWay_ == episode; },
        [this, day](int episode) { return finished_ == episode && finishedDay_ == day; },
        [this](int episode) { PlayEpisode(episode); });
}

void ModelGame::PlayEpisode(int talk) {
    if (talk < 0) return;
    // At its last line the episode had already brought the next card back.
    const bool atLastLine =
        underWay_ == talk && underWayNode_ >= 0 &&
        underWayNode_ <
            static_cast<int>(content_.talks[static_cast<std::size_t>(talk)].nodes.size()) &&
        content_.talks[static_cast<std::size_t>(talk)].Last(underWayNode_);
    // Putting the card away also counts down the laws' wait and refreshes the colony, so skipping
    // it changes more than the card.
    if (!atLastLine) RemovePanel();
    if (underWay_ == talk) {
        // The node goes by value, which matters: ResumeTalk ends the running talk first, and that
        // sets underWayNode_ back to 0.
        ResumeTalk(talk, underWayNode_);
    } else {
        StartTalk(talk);
    }
}

void ModelGame::SetMost(float most) {
    // Written this way round so that a value that is not a number also becomes 0. MoveHands clamps
    // between 0 and this ceiling and needs it not to be negative.
    if (!(most >= 0.0f)) most = 0.0f;
    if (most == handsMost_) return;
    handsMost_ = most;
    // Passing each line its own count trims those above the new ceiling: when it falls from 12 to
    // 8, a line of 10 goes to 8 and a line of 5 stays.
    for (std::size_t i = 0; i < Colony::kLines; ++i) MoveHands(i, colony_.labour.workers[i]);
}

void ModelGame::MoveHands(std::size_t line, float hands) {
    float& workers = colony_.labour.workers[line];
    const float clamped = std::round(std::clamp(hands, 0.0f, handsMost_));
    // Also what ends the recursion below: at 0 hands, asking for -1 clamps back to 0 and changes
    // nothing.
    if (clamped == workers) return;
    workers = clamped;
    // Each move is checked against the labour force: the line gives back what is too many.
    Colony::Labour& labour = colony_.labour;
    labour.WorkingPopulation = rules::CountWorkers(labour);
    // Gives back one hand per call until the total fits. With a labour force of 10 and 7 hands on
    // the other lines, asking for 5 goes 5, 4, 3 and stops at a total of 10.
    if (rules::TooManyWorkers(colony_)) MoveHands(line, clamped - 1);
    Refresh();
}

void ModelGame::FitHandsToLabour() {
    const float most = colony_.ledger.LaborPopulation;
    // Sets the ceiling directly, without the line by line moves of SetMost; bringing the lines
    // down is left to the rule below.
    handsMost_ = most >= 0.0f ? most : 0.0f;
    rules::FitWorkersToLabourForce(colony_);
}

bool ModelGame::SetHands(const std::array<int, 4>& hands, int upgrade) {
    // Fewer hands first, so the sum never outgrows the labour force on the way.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < Colony::kLines; ++i) {
            const float now = colony_.labour.workers[i];
            const auto want = static_cast<float>(hands[i]);
            if ((pass == 0 && want < now) || (pass == 1 && want > now)) MoveHands(i, want);
        }
    }
    // A negative index asks for no upgrade. One past the last line gives false, though the hands
    // have already been moved by then.
    if (upgrade < 0) return true;
    if (static_cast<std::size_t>(upgrade) >= Colony::kLines) return false;
    // An upgrade that is not paid for leaves the line as it is, and the action still counts as
    // done.
    if (rules::PayForUpgrade(colony_, upgrade)) {
        Refresh();
        rules::RaiseLine(colony_.labour, upgrade);
    }
    return true;
}

// Buildings, ships and laws.

bool ModelGame::Build(int building) {
    // Only an open button can be tapped. It closes when building begins or the sites are full, and
    // BuildingDay decides afresh once a building ends.
    if (building < 0 || building > 1 || !buildable_[static_cast<std::size_t>(building)])
        return false;
    Colony::Construction& c = colony_.construction;
    if (rules::BuildingSlotFree(c)) {
        if (rules::BeginBuilding(colony_, building, rules::BuildingPrice(building))) {
            buildable_[static_cast<std::size_t>(building)] = false;
            Refresh();
        }
    }
    rules::CloseBuildingsWhenFull(
        c, [this](int i, bool open) { buildable_[static_cast<std::size_t>(i)] = open; });
    return true;
}

bool ModelGame::SendShip(int city) {
    // The shipyard opens from the harbour's button, which stands once the harbour does.
    if (colony_.construction.LimanİnşaEdildiMi != 2) return false;
    if (city < 0 || static_cast<std::size_t>(city) >= Colony::kCities ||
        !sendOpen_[static_cast<std::size_t>(city)])
        return false;
    Colony::Fleet& fleet = colony_.fleet;
    if (rules::FleetFull(fleet)) return true;
    if (rules::SendShip(colony_, city, rules::ShipPrice())) {
        // A new homecoming: its conversation begins at the start.
        cityPlace_[static_cast<std::size_t>(city)] = 0;
        sendOpen_[static_cast<std::size_t>(city)] = false;
        Refresh();
    }
    rules::CloseSendsWhenFull(fleet, [this](std::size_t i, bool open) { sendOpen_[i] = open; });
    return true;
}

bool ModelGame::ShipBack() {
    // The bell can be answered once; ShipsAtSea decides when it shows again.
    if (!arrivedShown_) return false;
    arrivedShown_ = false;
    const float day = colony_.ledger.Time;
    for (std::size_t k = 0; k < Colony::kCities; ++k) {
        if (!rules::HeardToday(colony_.fleet, k, day)) continue;
        const int talk = content_.cities[k];
        if (talk < 0) {
            CloseMission(k);
            continue;
        }
        RemovePanel();
        // Places are stored one higher, so that 0 can mean not begun: node 3 is kept as 4 and read
        // back as 3, while 0 gives -1 and starts the talk afresh.
        const int place = cityPlace_[k] - 1;
        // Set before the talk starts, because ShowNode compares against cityTalk_ to tell a ship's
        // talk from an episode and files the place under city_.
        cityTalk_ = talk;
        city_ = static_cast<int>(k);
        if (place >= 0) {
            ResumeTalk(talk, place);
        } else {
            StartTalk(talk);
        }
    }
    return true;
}

// Ends a ship's mission and forgets its place in the conversation, then opens sending for ships at
// home again.
void ModelGame::CloseMission(std::size_t city) {
    rules::CloseMission(colony_.fleet, city);
    cityPlace_[city] = 0;
    Refresh();
    rules::OpenSendsOfShipsAtHome(colony_.fleet,
                                  [this](std::size_t i, bool open) { sendOpen_[i] = open; });
}

bool ModelGame::PassOrRepeal(int law) {
    if ((law != 0 && law != 1) || !lawsOpen_) return false;
    Colony::Ledger& l = colony_.ledger;
    if (law == 0) {
        // Law 0 is child labour and law 1 the longer day. Both go through the same rule, which is
        // handed the law's flag, the steps that take its cards out or bring them in, and the
        // recount it calls for.
        rules::ChangeLaw(
            colony_, l.childWorkers, [this] { RemoveGroup(content_.childLabour); },
            [this] { AddGroup(content_.childLabour); }, [this] { CountLabour(); });
    } else {
        rules::ChangeLaw(
            colony_, l.ExtraWorkTime, [this] { RemoveGroup(content_.extraWork); },
            [this] { AddGroup(content_.extraWork); },
            [this, &l] { colony_.labour.WorkersProductionForce = rules::ProductionForce(l); });
    }
    // Set after ChangeLaw, because taking a group out deals a card and so runs LawCooldownDay,
    // which can open the laws again.
    lawsOpen_ = false;
    Refresh();
    FitHandsToLabour();
    // The new law's tune, drawn when it sounds.
    random_.Drop(0, kLawTunes);
    return true;
}

// Conversations, played as the game's conversation player plays them.

void ModelGame::StartTalk(int talk) {
    if (talk_ >= 0) EndTalk(false);
    talk_ = talk;
    // Each start or end of a talk takes a new number, so code that is running a talk's actions can
    // tell whether its talk is still the current one.
    ++generation_;
    ShowNode(content_.talks[static_cast<std::size_t>(talk)].start, true);
}

// Goes back to a line that was already shown, so its actions are not run a second time. A place
// outside the talk starts it from the beginning, with actions.
void ModelGame::ResumeTalk(int talk, int node) {
    const auto& nodes = content_.talks[static_cast<std::size_t>(talk)].nodes;
    if (node < 0 || node >= static_cast<int>(nodes.size())) {
        StartTalk(talk);
        return;
    }
    if (talk_ >= 0) EndTalk(false);
    talk_ = talk;
    ++generation_;
    ShowNode(node, false);
}

// Closes the current talk. reachedEnd is true only when ShowNode was led past the last line; only
// then is an episode marked finished here, with the day StoryTime compares against.
void ModelGame::EndTalk(bool reachedEnd) {
    if (talk_ < 0) return;
    talk_ = -1;
    node_ = -1;
    ++generation_;
    // A ship's conversation keeps its place, even broken off, until its mission closes.
    const bool city = showingCity_;
    showingCity_ = false;
    if (city || underWay_ < 0) return;
    if (reachedEnd) {
        finished_ = underWay_;
        finishedDay_ = colony_.ledger.Time;
    }
    underWay_ = -1;
    underWayNode_ = 0;
}

// Moves the talk to a node, or ends it when the index lies outside the talk. The place is noted
// before the actions run, so a ShipClose among them can set it back to 0 without being overwritten
// by this step.
void ModelGame::ShowNode(int node, bool runActions) {
    if (talk_ < 0) return;
    const ModelContent::Talk& talk = content_.talks[static_cast<std::size_t>(talk_)];
    if (node < 0 || node >= static_cast<int>(talk.nodes.size())) {
        EndTalk(true);
        return;
    }
    node_ = node;
    const unsigned generation = generation_;
    // Kept as a flag because ShipBack points cityTalk_ at the next talk before the old one is
    // ended, and EndTalk must still know what the old one was.
    showingCity_ = talk_ == cityTalk_;
    if (showingCity_) {
        cityPlace_[static_cast<std::size_t>(city_)] = node + 1;
    } else {
        // Its actions are done once the last words show, whether or not they are read.
        if (talk.Last(node)) {
            finished_ = talk_;
            finishedDay_ = colony_.ledger.Time;
        }
        underWay_ = talk_;
        underWayNode_ = node;
    }
    if (runActions && generation == generation_)
        RunActions(talk.nodes[static_cast<std::size_t>(node)].actions);
}

void ModelGame::RunActions(const std::vector<ModelContent::Action>& actions) {
    const unsigned generation = generation_;
    for (const ModelContent::Action& action : actions) {
        Act(action);
        // If an action ends or replaces the talk, the rest belong to a talk that is over and are
        // left undone.
        if (generation != generation_) return;
    }
}

void ModelGame::Act(const ModelContent::Action& action) {
    using Op = ModelContent::Op;
    Colony::Ledger& l = colony_.ledger;
    DeckMemory& memory = colony_.deck.memory;
    switch (action.op) {
        case Op::Nothing:
            break;
        case Op::ShipValues:
            rules::GiveToEveryStock(l, action.amount);
            CountLabour();
            Refresh();
            break;
        case Op::HopeAndPeople:
            rules::GiveAdultsAndHope(l, action.amount);
            CountLabour();
            Refresh();
            break;
        case Op::RichAdults:
            rules::TakeOrGive(l.AdultPopulation, action.amount);
            // Reads the labour force as last counted, before CountLabour takes in the change.
            // NextDay sets the ceiling again from the new count through FitHandsToLabour.
            SetMost(l.LaborPopulation);
            CountLabour();
            break;
        case Op::RichChildren:
            rules::TakeOrGive(l.ChildPopulation, action.amount);
            SetMost(l.LaborPopulation);
            CountLabour();
            Refresh();
            break;
        case Op::SetPath:
            rules::ChoosePath(colony_.story, static_cast<int>(action.amount));
            break;
        case Op::LessFood:
            rules::StopEatingFromTheStores(colony_.labour);
            break;
        case Op::RichCards:
            AddGroup(content_.rich);
            rules::RichArrive(colony_.deck);
            break;
        case Op::NextPanel:
            NextPanel();
            break;
        case Op::ShipClose:
            // Closes the mission of every ship that has returned, not just the one whose talk is
            // running.
            for (std::size_t k = 0; k < Colony::kCities; ++k) {
                if (rules::IsReturned(colony_.fleet, k)) CloseMission(k);
            }
            break;
        case Op::SetFlag:
            for (const std::string& flag : action.names) memory.Set(flag);
            break;
        case Op::ClearFlag:
            for (const std::string& flag : action.names) memory.Clear(flag);
            break;
        case Op::FollowUp:
            memory.Schedule(action.names[0], static_cast<int>(l.Time) + action.days);
            break;
    }
}

bool ModelGame::ReadOn() {
    if (talk_ < 0) return false;
    const ModelContent::Node& node =
        content_.talks[static_cast<std::size_t>(talk_)].nodes[static_cast<std::size_t>(node_)];
    // A line that asks something stays where it is until Answer picks a choice, yet the tap still
    // counts as done. A next outside the talk makes ShowNode end it.
    if (node.choices.empty()) ShowNode(node.next, true);
    return true;
}

bool ModelGame::Answer(int answer) {
    if (talk_ < 0 || answer < 0 || static_cast<std::size_t>(answer) >= kAnswerButtons) return false;
    const ModelContent::Node& node =
        content_.talks[static_cast<std::size_t>(talk_)].nodes[static_cast<std::size_t>(node_)];
    if (static_cast<std::size_t>(answer) >= node.choices.size()) return false;
    const ModelContent::Choice& choice = node.choices[static_cast<std::size_t>(answer)];
    const unsigned generation = generation_;
    // The answer's own actions come before the next line, whose actions may build on what they
    // changed. The talk moves on only if it is still the same one afterwards.
    RunActions(choice.actions);
    if (generation == generation_) ShowNode(choice.next, true);
    return true;
}

}  // namespace hope
