/*
 * Works out what each option of a card would change and writes it as arrows, with or without
 * numbers, on the option's labels. PreviewMarks applies the doubling rules, PreviewText turns each
 * mark into text, and Refresh brings marks and label cells together by option and kind. Refresh
 * remembers which display state it last wrote and leaves the labels alone until that state
 * changes.
 */
#include "core/ChoicePreview.h"

#include <cmath>
#include <cstdio>
#include <iterator>

#include "core/SourceManager.h"
#include "core/selectioneffects.h"
#include "economy/BuildingPanel.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"

namespace hope {

namespace {

// The last day whose stock effects count once.
constexpr float kLastSingleDay = 30;

// The size without its sign, which the arrow carries: 5 and -5 both give "5", and -2.5 gives
// "2.5". Whole sizes go through int, so they must fit in one.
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

// Any option other than 1 reads the second set of effects. Day 30 still counts once: iron -5 gives
// -5 on day 30 and -10, marked doubled, on day 31.
std::vector<PreviewMark> PreviewMarks(const selectioneffects& card, int option, float day) {
    const bool first = option == 1;
    const bool doubled = day > kLastSingleDay;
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
        // An effect of zero makes no mark, which is what keeps a mark's amount from being 0.
        if (row.effect == 0) continue;
        // Only stocks get the doubled flag. Hope 3 becomes 6 on any day, but still shows a single
        // arrow.
        marks.push_back({row.kind, row.effect * row.factor, row.stock && doubled});
    }
    return marks;
}

// Iron at -10 after doubling reads "▼▼" without amounts and "▼10" with them.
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
            break;
    }
    return "art/icons/child.svg";
}

// Only the value 2 counts as standing; other values, or no panel at all, keep the amounts hidden.
bool ChoicePreview::AmountsShown() const {
    return buildingPanel != nullptr && buildingPanel->ÜniversiteİnşaEdildiMi == 2;
}

void ChoicePreview::Refresh() {
    const selectioneffects* card = owner().GetComponent<selectioneffects>();
    if (card == nullptr || sourceManager == nullptr) return;
    const float day = sourceManager->Time;
    const bool amounts = AmountsShown();
    // One number from 0 to 3 for the two things that alter the texts: day 31 with amounts shown
    // gives 1 + 2 = 3. The initial -1 matches none of them, so the first refresh writes.
    const int state = (day > kLastSingleDay ? 1 : 0) + (amounts ? 2 : 0);
    if (state == shownState_) return;
    // Cells must be in place before this point is first reached, since ones added later stay
    // unwritten until the state changes. The same holds for changes to the card's effects.
    shownState_ = state;
    for (int option = 1; option <= 2; ++option) {
        for (const PreviewMark& mark : PreviewMarks(*card, option, day)) {
            for (const Cell& cell : cells) {
                // A cell whose effect is zero has no mark to match, so its text is left as it was.
                if (cell.option == option && cell.kind == mark.kind && cell.text != nullptr)
                    cell.text->SetText(PreviewText(mark, amounts));
            }
        }
    }
}

}  // namespace hope
