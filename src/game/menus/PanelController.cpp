/*
 * Runs a row of buttons that open panels, with panels, buttons, pictures and explanations matched
 * by index. ShowPanel opens one panel, closes the others and hands the index to
 * OpenHopeİnfoPanels, which shows the explanation the first time and records that in memory and in
 * the store. PanelBilgilendirmeYapıldıMı must have its size before BilgilendirmePanelDataGet runs,
 * because that fills only the entries already there.
 */
#include "game/menus/PanelController.h"

#include "colony/SaveKeys.h"
#include "platform/ImageView.h"
#include "platform/PushButton.h"
#include "platform/SaveStore.h"
#include "platform/SceneObject.h"
#include "platform/Wiring.h"

namespace hope {

namespace {

// The sign is tested before the cast: -1 as a size_t would be a huge number.
bool InRange(int index, std::size_t size) {
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

}  // namespace

// An index past the buttons or the pictures, or a button without an image, changes nothing.
void PanelController::SetButtonPicture(std::size_t index, bool open) {
    if (index >= Buttons.size()) return;
    const auto& pictures = open ? Buttons2Images : Buttons1Images;
    ImageView* image = Buttons[index]->Image();
    if (image != nullptr && index < pictures.size()) image->SetPicture(pictures[index]);
}

void PanelController::Start() {
    for (SceneObject* panel : panels) panel->SetActive(false);
    for (SceneObject* panel : İpanels) panel->SetActive(false);
    for (std::size_t i = 0; i < Buttons.size(); ++i) SetButtonPicture(i, false);
}

void PanelController::ShowPanel(int panelIndex) {
    if (!InRange(panelIndex, panels.size())) return;
    const std::size_t i = static_cast<std::size_t>(panelIndex);
    panels[i]->SetActive(true);
    SetButtonPicture(i, true);
    for (std::size_t j = 0; j < panels.size(); ++j) {
        if (j != i) panels[j]->SetActive(false);
    }
    for (std::size_t j = 0; j < Buttons.size(); ++j) {
        if (j != i) SetButtonPicture(j, false);
    }
    OpenHopeİnfoPanels(panelIndex);
}

void PanelController::ClosePanel(int panelIndex) {
    if (!InRange(panelIndex, panels.size())) return;
    panels[static_cast<std::size_t>(panelIndex)]->SetActive(false);
    SetButtonPicture(static_cast<std::size_t>(panelIndex), false);
}

void PanelController::TogglePanel(int panelIndex) {
    if (!InRange(panelIndex, panels.size())) return;
    // The panel's own state decides, so the button still works after something else has closed the
    // panel.
    if (panels[static_cast<std::size_t>(panelIndex)]->ActiveSelf()) {
        ClosePanel(panelIndex);
    } else {
        ShowPanel(panelIndex);
    }
}

void PanelController::ShowİPanel(int panelIndex) {
    if (InRange(panelIndex, İpanels.size()))
        İpanels[static_cast<std::size_t>(panelIndex)]->SetActive(true);
}

void PanelController::CloseİPanel(int panelIndex) {
    if (InRange(panelIndex, İpanels.size()))
        İpanels[static_cast<std::size_t>(panelIndex)]->SetActive(false);
}

void PanelController::CloseBilgilendirmePanel(int panelIndex) {
    if (InRange(panelIndex, panelsBilgilendirme.size())) {
        panelsBilgilendirme[static_cast<std::size_t>(panelIndex)]->SetActive(false);
    }
}

void PanelController::OpenHopeİnfoPanels(int panelIndex) {
    // An index without a record shows no explanation at all.
    if (!InRange(panelIndex, PanelBilgilendirmeYapıldıMı.size())) return;
    const std::size_t i = static_cast<std::size_t>(panelIndex);
    SceneObject* explanation = i < panelsBilgilendirme.size() ? panelsBilgilendirme[i] : nullptr;
    if (PanelBilgilendirmeYapıldıMı[i] != 0) {
        // Already explained: an explanation still open from the first time is hidden when its
        // panel is opened again.
        if (explanation != nullptr) explanation->SetActive(false);
        return;
    }
    if (explanation != nullptr) explanation->SetActive(true);
    PanelBilgilendirmeYapıldıMı[i] = 1;
    // Stored at once, so that the explanation counts as shown when the records are next read.
    services().store.SetInt(keys::Indexed(keys::PanelBilgilendirme, panelIndex), 1);
}

void PanelController::ExplainFirstTime(int panelIndex) {
    if (!InRange(panelIndex, PanelBilgilendirmeYapıldıMı.size())) return;
    // Tested here first, because OpenHopeİnfoPanels would hide an explanation that was shown
    // before.
    if (PanelBilgilendirmeYapıldıMı[static_cast<std::size_t>(panelIndex)] == 0)
        OpenHopeİnfoPanels(panelIndex);
}

void PanelController::BilgilendirmePanelDataGet() {
    for (std::size_t i = 0; i < PanelBilgilendirmeYapıldıMı.size(); ++i) {
        PanelBilgilendirmeYapıldıMı[i] =
            services().store.GetInt(keys::Indexed(keys::PanelBilgilendirme, static_cast<int>(i)));
    }
}

void PanelController::CheckWiring() const {
    // The four panels, each with its button in the row; the university's beside them.
    Wiring("PanelController")
        .NeedsAll("panels", panels, 4)
        .NeedsAll("Buttons", Buttons, panels.size())
        .NeedsAll("İpanels", İpanels, 1)
        .NeedsAll("panelsBilgilendirme", panelsBilgilendirme, kExplanations)
        .Check();
}

}  // namespace hope
