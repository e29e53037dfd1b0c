#include "game/saving/PlayerData.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

#include "colony/ColonySave.h"
#include "colony/SaveKeys.h"
#include "game/deck/PanelManager.h"
#include "game/economy/BuildingPanel.h"
#include "game/economy/LawButtonsFunctions.h"
#include "game/economy/ShipYard.h"
#include "game/economy/WorkersPanel.h"
#include "game/ledger/SourceManager.h"
#include "game/menus/PanelController.h"
#include "game/saving/ConversationProgress.h"
#include "game/saving/SaveWarning.h"
#include "game/saving/SavedRows.h"
#include "game/saving/SavedValueCheck.h"
#include "game/scenery/PlatformController.h"
#include "game/story/MainStoryManager.h"
#include "game/story/TaskManager.h"
#include "platform/Log.h"
#include "platform/SaveStore.h"
#include "platform/SceneObject.h"
#include "platform/ValueSlider.h"
#include "platform/Wiring.h"

namespace hope {

void PlayerData::CheckWiring() const {
    Wiring("PlayerData")
        .Needs("sourceManager", sourceManager)
        .Needs("lawButtonsFunctions", lawButtonsFunctions)
        .Needs("buildingPanel", buildingPanel)
        .Needs("mainStoryManager", mainStoryManager)
        .Needs("workersPanel", workersPanel)
        .Needs("panelManager", panelManager)
        .Needs("platformController", platformController)
        .Needs("shipYard", shipYard)
        .Needs("panelController", panelController)
        .Needs("conversationProgress", conversationProgress)
        .Check();
}

namespace {

using Row = SavedRow;

std::uint32_t Bits(const Row& row) {
    std::uint32_t bits = 0;
    if (const auto* f = std::get_if<float*>(&row.field)) {
        std::memcpy(&bits, *f, sizeof bits);
    } else {
        std::memcpy(&bits, std::get<std::int32_t*>(row.field), sizeof bits);
    }
    return bits;
}

std::string KeyOf(const Row& row, bool backup) {
    return backup ? keys::Backup(row.key) : std::string(row.key);
}

void Write(SaveStore& store, const Row& row, bool backup) {
    WriteRow(store, KeyOf(row, backup), row.field);
}

void Read(const SaveStore& store, const Row& row, bool backup) {
    ReadRow(store, KeyOf(row, backup), row.field);
}

// Rows 1 to 18, then the story path (which has no backup: both loads read the primary key),
// then rows 19 and 20.
void ReadSet(Colony& colony, const SaveStore& store, bool backup) {
    const auto rows = SavedRows(colony);
    for (std::size_t i = 0; i < kRowsBeforeThePath; ++i) Read(store, rows[i], backup);
    Read(store, PathRow(colony), false);
    for (std::size_t i = kRowsBeforeThePath; i < rows.size(); ++i) Read(store, rows[i], backup);
}

void WriteSet(Colony& colony, SaveStore& store, bool backup) {
    for (const Row& row : SavedRows(colony)) Write(store, row, backup);
}

SavedValueCheck::Lists ListsOf(const PlayerData& d) {
    SavedValueCheck::Lists lists;
    if (d.workersPanel != nullptr) lists.lines = d.workersPanel->slider.size();
    if (d.shipYard != nullptr) lists.ships = d.shipYard->ShipReturnTimeText.size();
    if (d.panelController != nullptr)
        lists.explanations = d.panelController->PanelBilgilendirmeYapıldıMı.size();
    return lists;
}

// The save as it was read stays beside the mended one, for whoever wants the lost values.
void KeepTheSaveAsItWas(SaveStore& store, Log& log) {
    const std::string copy = store.KeepCopy();
    if (!copy.empty()) log.Warning("The save as it was read is kept as " + copy + ".");
    SaveWarning::ValuesReplaced(copy);
}

}  // namespace

void PlayerData::Awake() {
    SaveStore& store = services().store;
    if (!SavedValueCheck::Started(store)) return;
    Log& log = services().log;
    SavedValueCheck check(store, [&log](const std::string& w) { log.Warning(w); });
    check.MendPrimarySet(ListsOf(*this));
    if (check.Mended() > 0) KeepTheSaveAsItWas(store, log);
}

void PlayerData::SaveGameData() {
    // Only this component writes the rows of the primary set (construction writes a
    // finished building's row with the value its field already holds), so a row whose
    // field still holds what was last written is on the store already.
    if (fields_.empty()) {
        for (const Row& row : SavedRows(colony)) {
            fields_.push_back(row.field);
            primaryKeys_.push_back(KeyOf(row, false));
        }
        written_.assign(fields_.size(), 0);
        everWritten_ = false;
    }
    SaveStore& store = services().store;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const Row row{nullptr, fields_[i]};
        const std::uint32_t bits = Bits(row);
        if (everWritten_ && written_[i] == bits) continue;
        WriteRow(store, primaryKeys_[i], row.field);
        written_[i] = bits;
    }
    everWritten_ = true;
}

void PlayerData::LoadGameData() {
    ReadSet(colony, services().store, false);
    panelController->BilgilendirmePanelDataGet();
}

void PlayerData::SaveGameDataYedek() {
    // A new colony has no conversation behind it.
    if (conversationProgress != nullptr) conversationProgress->Forget();
    WriteSet(colony, services().store, true);
    workersPanel->SliderValueSetYedek();
    shipYard->ShipValuesSetYedek();
}

void PlayerData::LoadGameDataYedek() {
    SaveStore& store = services().store;
    Log& log = services().log;
    SavedValueCheck check(store, [&log](const std::string& w) { log.Warning(w); });
    check.MendBackupSet(ListsOf(*this));
    if (check.Mended() > 0) KeepTheSaveAsItWas(store, log);
    ReadSet(colony, store, true);
    SourceManager& s = *sourceManager;
    s.laborPop();
    s.ExtraWork();
    // The sliders take the restored workers only within the restored labour force.
    for (ValueSlider* line : workersPanel->slider) line->SetMaxValue(s.LaborPopulation);
    workersPanel->SliderValueGetYedek();
    // The tasks begin again with the game.
    if (s.taskmanager != nullptr) s.taskmanager->Reset();
    const std::int32_t cooldown = lawButtonsFunctions->lawLeftDay;
    // The refresh writes the restored flags to the primary keys, which the deck reads next.
    s.UpdateSourceText();
    mainStoryManager->ConversationClose();
    if (conversationProgress != nullptr) conversationProgress->Forget();
    // Back to the first day, before the colony had anything to remember.
    panelManager->ForgetMemory();
    panelManager->SecondStart();
    platformController->EfectManager();
    buildingPanel->chechkBuildingPanels();
    shipYard->ShipValuesGetYedek();
    s.AudioTrue();
    if (s.GameOverPnl != nullptr) s.GameOverPnl->SetActive(false);
    lawButtonsFunctions->KeepCooldown(cooldown);
    // Every primary key follows the restored game, the lists too: otherwise the next start
    // would bring back the lost game's upgrades and ships.
    workersPanel->SaveLines();
    shipYard->SaveMissions();
    SaveGameData();
    store.Flush();
}

}  // namespace hope
