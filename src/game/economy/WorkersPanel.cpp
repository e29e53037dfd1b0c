/*
 * Turns the positions of the line sliders into the colony's count of workers, and shows, saves and
 * restores each line's numbers. The sliders are the source: their values are copied into
 * labour.workers before the rules count workers or run the payday. A moved slider is checked
 * against the rules, then the ledger and the line's texts are refreshed and the value saved. An
 * upgrade is paid for before the line is raised and saved. Primary and backup rows come from the
 * same row list, told apart by a flag.
 */
#include "game/economy/WorkersPanel.h"

#include <cstdio>

#include "colony/EconomyRules.h"
#include "colony/SaveKeys.h"
#include "game/ledger/SourceManager.h"
#include "game/saving/SavedRows.h"
#include "platform/Log.h"
#include "platform/SaveStore.h"
#include "platform/TextLabel.h"
#include "platform/ValueSlider.h"
#include "platform/Wiring.h"

namespace hope {

void WorkersPanel::CheckWiring() const {
    // TakeWorkersFromSliders reads kLines sliders without testing the size, so it relies on this
    // check.
    Wiring("WorkersPanel")
        .Needs("sourceManager", sourceManager)
        .NeedsAll("slider", slider, Colony::kLines)
        .NeedsAll("sliderText", sliderText, Colony::kLines)
        .Needs("LaborGücüText", LaborGücüText)
        .NeedsAll("ÜretimText", ÜretimText, Colony::kLines)
        .NeedsAll("PricesText", PricesText, Colony::kLines)
        .NeedsAll("ÇarpanText", ÇarpanText, Colony::kLines)
        .NeedsAll("SeviyeText", SeviyeText, Colony::kLines)
        .Check();
}

namespace {

// Gives up to six significant digits without trailing zeros: 12.50 reads 12.5 and 3 reads 3.
std::string PlainFloat(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

// A backup written by an earlier version spelled its keys the other way round.
float BackupFloat(const SaveStore& store, const char* prefix, int index) {
    // The current spelling wins when both keys are stored; the old one is read only when the
    // current one is absent.
    const std::string key = keys::IndexedBackup(prefix, index);
    return store.GetFloat(store.HasKey(key) ? key : keys::IndexedBackupOld(prefix, index));
}

}  // namespace

// The references are aliases into the colony, which must outlive the panel. Those after labour are
// bound through it, so labour has to stay declared ahead of them in the class.
WorkersPanel::WorkersPanel(Colony& colony)
    : colony(colony),
      labour(colony.labour),
      WorkingPopulation(labour.WorkingPopulation),
      WorkersProductionForce(labour.WorkersProductionForce),
      PopulationConsumptionForce(labour.PopulationConsumptionForce),
      İncreasePrices(labour.İncreasePrices),
      Çarpanlar(labour.Çarpanlar),
      Seviyeler(labour.Seviyeler) {}

// The same rules as the ledger's displays.
std::string WorkersPanel::FormatParaValue(float value) {
    return SourceManager::FormatParaValue(value);
}

void WorkersPanel::Start() {
    SaveStore& store = services().store;
    for (std::size_t i = 0; i < slider.size(); ++i) {
        const int index = static_cast<int>(i);
        // Without notifying: the check refreshes and saves, which must wait for the
        // ledger to have loaded the game.
        slider[i]->SetValueWithoutNotify(store.GetFloat(keys::Indexed(keys::Slider, index)));
        UpdateText(index);
    }
    // The working population is otherwise summed only when a slider is checked; a
    // continued game would show nobody at work until then.
    WorkingPopulation = Workers();
}

void WorkersPanel::TakeWorkersFromSliders() {
    for (std::size_t i = 0; i < Colony::kLines; ++i) labour.workers[i] = slider[i]->Value();
}

// Not a plain query: it overwrites labour.workers on the way, so the sliders must already hold
// their values.
float WorkersPanel::Workers() {
    TakeWorkersFromSliders();
    return rules::CountWorkers(labour);
}

// An index without a slider is ignored. A label the line lacks becomes null, which Show skips, and
// a rule value it lacks becomes 0.
void WorkersPanel::UpdateText(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= slider.size()) return;
    const std::size_t at = static_cast<std::size_t>(i);
    const float workers = slider[at]->Value();
    const float multiplier = at < Çarpanlar.size() ? Çarpanlar[at] : 0.0f;
    if (shown_.size() < slider.size()) shown_.resize(slider.size());
    auto& shown = shown_[at];
    const auto label = [](const std::vector<TextLabel*>& labels, std::size_t k) {
        return k < labels.size() ? labels[k] : nullptr;
    };
    shown[0].Show(label(sliderText, at), workers, &FormatParaValue);
    // With 10 workers, a production force of 2 and a multiplier of 1.5, the line shows 30.
    shown[1].Show(label(ÜretimText, at), workers * WorkersProductionForce * multiplier,
                  &FormatParaValue);
    shown[2].Show(label(PricesText, at), at < İncreasePrices.size() ? İncreasePrices[at] : 0.0f,
                  &FormatParaValue);
    shown[3].Show(label(ÇarpanText, at), multiplier, &FormatParaValue);
    shown[4].Show(label(SeviyeText, at), at < Seviyeler.size() ? Seviyeler[at] : 0.0f,
                  &FormatParaValue);
}

void WorkersPanel::UpdateSliderValues(int SliderIndex) {
    if (SliderIndex < 0 || static_cast<std::size_t>(SliderIndex) >= slider.size()) return;
    ValueSlider& moved = *slider[static_cast<std::size_t>(SliderIndex)];
    const float v = moved.Value();
    // The count must be renewed before the rule is asked, since TooManyWorkers is given the colony
    // and not the sliders.
    WorkingPopulation = Workers();
    // Takes one worker back: a slider moved to 12 that breaks the limit is set to 11.
    if (rules::TooManyWorkers(colony)) moved.SetValue(v - 1);
    sourceManager->UpdateSourceText();
    UpdateText(SliderIndex);
    // Saves what the slider holds now rather than v, as the step back may have lowered it.
    services().store.SetFloat(keys::Indexed(keys::Slider, SliderIndex), moved.Value());
    services().store.Flush();
}

void WorkersPanel::İncreaseProductionProduce(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= İncreasePrices.size()) return;
    const std::size_t i = static_cast<std::size_t>(index);
    // An upgrade that cannot be paid ends here, with nothing raised, saved or redrawn.
    if (!rules::PayForUpgrade(colony, index)) return;
    sourceManager->UpdateSourceText();
    rules::RaiseLine(labour, index);
    SaveStore& store = services().store;
    for (const IndexedRow& row : LineRows(colony, i, false)) WriteRow(store, row);
    store.Flush();
    for (std::size_t j = 0; j < sliderText.size(); ++j) UpdateText(static_cast<int>(j));
}

void WorkersPanel::SourceProduction() {
    TakeWorkersFromSliders();
    rules::Payday(colony);
}

void WorkersPanel::SliderValueSetYedek() {
    SaveStore& store = services().store;
    for (std::size_t i = 0; i < slider.size(); ++i) {
        const int index = static_cast<int>(i);
        store.SetFloat(keys::IndexedBackup(keys::Slider, index), slider[i]->Value());
        for (const IndexedRow& row : LineRows(colony, i, true)) WriteRow(store, row);
        services().log.Message(PlainFloat(slider[i]->Value()));
    }
    // One flush after the loop covers the backups of all the lines.
    store.Flush();
}

void WorkersPanel::SliderValueGetYedek() {
    SaveStore& store = services().store;
    for (std::size_t i = 0; i < slider.size(); ++i) {
        const int index = static_cast<int>(i);
        slider[i]->SetValue(BackupFloat(store, keys::Slider, index));
        for (const IndexedRow& row : LineRows(colony, i, true)) ReadRow(store, row);
        // Comes after the rows are read, so that production, price, multiplier and level show the
        // restored values.
        UpdateText(index);
        services().log.Message(PlainFloat(slider[i]->Value()));
    }
}

// Does not flush, unlike the backup: a caller that needs the values flushed at once has to do it.
void WorkersPanel::SaveLines() {
    SaveStore& store = services().store;
    for (std::size_t i = 0; i < slider.size(); ++i) {
        const int index = static_cast<int>(i);
        store.SetFloat(keys::Indexed(keys::Slider, index), slider[i]->Value());
        for (const IndexedRow& row : LineRows(colony, i, false)) WriteRow(store, row);
    }
}

}  // namespace hope
