#pragma once

#include <cstdint>
#include <vector>

#include "platform/Picture.h"
#include "platform/SceneComponent.h"

namespace hope {

class SceneObject;
class PushButton;

// The row of panel buttons: one main panel open at a time, each button showing whether
// its panel is open, and each panel explained the first time it opens.
class PanelController : public SceneComponent {
  public:
    // Stops the scene's build, naming them, if links it cannot work without were not made.
    void CheckWiring() const override;

    // The explanations, by index: the four panels, the task, the scales, hope at the first
    // start, and the sideways marks of an option that move the scales.
    static constexpr int kSidewaysMarks = 7;
    static constexpr int kExplanations = 8;

    std::vector<SceneObject*> panels;
    std::vector<SceneObject*> İpanels;
    std::vector<std::int32_t> PanelBilgilendirmeYapıldıMı;
    std::vector<SceneObject*> panelsBilgilendirme;
    std::vector<PushButton*> Buttons;
    std::vector<Picture> Buttons1Images;
    std::vector<Picture> Buttons2Images;

    void Start() override;
    void ShowPanel(int panelIndex);
    void ClosePanel(int panelIndex);
    // The button of a panel: opens it, or closes it when it is the one open.
    void TogglePanel(int panelIndex);
    void ShowİPanel(int panelIndex);
    void CloseİPanel(int panelIndex);
    void CloseBilgilendirmePanel(int panelIndex);
    void OpenHopeİnfoPanels(int panelIndex);
    // Shows the explanation only if it was never shown: a second call leaves it as it is,
    // open or closed.
    void ExplainFirstTime(int panelIndex);
    void BilgilendirmePanelDataGet();

  private:
    void SetButtonPicture(std::size_t index, bool open);
};

}  // namespace hope
