#pragma once

#include <array>
#include <string>
#include <vector>

#include "colony/Colony.h"
#include "game/ledger/NumberDisplay.h"
#include "platform/SceneComponent.h"

namespace hope {

class SourceManager;
class TextLabel;
class ValueSlider;

// The labour force divided among the four production lines (0 iron, 1 water, 2 oil,
// 3 food), their upgrades, and the weekly payout.
class WorkersPanel : public SceneComponent {
  public:
    explicit WorkersPanel(Colony& colony);

    // Stops the scene's build, naming them, if links it cannot work without were not made.
    void CheckWiring() const override;

    SourceManager* sourceManager = nullptr;
    std::vector<ValueSlider*> slider;
    std::vector<TextLabel*> sliderText;
    TextLabel* LaborGücüText = nullptr;
    // The colony's labour, under the names the saves and the scripts know.
    Colony& colony;
    Colony::Labour& labour;
    float& WorkingPopulation;
    float& WorkersProductionForce;
    float& PopulationConsumptionForce;
    std::array<float, Colony::kLines>& İncreasePrices;
    std::array<float, Colony::kLines>& Çarpanlar;
    std::array<float, Colony::kLines>& Seviyeler;
    std::vector<TextLabel*> ÜretimText;
    std::vector<TextLabel*> PricesText;
    std::vector<TextLabel*> ÇarpanText;
    std::vector<TextLabel*> SeviyeText;

    void Start() override;

    void UpdateSliderValues(int SliderIndex);
    void UpdateText(int SliderIndex);
    void İncreaseProductionProduce(int index);
    void SourceProduction();
    void SliderValueSetYedek();
    void SliderValueGetYedek();
    // Every line's workers and upgrades under the primary keys, as they stand.
    void SaveLines();

  private:
    // The workers on the four lines together, as the sliders hold them.
    float Workers();
    // The sliders are where the player puts the workers: the rules count them from there.
    void TakeWorkersFromSliders();
    static std::string FormatParaValue(float value);

    // Each line's five numbers: workers, production, price, multiplier, level.
    std::vector<std::array<NumberDisplay, 5>> shown_;
};

}  // namespace hope
