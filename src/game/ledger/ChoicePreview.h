#pragma once

#include <string>
#include <vector>

#include "game/ledger/StockNames.h"
#include "platform/Colour.h"
#include "platform/SceneComponent.h"

namespace hope {

class BuildingPanel;
class PanelController;
class PushButton;
class SceneObject;
class SourceManager;
class TextLabel;
class selectioneffects;

// What an option moves, as the card shows it before the choice: the direction of each
// stock, hope, the balance and the people it changes, stocks doubled after day 30 as the
// choice doubles them. The stores' amounts are always shown, since they decide whether the
// option can be paid at all; the others' once the university stands.
enum class PreviewKind { Iron, Water, Oil, Food, Hope, Balance, Adults, Children };

struct PreviewMark {
    PreviewKind kind;
    float amount;  // what the choice would add, the rules applied; never 0
    bool doubled;  // a stock effect counted twice after day 30
};

// What a tap on an option would do with the stores as they stand.
enum class OptionPayment {
    Pays,             // the stores take the option's changes
    StoresUntouched,  // after day 30, when the doubled changes do not fit: the stores stay
                      // as they are and the rest of the option applies
    Refused,          // the stores cannot pay it: the tap changes nothing
};

// The marks of option 1 or 2, in the order above.
std::vector<PreviewMark> PreviewMarks(const selectioneffects& card, int option, float day);
// The mark's text: "▲" or "▼" (twice when doubled), "◀" toward the settlers and "▶" toward
// the financiers for the balance; with the amount after it when amounts are shown.
std::string PreviewText(const PreviewMark& mark, bool withAmount);
// The picture of the kind, under art/icons/.
const char* PreviewIcon(PreviewKind kind);
bool IsStock(PreviewKind kind);
OptionPayment PaymentOf(const selectioneffects& card, int option, const SourceManager& s);

// Keeps the marks on a card's option buttons up to date while the card is on show: their
// amounts, and for an option the stores cannot pay, greyed marks, the short stores' marks
// in red, a sign beside them and the button dimmed.
class ChoicePreview final : public SceneComponent {
  public:
    // Stops the scene's build, naming them, if links it cannot work without were not made.
    void CheckWiring() const override;

    struct Cell {
        int option;  // 1 or 2
        PreviewKind kind;
        TextLabel* text;
        Colour colour;  // while the option can be paid
    };
    SourceManager* sourceManager = nullptr;
    BuildingPanel* buildingPanel = nullptr;
    // Explains the sideways marks the first time a card on show carries one.
    PanelController* panelController = nullptr;
    std::vector<Cell> cells;
    // Per option: its button, and the not-enough sign beside its marks.
    PushButton* options[2] = {nullptr, nullptr};
    SceneObject* shortSigns[2] = {nullptr, nullptr};

    static constexpr Colour kGreyed{0.62f, 0.60f, 0.58f, 1.0f};
    static constexpr Colour kShort{1.0f, 0.36f, 0.30f, 1.0f};

    void Update() override;
    // Cheap when nothing it shows has changed: the ledger's refresh calls it every time.
    void Refresh();
    // Whether the university stands, which shows the amounts of hope, balance and people.
    bool AmountsShown() const;

  private:
    int shownState_ = -1;
    bool sidewaysSeen_ = false;
};

}  // namespace hope
