/*
 * Works out what each of a card's two options would change and writes it on the option's cells as
 * arrows, amounts and colours. PreviewMarks turns the card's effects into marks, PaymentOf asks
 * the rules whether the stores can pay, and Refresh joins the two. Refresh packs what can vary
 * into one number and stops when it matches the last one written. Update runs Refresh, then
 * explains the sideways marks once, when no other explanation is open.
 */
#include "game/ledger/ChoicePreview.h"

#include <cmath>
#include <cstdio>
#include <iterator>

#include "colony/ChoiceRules.h"
#include "game/economy/BuildingPanel.h"
#include "game/ledger/SourceManager.h"
#include "game/ledger/selectioneffects.h"
#include "game/menus/PanelController.h"
#include "platform/PushButton.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "platform/Wiring.h"

namespace hope {

void ChoicePreview::CheckWiring() const {
    // The cells are not checked here; Refresh skips a cell whose text is null.
    Wiring("ChoicePreview")
        .Needs("sourceManager", sourceManager)
        .Needs("buildingPanel", buildingPanel)
        .Needs("panelController", panelController)
        .Needs("options", 0, options[0])
        .Needs("options", 1, options[1])
        .Needs("shortSigns", 0, shortSigns[0])
        .Needs("shortSigns", 1, shortSigns[1])
        .Check();
}

namespace {

// The sign is dropped because the arrow before the number gives the direction: -20 reads 20 and
// -7.5 reads 7.5. Whole numbers are written without a decimal.
std::string Amount(float value) {
    char buffer[32];
    const float size = std::fabs(value);
    if (size == std::floor(size)) {
        std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(size));
    } else {
        std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(size));
    }
    return buffer;
}

}  // namespace

// Option 1 takes the first set of effects and any other value the second. The last day of single
// prices itself still counts single; doubling starts past it. Then an iron effect of -20 becomes a
// mark of -40 with doubled set, while a hope effect of 5 gives 10 on any day, without the flag.
std::vector<PreviewMark> PreviewMarks(const selectioneffects& card, int option, float day) {
    const bool first = option == 1;
    const bool doubled = day > rules::kLastDayOfSinglePrices;
    const struct {
        PreviewKind kind;
        float effect;
        float factor;
        bool stock;
    } rows[] = {
        {PreviewKind::Iron, first ? card.ironEffect1 : card.ironEffect2, doubled ? 2.0f : 1.0f,
         true},
        {PreviewKind::Water, first ? card.WaterEffect1 : card.WaterEffect2, doubled ? 2.0f : 1.0f,
         true},
        {PreviewKind::Oil, first ? card.OilEffect1 : card.OilEffect2, doubled ? 2.0f : 1.0f, true},
        {PreviewKind::Food, first ? card.FoodEffect1 : card.FoodEffect2, doubled ? 2.0f : 1.0f,
         true},
        // Hope and the balance always move twice what the card says.
        {PreviewKind::Hope, first ? card.HopeEffect1 : card.HopeEffect2, 2.0f, false},
        {PreviewKind::Balance, first ? card.RichAndPoorEffect1 : card.RichAndPoorEffect2, 2.0f,
         false},
        {PreviewKind::Adults, first ? card.AdultPopulationEffect1 : card.AdultPopulationEffect2,
         1.0f, false},
        {PreviewKind::Children, first ? card.ChildPopulationEffect1 : card.ChildPopulationEffect2,
         1.0f, false},
    };
    std::vector<PreviewMark> marks;
    marks.reserve(std::size(rows));
    for (const auto& row : rows) {
        // An effect of 0 gets no mark, so PreviewText can take the direction from the sign alone.
        if (row.effect == 0) continue;
        marks.push_back({row.kind, row.effect * row.factor, row.stock && doubled});
    }
    return marks;
}

// A doubled iron mark of -40 reads "▼40" with the amount and "▼▼" without it. A balance mark of 10
// reads "▶10" or "▶", and is not repeated.
std::string PreviewText(const PreviewMark& mark, bool withAmount) {
    const bool up = mark.amount > 0;
    std::string sign;
    if (mark.kind == PreviewKind::Balance) {
        sign = up ? "▶" : "◀";
    } else {
        sign = up ? "▲" : "▼";
        // With the amount in view the number carries the doubling.
        if (mark.doubled && !withAmount) sign += sign;
    }
    return withAmount ? sign + Amount(mark.amount) : sign;
}

const char* PreviewIcon(PreviewKind kind) {
    switch (kind) {
        case PreviewKind::Iron:
            return "art/icons/iron.svg";
        case PreviewKind::Water:
            return "art/icons/water.svg";
        case PreviewKind::Oil:
            return "art/icons/oil.svg";
        case PreviewKind::Food:
            return "art/icons/food.svg";
        case PreviewKind::Hope:
            return "art/icons/hope.svg";
        case PreviewKind::Balance:
            return "art/icons/balance.svg";
        case PreviewKind::Adults:
            return "art/icons/adult.svg";
        case PreviewKind::Children:
            // Leaves the switch for the return below it, which also gives any value outside the
            // enum a picture.
            break;
    }
    return "art/icons/child.svg";
}

bool IsStock(PreviewKind kind) {
    return kind == PreviewKind::Iron || kind == PreviewKind::Water || kind == PreviewKind::Oil ||
           kind == PreviewKind::Food;
}

// Any result other than the two named ones counts as payable, so a new value of rules::Choice
// would preview as Pays until it gets its own case.
OptionPayment PaymentOf(const selectioneffects& card, int option, const SourceManager& s) {
    // The choice's own rule, as it would pay now.
    switch (rules::HowPaid(s.colony, card.Option(option))) {
        case rules::Choice::Refused:
            return OptionPayment::Refused;
        case rules::Choice::PaidNothing:
            return OptionPayment::StoresUntouched;
        default:
            return OptionPayment::Pays;
    }
}

void ChoicePreview::Update() {
    Refresh();
    // A card updates only while it is on show: the marks are explained when first seen.
    if (sidewaysSeen_ || panelController == nullptr) return;
    // Under another explanation the options are not read yet: this one follows it.
    for (const SceneObject* open : panelController->panelsBilgilendirme)
        if (open->ActiveSelf()) return;
    const selectioneffects* card = owner().GetComponent<selectioneffects>();
    if (card == nullptr || sourceManager == nullptr) return;
    // Both options are searched. If neither moves the balance, sidewaysSeen_ stays false and the
    // search is repeated on the next update.
    for (int option = 1; option <= 2; ++option)
        for (const PreviewMark& mark : PreviewMarks(*card, option, sourceManager->Time))
            if (mark.kind == PreviewKind::Balance) sidewaysSeen_ = true;
    if (sidewaysSeen_) panelController->ExplainFirstTime(PanelController::kSidewaysMarks);
}

// Only the value 2 counts as standing; without a building panel the amounts stay hidden.
bool ChoicePreview::AmountsShown() const {
    return buildingPanel != nullptr && buildingPanel->ÜniversiteİnşaEdildiMi == 2;
}

void ChoicePreview::Refresh() {
    const selectioneffects* card = owner().GetComponent<selectioneffects>();
    if (card == nullptr || sourceManager == nullptr) return;
    const SourceManager& s = *sourceManager;
    const float day = s.Time;
    const bool amounts = AmountsShown();
    OptionPayment payments[2];
    StockFlags shortOf[2];
    // Everything the marks show, in one number: most refreshes change none of it.
    int state = (day > rules::kLastDayOfSinglePrices ? 1 : 0) + (amounts ? 2 : 0);
    for (int option = 1; option <= 2; ++option) {
        const std::size_t o = static_cast<std::size_t>(option - 1);
        const bool first = option == 1;
        payments[o] = PaymentOf(*card, option, s);
        shortOf[o] = s.ShortOf(first ? card->ironEffect1 : card->ironEffect2,
                               first ? card->WaterEffect1 : card->WaterEffect2,
                               first ? card->OilEffect1 : card->OilEffect2,
                               first ? card->FoodEffect1 : card->FoodEffect2);
        // The payment comes first, then one bit for each stock. Refused is 2, so with only iron
        // short the bits run 2, 5, 10, 20, 40. The highest result is 2 * 16 + 15 = 47, which fits
        // the 64 places given to each option below.
        int bits = static_cast<int>(payments[o]);
        for (const bool flagged : shortOf[o]) bits = bits * 2 + (flagged ? 1 : 0);
        state = state * 64 + bits;
    }
    // A state is never negative, so the initial -1 makes the first refresh write everything.
    if (state == shownState_) return;
    shownState_ = state;
    for (int option = 1; option <= 2; ++option) {
        const std::size_t o = static_cast<std::size_t>(option - 1);
        const OptionPayment payment = payments[o];
        for (const PreviewMark& mark : PreviewMarks(*card, option, day)) {
            const bool stock = IsStock(mark.kind);
            // The stock test must come first: the kind serves as an index into the flags, and only
            // the four stocks, 0 to 3, have one. Their order in PreviewKind must match the order
            // of the flags.
            const bool isShort = stock && shortOf[o][static_cast<std::size_t>(mark.kind)];
            // Past day 30 a doubled change that does not fit leaves the stores alone.
            const bool untouched = stock && payment == OptionPayment::StoresUntouched;
            for (const Cell& cell : cells) {
                if (cell.option != option || cell.kind != mark.kind || cell.text == nullptr)
                    continue;
                // Starts from the cell's own colour each time, so a mark that was grey or red gets
                // it back once the option can be paid.
                Colour colour = cell.colour;
                if (payment == OptionPayment::Refused) colour = isShort ? kShort : kGreyed;
                if (untouched) colour = kGreyed;
                // Stores left untouched show a plain 0 in place of the doubled change, while the
                // option's other marks keep their text.
                cell.text->SetText(untouched ? std::string("0")
                                             : PreviewText(mark, stock || amounts));
                cell.text->SetColour(colour);
            }
        }
        // Set both ways, so the button and the sign recover when the stores do. StoresUntouched
        // does not dim the button, since the tap still applies the rest.
        const bool refused = payment == OptionPayment::Refused;
        if (options[o] != nullptr) options[o]->SetDimmed(refused);
        if (shortSigns[o] != nullptr) shortSigns[o]->SetActive(refused);
    }
}

}  // namespace hope
