/*
 * Weighs each purchase against the current stores and colours prices, dims buttons and writes
 * warnings to match. Refresh first packs everything the display depends on into a small key; when
 * neither the key nor the language revision has changed, it stops there. Otherwise the four Show
 * methods repaint buildings, upgrades, ships and laws from the live state, not from the key.
 * Whatever a Show method starts to depend on must therefore also go into KeyNow, or a change of it
 * would not be painted.
 */
#include "game/economy/PriceTags.h"

#include "colony/Colony.h"
#include "game/economy/BuildingPanel.h"
#include "game/economy/LawButtonsFunctions.h"
#include "game/economy/ShipYard.h"
#include "game/economy/WorkersPanel.h"
#include "game/ledger/SourceManager.h"
#include "platform/LanguageSetting.h"
#include "platform/PushButton.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "platform/Wiring.h"

namespace hope {

void PriceTags::CheckWiring() const {
    // Four stocks' prices for each of the two buildings.
    std::vector<const TextLabel*> prices;
    // The rows are laid end to end so that one check covers the labels of both buildings.
    for (const auto& row : buildPrices) prices.insert(prices.end(), row.begin(), row.end());
    Wiring("PriceTags")
        .Needs("sourceManager", sourceManager)
        .Needs("buildingPanel", buildingPanel)
        .Needs("workersPanel", workersPanel)
        .Needs("shipYard", shipYard)
        .Needs("laws", laws)
        .Needs("shipWarning", shipWarning)
        .NeedsAll("buildPrices", prices, 2 * Colony::kStocks)
        .NeedsAll("buildWarnings", buildWarnings, 2)
        .NeedsAll("upgradeButtons", upgradeButtons, Colony::kLines)
        .NeedsAll("shipPrices", shipPrices, Colony::kCities)
        .NeedsAll("lawPrices", lawPrices, 2)
        .NeedsAll("lawWarnings", lawWarnings, 2)
        .Check();
}

namespace {

// Less than this left of a store after a purchase is an empty store.
constexpr float kWholeUnit = 1;

// An empty text hides the label's whole object, and its old words stay in it unseen. The text is
// set only when it differs, but the colour every time, since the same words can change from
// caution to red.
void ShowLine(TextLabel* label, const std::string& text, const Colour& colour) {
    if (label == nullptr) return;
    label->owner().SetActive(!text.empty());
    if (text.empty()) return;
    if (label->Text() != text) label->SetText(text);
    label->SetColour(colour);
}

}  // namespace

// With a price of 50, a stock of 49.5 is Short, 50 and 50.5 are Empties because less than 1 is
// left, and 51 is Enough.
PriceTags::Tag PriceTags::TagOf(float stock, float price) {
    if (stock - price < 0) return Tag::Short;
    if (stock - price < kWholeUnit) return Tag::Empties;
    return Tag::Enough;
}

// Iron equal to the price is refused here: 50 against 50 is Short, where TagOf alone would say
// Empties. Above the price the usual rule applies, so 50.5 is Empties.
PriceTags::Tag PriceTags::UpgradeTagOf(float iron, float price) {
    if (price >= iron) return Tag::Short;
    return TagOf(iron, price);
}

// The order iron, water, oil, food is the index used for the price labels in each row and for the
// flags given to the warning, so the three must change together.
std::array<PriceTags::Tag, 4> PriceTags::TagsOf(float price) const {
    const SourceManager& s = *sourceManager;
    return {TagOf(s.iron, price), TagOf(s.Water, price), TagOf(s.Oil, price), TagOf(s.Food, price)};
}

// A shortage hides any caution: if iron is Short and water Empties, only iron is named. Stores
// that would be emptied are mentioned only when nothing is missing.
std::string PriceTags::Warning(const std::array<Tag, 4>& tags) const {
    StockFlags shortOf{}, emptied{};
    for (std::size_t k = 0; k < 4; ++k) {
        shortOf[k] = tags[k] == Tag::Short;
        emptied[k] = tags[k] == Tag::Empties;
    }
    const LanguageSetting& language = services().language;
    const std::string missing = StockSentence(language, shortOf, "cost.short", "cost.shortAll");
    if (!missing.empty()) return missing;
    return StockSentence(language, emptied, "cost.empties", "cost.emptiesAll");
}

// Two building states and eight tags come first, then one tag per upgrade, the ship states with
// four tags, and three law flags. With four upgrades and four cities that is 10 + 4 + 8 + 3 = 25
// of the 32 places.
PriceTags::Key PriceTags::KeyNow() const {
    Key key{};
    std::size_t at = 0;
    const auto put = [&](int value) {
        // Values past the last place are dropped, and a change in them would not cause a repaint;
        // enlarge Key before adding more than fits.
        if (at < key.size()) key[at++] = static_cast<std::uint8_t>(value);
    };
    const SourceManager& s = *sourceManager;
    if (buildingPanel != nullptr) {
        const BuildingPanel& b = *buildingPanel;
        put(b.LimanİnşaEdildiMi);
        put(b.ÜniversiteİnşaEdildiMi);
        for (const float price : BuildingPanel::kPrices)
            for (const Tag tag : TagsOf(price)) put(static_cast<int>(tag));
    }
    if (workersPanel != nullptr) {
        for (const float price : workersPanel->İncreasePrices)
            put(static_cast<int>(UpgradeTagOf(s.iron, price)));
    }
    if (shipYard != nullptr) {
        for (const std::int32_t state : shipYard->ShipGittiMi) put(state);
        for (const Tag tag : TagsOf(ShipYard::kPrice)) put(static_cast<int>(tag));
    }
    put(s.childWorkers == 1 ? 1 : 0);
    put(s.ExtraWorkTime == 1 ? 1 : 0);
    // The same test as in ShowLaws. Hope itself is not in the key, only the side of this limit it
    // is on, so ordinary changes of hope repaint nothing.
    put(s.Hope - LawButtonsFunctions::kHopeCost <= 0 ? 1 : 0);
    return key;
}

void PriceTags::Refresh() {
    if (sourceManager == nullptr) return;
    const Key key = KeyNow();
    const std::uint64_t language = services().language.Revision();
    // An all-zero key is a real state, with nothing ordered and every price affordable, and would
    // match the initial shown_. shownOnce_ makes sure the first painting happens all the same. The
    // language revision counts because the warnings are written out as finished text.
    if (shownOnce_ && key == shown_ && language == language_) return;
    shown_ = key;
    language_ = language;
    shownOnce_ = true;
    ShowBuildings();
    ShowUpgrades();
    ShowShips();
    ShowLaws();
}

// For a building begun or finished every tag is replaced by Enough, which brings back the normal
// colour, undims the button and hides the warning.
void PriceTags::ShowBuildings() {
    if (buildingPanel == nullptr) return;
    const BuildingPanel& b = *buildingPanel;
    const std::int32_t states[2] = {b.LimanİnşaEdildiMi, b.ÜniversiteİnşaEdildiMi};
    for (std::size_t i = 0; i < 2; ++i) {
        // Only a building that can still be ordered has a price to weigh.
        const bool orderable = states[i] == 0;
        const std::array<Tag, 4> tags = TagsOf(BuildingPanel::kPrices[i]);
        bool isShort = false;
        for (std::size_t k = 0; k < 4; ++k) {
            const Tag tag = orderable ? tags[k] : Tag::Enough;
            isShort = isShort || tag == Tag::Short;
            if (i < buildPrices.size() && buildPrices[i][k] != nullptr)
                buildPrices[i][k]->SetColour(tag == Tag::Short     ? kShort
                                             : tag == Tag::Empties ? kCaution
                                                                   : buildColour);
        }
        if (i < b.İnşaEtButtons.size()) b.İnşaEtButtons[i]->SetDimmed(isShort);
        if (i < buildWarnings.size())
            ShowLine(buildWarnings[i], orderable ? Warning(tags) : "", isShort ? kShort : kCaution);
    }
}

void PriceTags::ShowUpgrades() {
    if (workersPanel == nullptr) return;
    const WorkersPanel& w = *workersPanel;
    for (std::size_t i = 0; i < w.İncreasePrices.size(); ++i) {
        const Tag tag = UpgradeTagOf(sourceManager->iron, w.İncreasePrices[i]);
        if (i < upgradeButtons.size()) upgradeButtons[i]->SetDimmed(tag == Tag::Short);
        if (i < w.PricesText.size())
            w.PricesText[i]->SetColour(tag == Tag::Short     ? kShort
                                       : tag == Tag::Empties ? kCaution
                                                             : upgradeColour);
    }
}

// All cities cost the same, so the tags are worked out once. What differs is whether a city is
// still in state 0: only then is its button dimmed or its price coloured.
void PriceTags::ShowShips() {
    if (shipYard == nullptr) return;
    const ShipYard& y = *shipYard;
    const std::array<Tag, 4> tags = TagsOf(ShipYard::kPrice);
    bool isShort = false, empties = false;
    for (const Tag tag : tags) {
        isShort = isShort || tag == Tag::Short;
        empties = empties || tag == Tag::Empties;
    }
    bool anyToSend = false;
    for (std::size_t i = 0; i < y.SendButtons.size() && i < y.ShipGittiMi.size(); ++i) {
        // A city visited or with its ship away has nothing to pay.
        const bool sendable = y.ShipGittiMi[i] == 0;
        anyToSend = anyToSend || sendable;
        y.SendButtons[i]->SetDimmed(sendable && isShort);
        if (i < shipPrices.size() && shipPrices[i] != nullptr)
            shipPrices[i]->SetColour(!sendable ? shipColour
                                     : isShort ? kShort
                                     : empties ? kCaution
                                               : shipColour);
    }
    // The shared line disappears once no city is left to send to, however low the stores are.
    ShowLine(shipWarning, anyToSend ? Warning(tags) : "", isShort ? kShort : kCaution);
}

void PriceTags::ShowLaws() {
    const SourceManager& s = *sourceManager;
    const float flags[2] = {s.childWorkers, s.ExtraWorkTime};
    // Passing costs hope and repealing gives it back; neither is ever refused, and hope at
    // nothing ends the game.
    const bool lanternOut = s.Hope - LawButtonsFunctions::kHopeCost <= 0;
    const int cost = static_cast<int>(LawButtonsFunctions::kHopeCost);
    for (std::size_t i = 0; i < 2; ++i) {
        // A flag other than 1 means a tap would pass the law, so the price carries a minus;
        // repealing shows a plus and is never marked fatal.
        const bool passing = flags[i] != 1;
        const bool fatal = passing && lanternOut;
        if (i < lawPrices.size() && lawPrices[i] != nullptr) {
            const std::string price = (passing ? "−" : "+") + std::to_string(cost);
            if (lawPrices[i]->Text() != price) lawPrices[i]->SetText(price);
            lawPrices[i]->SetColour(fatal ? kShort : lawColour);
        }
        if (i < lawWarnings.size())
            ShowLine(lawWarnings[i], fatal ? services().language.Text("cost.lantern") : "", kShort);
    }
}

}  // namespace hope
