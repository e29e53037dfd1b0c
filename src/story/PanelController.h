#pragma once

#include <cstdint>
#include <vector>

#include "platform/SceneComponent.h"

namespace hope {

// The row of panel buttons and the first-time explanation of each panel.
class PanelController : public SceneComponent {
public:
    std::vector<std::int32_t> PanelBilgilendirmeYapıldıMı;

    void OpenHopeİnfoPanels(int index);
    void BilgilendirmePanelDataGet();
};

}  // namespace hope
