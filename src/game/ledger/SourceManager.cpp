/*
 * Ties the colony's ledger to the labels, bars, panels and save that depend on it. Start begins or
 * loads a colony and records its amounts as the baseline for change indicators. From then on a
 * change to the ledger is followed by UpdateSourceText, which recounts the people, rewrites the
 * displays, tests for a lost game, moves the tasks on, compares the stocks with the baseline and
 * saves. The arithmetic sits in the rules functions; the methods here call them and show the
 * outcome. Because the numbers are references into colony.ledger, what a rule writes there is
 * visible here with no copying back.
 */
#include "game/ledger/SourceManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "colony/EconomyRules.h"
#include "colony/LedgerRules.h"
#include "colony/SaveKeys.h"
#include "game/deck/PanelManager.h"
#include "game/economy/BuildingPanel.h"
#include "game/economy/LawButtonsFunctions.h"
#include "game/economy/PriceTags.h"
#include "game/economy/ShipYard.h"
#include "game/economy/WorkersPanel.h"
#include "game/ledger/ChoicePreview.h"
#include "game/menus/PanelController.h"
#include "game/saving/Haptics.h"
#include "game/saving/PlayerData.h"
#include "game/saving/SavedRows.h"
#include "game/saving/SavedValueCheck.h"
#include "game/scenery/PlatformController.h"
#include "game/story/MainStoryManager.h"
#include "game/story/TaskManager.h"
#include "platform/CompatNumbers.h"
#include "platform/ConversationPlayer.h"
#include "platform/Keyboard.h"
#include "platform/LanguageSetting.h"
#include "platform/RandomSource.h"
#include "platform/SaveStore.h"
#include "platform/SceneLoader.h"
#include "platform/SceneObject.h"
#include "platform/SoundPlayer.h"
#include "platform/TextLabel.h"
#include "platform/Timers.h"
#include "platform/ValueSlider.h"
#include "platform/Wiring.h"

namespace hope {

// Several of these links, such as buildingPanel, shipYard and workersPanel, are used further down
// without a null test, so a new link used that way has to be listed here too.
void SourceManager::CheckWiring() const {
    Wiring("SourceManager")
        .Needs("buildingPanel", buildingPanel)
        .Needs("shipYard", shipYard)
        .Needs("workersPanel", workersPanel)
        .Needs("platformController", platformController)
        .Needs("taskmanager", taskmanager)
        .Needs("playerData", playerData)
        .Needs("mainStoryManager", mainStoryManager)
        .Needs("lawButtonsFunctions", lawButtonsFunctions)
        .Needs("panelManager", panelManager)
        .Needs("panelController", panelController)
        .Needs("TimeText", TimeText)
        .Needs("ironText", ironText)
        .Needs("WaterText", WaterText)
        .Needs("OilText", OilText)
        .Needs("FoodText", FoodText)
        .Needs("TimeGerisayımText", TimeGerisayımText)
        .Needs("PopulationText", PopulationText)
        .Needs("HopeBar", HopeBar)
        .Needs("RichAndPoorBar", RichAndPoorBar)
        .Needs("NotEnoughSourceText", NotEnoughSourceText)
        .Needs("GameOverPnl", GameOverPnl)
        .Needs("Ölümtext", Ölümtext)
        .Needs("loadingScreen", loadingScreen)
        .Needs("priceTags", priceTags)
        .Needs("previousironText", previousironText)
        .Needs("previousWaterText", previousWaterText)
        .Needs("previousOilText", previousOilText)
        .Needs("previousFoodText", previousFoodText)
        .Needs("previousPopulationText", previousPopulationText)
        .Needs("AdultPopulationText", AdultPopulationText)
        .Needs("ChildPopulationText", ChildPopulationText)
        .Needs("LaborPopulationText", LaborPopulationText)
        .Needs("WorkingPopulationText", WorkingPopulationText)
        .Needs("HopeText", HopeText)
        .Needs("GameOverCauseText", GameOverCauseText)
        .Needs("audioSourceCanvas", audioSourceCanvas)
        .NeedsAll("OtheraudioSources", OtheraudioSources, 0)
        .Check();
}

namespace {

void SetText(TextLabel* label, const std::string& text) {
    if (label != nullptr) label->SetText(text);
}

void Show(SceneObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// Switches the object that carries the label rather than its text, so a change mark placed under
// that object hides with it.
void ShowLabel(TextLabel* label, bool shown) {
    if (label != nullptr) label->owner().SetActive(shown);
}

std::string PlainNumber(float value) {
    // The shortest text that reads back as the same float, never in exponent form.
    char buffer[64];
    // The string is cut at the returned end pointer, since nothing here relies on a terminator in
    // the buffer. Should the conversion report an error, the six-decimal form of std::to_string is
    // used, so the caller still gets a number.
    auto [end, ec] = FloatToCharsFixed(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return std::to_string(value);
    return std::string(buffer, end);
}

std::string TwoDecimals(float value, const char* suffix) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f%s", static_cast<double>(value), suffix);
    return buffer;
}

}  // namespace

// Binds each number to its field in the ledger. The Colony must therefore outlive this component,
// and assigning to a member such as iron changes the colony itself.
SourceManager::SourceManager(Colony& colony)
    : colony(colony),
      Time(colony.ledger.Time),
      TimeGeriSayım(colony.ledger.TimeGeriSayım),
      iron(colony.ledger.iron),
      previousIron(colony.ledger.previousIron),
      Water(colony.ledger.Water),
      previousWater(colony.ledger.previousWater),
      Oil(colony.ledger.Oil),
      previousOil(colony.ledger.previousOil),
      Food(colony.ledger.Food),
      previousFood(colony.ledger.previousFood),
      Hope(colony.ledger.Hope),
      RichAndPoor(colony.ledger.RichAndPoor),
      Population(colony.ledger.Population),
      previousPopulation(colony.ledger.previousPopulation),
      AdultPopulation(colony.ledger.AdultPopulation),
      ChildPopulation(colony.ledger.ChildPopulation),
      LaborPopulation(colony.ledger.LaborPopulation),
      FirstEnterTheGame(colony.ledger.FirstEnterTheGame),
      childWorkers(colony.ledger.childWorkers),
      ExtraWorkTime(colony.ledger.ExtraWorkTime),
      LessFoodTime(colony.ledger.LessFoodTime) {}

// The thresholds are tested from the largest down, so a value takes the biggest unit it reaches:
// 2500000 fails the billion test, is divided by a million and reads "2.50m". Values below 1000,
// negative ones included, pass all three tests by and are printed plainly.
std::string SourceManager::FormatParaValue(float value) {
    if (value >= 1000000000.0f) return TwoDecimals(value / 1000000000.0f, "b");
    if (value >= 1000000.0f) return TwoDecimals(value / 1000000.0f, "m");
    if (value >= 1000.0f) return TwoDecimals(value / 1000.0f, "k");
    return PlainNumber(value);
}

// GameOver reads only the three lists in use, and these are copies. The method has to run after
// the source lists are filled, and again after a change of language, before the new sentences can
// appear.
void SourceManager::UseLanguage() {
    const LanguageSetting& language = services().language;
    // Each cause keeps its own sentences, however many it has: copied by one cause's count,
    // a longer list reads past the end of a shorter one.
    const auto buildInUse =
        [&](const std::vector<std::string>&, const std::vector<std::string>& settlers,
            const std::vector<std::string>& financiers, const std::vector<std::string>& hope) {
            İlkGelenlerÖldürmeCümleleriKullanımda = settlers;
            FinansörlerÖldürmeCümleleriKullanımda = financiers;
            MoralBittiÖldürmeCümleleriKullanımda = hope;
        };
    if (language.Language() == "Turkish") {
        buildInUse(İlkGelenlerÖldürmeCümleleri, İlkGelenlerÖldürmeCümleleri,
                   FinansörlerÖldürmeCümleleri, MoralBittiÖldürmeCümleleri);
    }
    // Any language other than Turkish reads the English sentences, as every other text
    // of the game does, so a game over always finds a sentence.
    if (language.Language() != "Turkish") {
        buildInUse(İlkGelenlerÖldürmeCümleleri, İlkGelenlerÖldürmeCümleleri_En,
                   FinansörlerÖldürmeCümleleri_En, MoralBittiÖldürmeCümleleri_En);
    }
}

void SourceManager::Start() {
    SaveStore& store = services().store;
    LanguageSetting& language = services().language;
    language.SetLanguage(store.GetString(keys::LocalizationSetting));

    // The refresh further down reaches GameOver, which draws from these lists. If they were still
    // empty, a continued game that is already lost would show no sentence.
    UseLanguage();

    // GameOver takes a panel that is already open as a loss already felt, so the panel must be
    // closed before the first refresh or the haptic warning would be skipped.
    Show(GameOverPnl, false);
    Show(loadingScreen, false);

    // Any value but 0 is a game to continue: a damaged flag must never let a new game
    // overwrite the save with its beginning.
    FirstEnterTheGame = SavedValueCheck::Started(store) ? 1.0f : 0.0f;
    // The cards the start-up draws are not days the player saw: they leave the cooldown be.
    std::int32_t cooldown = 0;
    if (FirstEnterTheGame == 0.0f) {
        panelController->OpenHopeİnfoPanels(6);
        rules::BeginNewColony(colony);
        // Until these rows are written the new colony exists only in memory. A continued game
        // reads the same LineRows back in the branch below, so the two loops must keep using the
        // same rows.
        for (std::size_t i = 0; i < Colony::kLines; ++i)
            for (const IndexedRow& row : LineRows(colony, i, false)) WriteRow(store, row);
        store.Flush();
        playerData->SaveGameDataYedek();
    }
    if (FirstEnterTheGame == 1.0f) {
        playerData->LoadGameData();
        // Read once the saved data is loaded, and handed to KeepCooldown near the end, after the
        // deck has drawn its start-up cards.
        cooldown = lawButtonsFunctions->lawLeftDay;
        panelController->OpenHopeİnfoPanels(6);
        // Bounded by both the sliders present and the colony's lines, so neither is indexed past
        // its end. Each line's rows are read before its text is written.
        for (std::size_t i = 0; i < workersPanel->slider.size() && i < Colony::kLines; ++i) {
            for (const IndexedRow& row : LineRows(colony, i, false)) ReadRow(store, row);
            workersPanel->UpdateText(static_cast<int>(i));
        }
    }
    // The production texts count the extra working time from the first frame on.
    ExtraWork();
    // A continued game wrote these texts above, before ExtraWork had set the production force, so
    // they are written again here; for a new colony this is the first time in this method.
    for (int i = 0; i < 4; ++i) workersPanel->UpdateText(i);
    // The deck's first refresh is no change the player made: nothing before it counts as
    // one, so it starts no indicator whose hiding would cut the first real one short.
    rules::CountPeople(colony.ledger);
    PreviousSource();
    // A continued game takes up the deck where it was left: the card the player was looking
    // at, and the piles it deals on from.
    if (FirstEnterTheGame == 1.0f) {
        panelManager->ContinueStart();
    } else {
        panelManager->SecondStart();
    }
    rules::CountPeople(colony.ledger);
    // The indicators start hidden. CheckAndLogDifference switches one on when its number moves,
    // and CountDown hides it again.
    ShowLabel(previousironText, false);
    ShowLabel(previousWaterText, false);
    ShowLabel(previousOilText, false);
    ShowLabel(previousFoodText, false);
    ShowLabel(previousPopulationText, false);
    laborPop();
    workersPanel->PopulationConsumptionForce = 0;
    // Makes the starting amounts the baseline after the deck has run. With iron at 300,
    // previousIron becomes 300 too, and the comparison inside the refresh below sees neither gain
    // nor loss.
    previousIron = iron;
    previousWater = Water;
    previousOil = Oil;
    previousFood = Food;
    previousPopulation = Population;
    UpdateSourceText();
    mainStoryManager->MainStoryTime();
    // Closed during a conversation that was not taken up again, the game would have nothing
    // to answer: the card the conversation had put away comes back.
    const ConversationPlayer* talk = mainStoryManager->conversationPlayer;
    if (talk == nullptr || !talk->IsPlaying()) panelManager->ShowPutAwayCard();
    // Puts back the count read before the deck ran; a new colony passes 0.
    lawButtonsFunctions->KeepCooldown(cooldown);
    // The refresh above has saved once already, but before MainStoryTime and KeepCooldown ran.
    // This save comes after both.
    playerData->SaveGameData();
}

// The testers' keys change the ledger directly and then take the usual refresh, so GameOver tests
// the result as it does after other changes.
void SourceManager::Update() {
    const Keyboard& keyboard = services().keyboard;
    if (keyboard.GetKeyDown(Key::Space)) {
        rules::TestersGift(colony.ledger);
        // Shows the change and moves the baseline on, so the comparison at the end of
        // UpdateSourceText does not start a second indicator for the same stocks.
        PreviousSourceNewSource();
        UpdateSourceText();
    }
    if (keyboard.GetKeyDown(Key::Q)) {
        rules::TestersLoss(colony.ledger);
        PreviousSourceNewSource();
        UpdateSourceText();
    }
}

// The order matters: people are counted before the labels are filled, and the save comes last,
// once the game-over test, the tasks and the baseline are up to date. Call it after changing a
// number, not before.
void SourceManager::UpdateSourceText() {
    rules::CountPeople(colony.ledger);
    platformController->WindowsActive();
    // Row i is shown through slot i of shown_, so the rows must keep their order, and a new row
    // means raising the size of both arrays.
    const std::pair<TextLabel*, float> numbers[11] = {
        {ironText, iron},
        {WaterText, Water},
        {OilText, Oil},
        {FoodText, Food},
        {PopulationText, Population},
        {LaborPopulationText, LaborPopulation},
        {WorkingPopulationText, workersPanel->WorkingPopulation},
        {TimeText, Time},
        {TimeGerisayımText, TimeGeriSayım},
        {AdultPopulationText, AdultPopulation},
        {ChildPopulationText, ChildPopulation}};
    for (std::size_t i = 0; i < shown_.size(); ++i)
        shown_[i].Show(numbers[i].first, numbers[i].second, &FormatParaValue);
    // The bar receives the raw number, while the label below clamps and rounds it: 103.4 reads 100
    // and 42.5 reads 43. GameOver tests the raw number, so 0.4 reads 0 without being a loss yet.
    if (HopeBar != nullptr) HopeBar->SetValue(Hope);
    // The bar's own reading: a last answer may take hope past an end, and the bar stops there.
    if (HopeText != nullptr)
        HopeText->SetText(std::to_string(std::lround(std::clamp(Hope, 0.0f, 100.0f))));
    if (RichAndPoorBar != nullptr) RichAndPoorBar->SetValue(RichAndPoor);
    ShowBalanceOnceMoved();
    GameOver();
    // From the first refresh on the game counts as begun, both in the ledger and in the store, so
    // a later Start continues it instead of founding a new colony.
    FirstEnterTheGame = 1;
    // Static so that the key is built once and not at every refresh.
    static const std::string started = keys::FirstEnterTheGameKey;
    services().store.SetFloat(started, 1.0f);
    taskmanager->Task();
    shipYard->UpdateAllTexts();
    // What the card's options and the purchases would take, against the stores as they
    // now stand.
    if (SceneObject* card = panelManager->CardOnShow())
        if (auto* preview = card->GetComponent<ChoicePreview>()) preview->Refresh();
    if (priceTags != nullptr) priceTags->Refresh();
    PreviousSourceNewSource();
    playerData->SaveGameData();
}

void SourceManager::ShowBalanceOnceMoved() {
    // The comparison is exact on purpose: one step away from the starting value is enough to show
    // the bar. If the balance later returns to that value, this line leaves a visible bar visible.
    if (RichAndPoorBar == nullptr || RichAndPoor == kNewGameBalance) return;
    SceneObject& bar = RichAndPoorBar->owner();
    // A bar already on show ends the method here, so the explanation opens only on the refresh
    // that switches the bar on.
    if (bar.ActiveSelf()) return;
    // Nothing that can end the game stays hidden: the scales show as soon as they tip.
    bar.SetActive(true);
    if (panelController != nullptr) panelController->OpenHopeİnfoPanels(5);
}

// The ledger enters the new day before buildings and ships are handled, and production is paid
// before the refresh, so the displays and the game-over test include it.
void SourceManager::days() {
    rules::BeginDay(colony.ledger);
    buildingPanel->İnşaEdildi();
    shipYard->ShipReturn();
    // Asked after BeginDay, so the answer is for the day just begun.
    if (rules::PaydayDue(colony.ledger)) workersPanel->SourceProduction();
    UpdateSourceText();
}

// The arguments are signed changes, not prices: with 50 iron, a change of -50 leaves exactly 0 and
// passes, while -51 is refused.
bool SourceManager::CanPay(float ironChange, float waterChange, float oilChange,
                           float foodChange) const {
    return rules::CanPay(colony.ledger, {ironChange, waterChange, oilChange, foodChange});
}

StockFlags SourceManager::ShortOf(float ironChange, float waterChange, float oilChange,
                                  float foodChange) const {
    return rules::ShortOf(colony.ledger, {ironChange, waterChange, oilChange, foodChange});
}

// Asks nothing of CanPay and refreshes nothing. The caller checks beforehand and calls
// UpdateSourceText afterwards.
void SourceManager::Pay(float ironChange, float waterChange, float oilChange, float foodChange) {
    rules::Pay(colony.ledger, {ironChange, waterChange, oilChange, foodChange});
}

// Works out the short stores anew from the ledger, so it must be called while the stores still
// hold the amounts that refused the change.
void SourceManager::ShowNotEnoughNotice(float ironChange, float waterChange, float oilChange,
                                        float foodChange) {
    // Which store is short, in words: the price itself is in view beside what was tapped.
    const std::string named =
        StockSentence(services().language, ShortOf(ironChange, waterChange, oilChange, foodChange),
                      "cost.short", "cost.shortAll");
    // No name comes back when none of the stores is short by the rule; the notice then shows its
    // general text instead of an empty label.
    if (named.empty()) {
        NotEnoughSourceText->SetLocalizationKey("notEnough");
    } else {
        NotEnoughSourceText->SetText(named);
    }
    Show(&NotEnoughSourceText->owner(), true);
    haptics::Warning(services());
}

// Moves the baseline without showing anything, so a change made before this call is no longer
// reported.
void SourceManager::PreviousSource() {
    previousIron = iron;
    previousWater = Water;
    previousOil = Oil;
    previousFood = Food;
    previousPopulation = Population;
}

// The baseline moves only after the five comparisons, which read it. A second call straight
// afterwards therefore finds nothing to show.
void SourceManager::PreviousSourceNewSource() {
    CheckAndLogDifference(previousIron, iron, "Demir", previousironText);
    CheckAndLogDifference(previousWater, Water, "Su", previousWaterText);
    CheckAndLogDifference(previousOil, Oil, "Petrol", previousOilText);
    CheckAndLogDifference(previousFood, Food, "Gıda", previousFoodText);
    CheckAndLogDifference(previousPopulation, Population, "Nüfus", previousPopulationText);
    PreviousSource();
}

// Shows the size of the change without a sign and leaves the direction to colour and mark. A fall
// from 1500 to 250 is a loss of 1250, shown as "1.25k" in red beside the loss mark.
void SourceManager::CheckAndLogDifference(float previousValue, float currentValue,
                                          const std::string& /*resourceName*/,
                                          TextLabel* resourceText) {
    const bool loss = previousValue > currentValue;
    const bool gain = previousValue < currentValue;
    // An unchanged number leaves its label alone, so an indicator still on show from an earlier
    // change keeps its text until its countdown ends.
    if (resourceText == nullptr || (!loss && !gain)) return;
    const Colour colour = loss ? Colour::Red() : Colour::Green();
    resourceText->owner().SetActive(true);
    StartRoutine(CountDown(resourceText));
    resourceText->SetColour(colour);
    resourceText->SetText(
        FormatParaValue(loss ? previousValue - currentValue : currentValue - previousValue));
    // The search goes on after a match, so an indicator may have several marks, or none at all.
    for (const ChangeMark& beside : changeMarks) {
        if (beside.indicator != resourceText || beside.mark == nullptr) continue;
        beside.mark->SetColour(colour);
        beside.mark->SetText(loss ? kLossMark : kGainMark);
    }
}

Routine SourceManager::CountDown(TextLabel* resourceText) {
    return HideAfter(resourceText->owner(), 1.0);
}

// The slider entries are used without a null test, so the list must not contain empty slots.
void SourceManager::SetWorkerSliderMaximum(float maximum) {
    for (ValueSlider* s : workersPanel->slider) s->SetMaxValue(maximum);
}

// Recounts the labour force in the ledger and shows the first law image only while childWorkers is
// exactly 1. A shorter image list gives null, which Show ignores. LaborPopulationText is not
// rewritten here; that waits for the next UpdateSourceText.
void SourceManager::laborPop() {
    SceneObject* childSymbol =
        lawButtonsFunctions->LawImages.size() > 0 ? lawButtonsFunctions->LawImages[0] : nullptr;
    rules::CountLabourForce(colony.ledger);
    Show(childSymbol, childWorkers == 1.0f);
    SetText(lawButtonsFunctions->countdownText, std::to_string(lawButtonsFunctions->lawLeftDay));
}

// The production force is worked out from the ledger at this moment and then held by workersPanel.
// It stays as it is until this runs again, so call it after changing ExtraWorkTime.
void SourceManager::ExtraWork() {
    SceneObject* timeSymbol =
        lawButtonsFunctions->LawImages.size() > 1 ? lawButtonsFunctions->LawImages[1] : nullptr;
    workersPanel->WorkersProductionForce = rules::ProductionForce(colony.ledger);
    Show(timeSymbol, ExtraWorkTime == 1.0f);
}

// Acts on colony.labour rather than on the ledger, and leaves any refresh to the caller.
void SourceManager::lessFood() {
    rules::StopEatingFromTheStores(colony.labour);
}

void SourceManager::ShipValues(float Effect) {
    rules::GiveToEveryStock(colony.ledger, Effect);
    laborPop();
    PreviousSourceNewSource();
    UpdateSourceText();
}

// UpdateSourceText counts the people before filling its labels, so adults who join here reach the
// displays within the same call.
void SourceManager::ShipValuesHopeAndPeople(float Effect) {
    rules::GiveAdultsAndHope(colony.ledger, Effect);
    laborPop();
    PreviousSourceNewSource();
    UpdateSourceText();
}

// Leaves the refresh and the save to whatever runs next, whereas the child counterpart below does
// both itself.
void SourceManager::ZenginleringelişiAdult(float Effect) {
    rules::TakeOrGive(AdultPopulation, Effect);
    SetWorkerSliderMaximum(LaborPopulation);
    laborPop();
}

void SourceManager::ZenginleringelişiChild(float Effect) {
    rules::TakeOrGive(ChildPopulation, Effect);
    SetWorkerSliderMaximum(LaborPopulation);
    laborPop();
    PreviousSourceNewSource();
    UpdateSourceText();
}

int SourceManager::FatalCause() const {
    return rules::FatalCause(colony.ledger);
}

// Runs at every refresh and so keeps meeting the same loss. The panel's state and the sentence
// number in the store are what tell a new loss from one already shown.
void SourceManager::GameOver() {
    RandomSource& random = services().random;
    SaveStore& store = services().store;
    const auto playFail = [&] {
        if (audioSourceCanvas != nullptr) audioSourceCanvas->PlayOneShot(FailMusic);
    };
    // Must be read before the loop opens the panel. Read afterwards it would be true even for a
    // fresh loss, and the haptic warning would not come.
    const bool warned = GameOverPnl != nullptr && GameOverPnl->ActiveSelf();
    // Each fatal test shows the panel, plays the fail music and mutes the rest on its own.
    for (const bool fatal : {Hope <= 0, RichAndPoor <= 0, RichAndPoor >= 100}) {
        if (!fatal) continue;
        Show(GameOverPnl, true);
        playFail();
        AudioFalse();
    }
    // Felt once, when the loss comes, not at every refresh that finds it.
    if (!warned && GameOverPnl != nullptr && GameOverPnl->ActiveSelf())
        haptics::Warning(services());
    // One sentence per loss: its cause decided once and the sentence drawn once, kept with
    // the game, so a lost game shows the same death at every refresh and every start until
    // it is restored.
    const int cause = FatalCause();
    const std::int32_t kept = store.GetInt(keys::ÖlümCümlesi);
    // A 0 in the store means no sentence is kept. Clearing it once the game is no longer lost lets
    // a later loss draw afresh, and the test spares a write at each ordinary refresh.
    if (cause == 0) {
        if (kept != 0) store.SetInt(keys::ÖlümCümlesi, 0);
        return;
    }
    if (GameOverCauseText != nullptr)
        GameOverCauseText->SetLocalizationKey("gameover.cause." + std::to_string(cause));
    // Cause 0 has returned above, so the last branch is left for cause 3, the financiers.
    const std::vector<std::string>& sentences = cause == 1 ? MoralBittiÖldürmeCümleleriKullanımda
                                                : cause == 2
                                                    ? İlkGelenlerÖldürmeCümleleriKullanımda
                                                    : FinansörlerÖldürmeCümleleriKullanımda;
    // An empty list leaves nothing to draw or index; the cause in plain words has been set by
    // then.
    if (sentences.empty()) return;
    const int count = static_cast<int>(sentences.size());
    // A negative answer means there is no usable sentence for this cause, and only then is one
    // drawn and stored. With 5 sentences the index must be 0 to 4, as the lookup below is
    // unchecked. A position is kept, not the text, so the lists of both languages should hold
    // matching sentences in the same order.
    int i = rules::KeptSentence(kept, cause, count);
    if (i < 0) {
        i = random.Range(0, count);
        store.SetInt(keys::ÖlümCümlesi, rules::SentenceToKeep(cause, i));
    }
    SetText(Ölümtext, sentences[static_cast<std::size_t>(i)]);
}

// Mutes the players instead of stopping them, so AudioTrue can bring them back. The player of the
// fail music must stay out of this list, or GameOver would silence it right after starting it.
void SourceManager::AudioFalse() {
    for (SoundPlayer* player : OtheraudioSources) player->SetMute(true);
}

void SourceManager::AudioTrue() {
    for (SoundPlayer* player : OtheraudioSources) player->SetMute(false);
}

// Returns at once; the scene changes later, when the routine has waited out its two seconds.
void SourceManager::skip2(const std::string& nextSceneName2) {
    StartRoutine(WaitForAnimationToFinish(nextSceneName2));
}

// The name is taken by value because the routine outlives the call to skip2. A reference could
// point to a string already destroyed when LoadScene is reached after the wait.
Routine SourceManager::WaitForAnimationToFinish(std::string nextSceneName2) {
    Show(loadingScreen, true);
    co_await WaitForSeconds(2.0);
    services().loader.LoadScene(nextSceneName2);
}

}  // namespace hope
