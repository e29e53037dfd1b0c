/*
 * Keeps one flag for each panel, in memory and in the store, that turns to 1 at the panel's first
 * opening.
 */
#include "story/PanelController.h"

#include "persistence/SaveKeys.h"
#include "platform/SaveStore.h"

namespace hope {

void PanelController::OpenHopeİnfoPanels(int index) {
    // The sign is tested before the cast, which would turn -1 into a huge number.
    if (index < 0 || static_cast<std::size_t>(index) >= PanelBilgilendirmeYapıldıMı.size()) return;
    const std::size_t i = static_cast<std::size_t>(index);
    if (PanelBilgilendirmeYapıldıMı[i] == 1) return;
    PanelBilgilendirmeYapıldıMı[i] = 1;
    services().store.SetInt(keys::Indexed(keys::PanelBilgilendirme, index), 1);
}

void PanelController::BilgilendirmePanelDataGet() {
    // The vector's size decides how many flags are read, so it must be sized beforehand; an empty
    // one loads nothing.
    for (std::size_t i = 0; i < PanelBilgilendirmeYapıldıMı.size(); ++i) {
        PanelBilgilendirmeYapıldıMı[i] =
            services().store.GetInt(keys::Indexed(keys::PanelBilgilendirme, static_cast<int>(i)));
    }
}

}  // namespace hope
