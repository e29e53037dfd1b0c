/*
 * Carries out a tap on one of the two laws and keeps the panel in step with the cooldown that both
 * share. A tap hands the law's flag and three callbacks to the rules, then redraws the countdown,
 * locks both buttons, and refreshes image, ledger and worker sliders from the changed state. Later
 * card changes arrive through UpdateLawPnlText, where the rules count down and say through
 * callbacks what to show and which button to open.
 */
#include "game/economy/LawButtonsFunctions.h"

#include "colony/EconomyRules.h"
#include "game/deck/PanelManager.h"
#include "game/economy/WorkersPanel.h"
#include "game/ledger/SourceManager.h"
#include "platform/PushButton.h"
#include "platform/RandomSource.h"
#include "platform/SceneObject.h"
#include "platform/SoundPlayer.h"
#include "platform/TextLabel.h"
#include "platform/ValueSlider.h"
#include "platform/Wiring.h"

namespace hope {

void LawButtonsFunctions::CheckWiring() const {
    Wiring("LawButtonsFunctions")
        .Needs("sourceManager", sourceManager)
        .Needs("workersPanel", workersPanel)
        .Needs("panelManager", panelManager)
        .NeedsAll("LawButtons", LawButtons, 2)
        .NeedsAll("LawImages", LawImages, 2)
        .Needs("countdownText", countdownText)
        .Needs("audioSource", audioSource)
        .Check();
}

void LawButtonsFunctions::Lock() {
    for (PushButton* button : LawButtons) button->SetInteractable(false);
}

void LawButtonsFunctions::ShowCountdown() {
    if (countdownText != nullptr) countdownText->SetText(std::to_string(lawLeftDay));
}

// The population is read at the moment of the call, so the sliders keep an old maximum until this
// runs again. Callers therefore put it after the law or the start has been worked out, and before
// CheckSliders.
void LawButtonsFunctions::SetSliderMaximum() {
    for (ValueSlider* s : workersPanel->slider) s->SetMaxValue(sourceManager->LaborPopulation);
}

void LawButtonsFunctions::CheckSliders() {
    for (int i = 0; i < 4; ++i) workersPanel->UpdateSliderValues(i);
}

// A cooldown still running at the start locks both buttons; with 0 days left they stay as the
// scene set them.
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
    // The flag goes in to be changed by the rule, which also decides which callbacks to run:
    // taking the law's cards out, putting them in, or working out the labour population. What
    // follows only shows the outcome, so it must stay after this call.
    rules::ChangeLaw(
        colony, s.childWorkers, [this] { panelManager->RemovePanelChildWorkersPanels(); },
        [this] { panelManager->AddPanelChildWorkersPanels(); }, [&s] { s.laborPop(); });
    ShowCountdown();
    StartRoutine(LawSound());
    Lock();
    if (!LawImages.empty()) LawImages[0]->SetActive(s.childWorkers == 1);
    s.UpdateSourceText();
    SetSliderMaximum();
    CheckSliders();
}

void LawButtonsFunctions::ExtraWorkTimeLawClick() {
    if (audioSource != nullptr) audioSource->PlayOneShot(GaveHit);
    SourceManager& s = *sourceManager;
    rules::ChangeLaw(
        colony, s.ExtraWorkTime, [this] { panelManager->RemovePanelExtraWorkTimePanels(); },
        [this] { panelManager->AddPanelExtraWorkTimePanels(); }, [&s] { s.ExtraWork(); });
    ShowCountdown();
    StartRoutine(LawSound());
    Lock();
    if (LawImages.size() > 1) LawImages[1]->SetActive(s.ExtraWorkTime == 1);
    // This law also redraws the texts of all four production lines, which the child labour law
    // does not.
    for (int i = 0; i < 4; ++i) workersPanel->UpdateText(i);
    s.UpdateSourceText();
    SetSliderMaximum();
    CheckSliders();
}

void LawButtonsFunctions::UpdateLawPnlText() {
    rules::LawCooldownDay(
        colony.laws, [this] { ShowCountdown(); },
        [this](int law, bool open) {
            if (static_cast<std::size_t>(law) < LawButtons.size())
                LawButtons[static_cast<std::size_t>(law)]->SetInteractable(open);
        });
}

// The assignment writes through to the colony, since lawLeftDay is a reference. Both buttons
// follow the number: 3 closes them, 0 opens them.
void LawButtonsFunctions::KeepCooldown(std::int32_t days) {
    lawLeftDay = days;
    ShowCountdown();
    for (PushButton* button : LawButtons) button->SetInteractable(lawLeftDay == 0);
}

// Waits 1.5 seconds after the tap's own sound before playing a random clip. The index is used
// unchecked, so it relies on Range leaving out its upper end: with 3 clips it may give 0, 1 or 2.
Routine LawButtonsFunctions::LawSound() {
    co_await WaitForSeconds(1.5);
    if (NewLaws.empty() || audioSource == nullptr) co_return;
    const int i = services().random.Range(0, static_cast<int>(NewLaws.size()));
    audioSource->PlayOneShot(NewLaws[static_cast<std::size_t>(i)]);
}

}  // namespace hope
