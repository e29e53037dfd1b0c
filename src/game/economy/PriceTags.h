#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/ledger/StockNames.h"
#include "platform/Colour.h"
#include "platform/SceneComponent.h"

namespace hope {

class BuildingPanel;
class LawButtonsFunctions;
class PushButton;
class ShipYard;
class SourceManager;
class TextLabel;
class WorkersPanel;

// Every purchase's price against the stores as they stand: the build, upgrade and send
// buttons the colony cannot pay are dimmed (a tap still answers, with the notice or the
// knock of a refusal, as the rules say) and their prices red; a purchase that would leave a
// store empty shows its price in amber with a word of caution, and stays possible. A law
// is never refused, so its button is never dimmed: its price in hope is on it, in red with
// a caution when passing it would put the lantern out.
class PriceTags : public SceneComponent {
  public:
    // Stops the scene's build, naming them, if links it cannot work without were not made.
    void CheckWiring() const override;

    // What a price means to one store.
    enum class Tag : std::uint8_t {
        Enough,
        Empties,  // paid, it leaves less than one whole unit
        Short,    // the store cannot pay it
    };
    // By the stores' own rule: a price up to the whole stock can be paid.
    static Tag TagOf(float stock, float price);
    // An upgrade asks more: the iron must be above its price.
    static Tag UpgradeTagOf(float iron, float price);

    static constexpr Colour kShort{0.95f, 0.33f, 0.27f, 1.0f};
    static constexpr Colour kCaution{1.0f, 0.72f, 0.28f, 1.0f};

    SourceManager* sourceManager = nullptr;
    BuildingPanel* buildingPanel = nullptr;
    WorkersPanel* workersPanel = nullptr;
    ShipYard* shipYard = nullptr;
    LawButtonsFunctions* laws = nullptr;

    // Per building: the price of each store, and a line that names the store in trouble.
    std::vector<std::array<TextLabel*, 4>> buildPrices;
    std::vector<TextLabel*> buildWarnings;
    // Per production line: its upgrade button (its price is the line's PricesText).
    std::vector<PushButton*> upgradeButtons;
    // Per city its price; one line for every city, since they share a price.
    std::vector<TextLabel*> shipPrices;
    TextLabel* shipWarning = nullptr;
    // Per law: its price in hope on the button, and its caution.
    std::vector<TextLabel*> lawPrices;
    std::vector<TextLabel*> lawWarnings;
    // Each kind of price's colour when nothing is wrong.
    Colour buildColour, upgradeColour, shipColour, lawColour;

    void Update() override { Refresh(); }
    // Cheap when nothing it shows has changed: the ledger's refresh calls it every time.
    void Refresh();

  private:
    // Everything shown, as one key: the tags of every purchase, and what each is.
    using Key = std::array<std::uint8_t, 32>;
    Key KeyNow() const;
    void ShowBuildings();
    void ShowUpgrades();
    void ShowShips();
    void ShowLaws();
    std::array<Tag, 4> TagsOf(float price) const;
    // The warning for a price's tags: what is short, else what it empties; empty when fine.
    std::string Warning(const std::array<Tag, 4>& tags) const;

    Key shown_{};
    bool shownOnce_ = false;
    std::uint64_t language_ = 0;
};

}  // namespace hope
