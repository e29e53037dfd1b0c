/*
 * Passes or repeals two laws with a tap and then locks the law buttons for five card changes. A
 * click flips the law's flag in SourceManager, moves that law's cards in or out of PanelManager's
 * deck, shifts Hope and refits the worker sliders. PanelManager calls UpdateLawPnlText as cards
 * change, which counts lawLeftDay down and unlocks the buttons at 0.
 */
#include "events/LawButtonsFunctions.h"

#include "core/SourceManager.h"
#include "economy/WorkersPanel.h"
#include "events/PanelManager.h"
#include "platform/PushButton.h"
#include "platform/RandomSource.h"
#include "platform/SceneObject.h"
#include "platform/SoundPlayer.h"
#include "platform/TextLabel.h"
#include "platform/ValueSlider.h"

namespace hope {

void LawButtonsFunctions::Lock() {
    for (PushButton* button : LawButtons) button->SetInteractable(false);
}

void LawButtonsFunctions::ShowCountdown() {
    if (countdownText != nullptr) countdownText->SetText(std::to_string(lawLeftDay));
}

void LawButtonsFunctions::SetSliderMaximum() {
    for (ValueSlider* s : workersPanel->slider) s->SetMaxValue(sourceManager->LaborPopulation);
}

// Each slider's maximum is the whole LaborPopulation, so 6 and 6 are both allowed under 10 though
// they make 12; this runs the check on the sum for each line.
void LawButtonsFunctions::CheckSliders() {
    for (int i = 0; i < 4; ++i) workersPanel->UpdateSliderValues(i);
}

void LawButtonsFunctions::Start() {
    if (lawLeftDay > 0) Lock();
    ShowCountdown();
    for (SceneObject* symbol : LawImages) symbol->SetActive(false);
    sourceManager->laborPop();
    sourceManager->ExtraWork();
    SetSliderMaximum();
}

void LawButtonsFunctions::ChildWorkersLawClick() {
    if (audioSource != nullptr) audioSource->PlayOneShot(GaveHit);
    SourceManager& s = *sourceManager;
    if (s.childWorkers != 0) {
        s.childWorkers = 0;
        panelManager->RemovePanelChildWorkersPanels();
    } else {
        s.childWorkers = 1;
        panelManager->AddPanelChildWorkersPanels();
    }
    s.laborPop();
    // Must follow the card change above: removing a group draws a card, which runs
    // UpdateLawPnlText and would shorten the new cooldown. Lock comes later for the same reason,
    // as that call can enable the buttons.
    lawLeftDay = kCooldown;
    ShowCountdown();
    StartRoutine(LawSound());
    Lock();
    // Passing takes 25 Hope and repealing gives 25 back, so the two cancel out.
    if (s.childWorkers == 1) {
        s.Hope -= kHopeCost;
        if (!LawImages.empty()) LawImages[0]->SetActive(true);
    } else if (s.childWorkers == 0) {
        s.Hope += kHopeCost;
        if (!LawImages.empty()) LawImages[0]->SetActive(false);
    }
    s.UpdateSourceText();
    SetSliderMaximum();
    CheckSliders();
}

void LawButtonsFunctions::ExtraWorkTimeLawClick() {
    if (audioSource != nullptr) audioSource->PlayOneShot(GaveHit);
    SourceManager& s = *sourceManager;
    if (s.ExtraWorkTime != 0) {
        s.ExtraWorkTime = 0;
        panelManager->RemovePanelExtraWorkTimePanels();
    } else {
        s.ExtraWorkTime = 1;
        panelManager->AddPanelExtraWorkTimePanels();
    }
    s.ExtraWork();
    lawLeftDay = kCooldown;
    ShowCountdown();
    StartRoutine(LawSound());
    Lock();
    if (s.ExtraWorkTime == 1) {
        s.Hope -= kHopeCost;
        if (LawImages.size() > 1) LawImages[1]->SetActive(true);
    } else if (s.ExtraWorkTime == 0) {
        s.Hope += kHopeCost;
        if (LawImages.size() > 1) LawImages[1]->SetActive(false);
    }
    // UpdateText computes production from the force at the time of the call, so it runs after
    // ExtraWork.
    for (int i = 0; i < 4; ++i) workersPanel->UpdateText(i);
    s.UpdateSourceText();
    SetSliderMaximum();
    CheckSliders();
}

// Starting from 5, the fifth call reaches 0 and unlocks the buttons in that same call.
void LawButtonsFunctions::UpdateLawPnlText() {
    if (lawLeftDay >= 1) {
        lawLeftDay -= 1;
        ShowCountdown();
    }
    if (lawLeftDay == 0) {
        for (PushButton* button : LawButtons) button->SetInteractable(true);
    }
}

void LawButtonsFunctions::KeepCooldown(std::int32_t days) {
    lawLeftDay = days;
    ShowCountdown();
    for (PushButton* button : LawButtons) button->SetInteractable(lawLeftDay == 0);
}

Routine LawButtonsFunctions::LawSound() {
    co_await WaitForSeconds(1.5);
    if (NewLaws.empty() || audioSource == nullptr) co_return;
    // The upper bound is exclusive, so three clips give 0, 1 or 2.
    const int i = services().random.Range(0, static_cast<int>(NewLaws.size()));
    audioSource->PlayOneShot(NewLaws[static_cast<std::size_t>(i)]);
}

}  // namespace hope
