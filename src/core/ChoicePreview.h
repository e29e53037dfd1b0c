#pragma once

#include <string>
#include <vector>

#include "platform/SceneComponent.h"

namespace hope {

class BuildingPanel;
class SourceManager;
class TextLabel;
class selectioneffects;

// What an option moves, as the card shows it before the choice: the direction of each
// stock, hope, the balance and the people it changes, stocks doubled after day 30 as the
// choice doubles them, and the amounts once the university stands.
enum class PreviewKind { Iron, Water, Oil, Food, Hope, Balance, Adults, Children };

struct PreviewMark {
    PreviewKind kind;
    float amount;  // what the choice would add, the rules applied; never 0
    bool doubled;  // a stock effect counted twice after day 30
};

// The marks of option 1 or 2, in the order above.
std::vector<PreviewMark> PreviewMarks(const selectioneffects& card, int option, float day);
// The mark's text: "▲" or "▼" (twice when doubled), "◀" toward the settlers and "▶" toward
// the financiers for the balance; with the amount after it when amounts are shown.
std::string PreviewText(const PreviewMark& mark, bool withAmount);
// The picture of the kind, under art/icons/.
const char* PreviewIcon(PreviewKind kind);

// Keeps the marks on a card's option buttons up to date while the card is on show.
class ChoicePreview final : public SceneComponent {
  public:
    struct Cell {
        int option;  // 1 or 2
        PreviewKind kind;
        TextLabel* text;
    };
    SourceManager* sourceManager = nullptr;
    BuildingPanel* buildingPanel = nullptr;
    std::vector<Cell> cells;

    void Update() override { Refresh(); }
    void Refresh();
    // Whether the university stands, which shows the amounts.
    bool AmountsShown() const;

  private:
    int shownState_ = -1;
};

}  // namespace hope
