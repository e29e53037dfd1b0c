/*
 * Moves the game's numbers between the live components and the store, under two sets of keys: the
 * primary one for continuing and a backup for going back. One writer serves both sets, while each
 * set has a reader of its own, so a value added to the writer needs a line in both readers. The
 * primary load ends by having a panel fetch its data; the backup load goes on to refresh the
 * components around the restored values. The component pointers are used unchecked and must be set
 * before these calls.
 */
#include "persistence/PlayerData.h"

#include "core/SourceManager.h"
#include "economy/BuildingPanel.h"
#include "economy/ShipYard.h"
#include "economy/WorkersPanel.h"
#include "events/LawButtonsFunctions.h"
#include "events/PanelManager.h"
#include "persistence/SaveKeys.h"
#include "platform/SaveStore.h"
#include "platform/SceneObject.h"
#include "story/MainStoryManager.h"
#include "story/PanelController.h"
#include "story/PlatformController.h"

namespace hope {

namespace {

// Rows 1 to 20, written to the primary keys or to their backups.
void WriteSet(SaveStore& store, const PlayerData& d, bool backup) {
    // Picks the name for the chosen set: with backup false keys::Time is used as it stands, with
    // true it goes through keys::Backup. The loads must form their names the same way, or they
    // would miss what was written here.
    const auto key = [backup](const char* k) { return backup ? keys::Backup(k) : std::string(k); };
    const SourceManager& s = *d.sourceManager;
    store.SetFloat(key(keys::Time), s.Time);
    store.SetFloat(key(keys::TimeGeriSayım), s.TimeGeriSayım);
    store.SetFloat(key(keys::Iron), s.iron);
    store.SetFloat(key(keys::Water), s.Water);
    store.SetFloat(key(keys::Oil), s.Oil);
    store.SetFloat(key(keys::Food), s.Food);
    store.SetFloat(key(keys::Hope), s.Hope);
    store.SetFloat(key(keys::RichAndPoor), s.RichAndPoor);
    store.SetFloat(key(keys::AdultPopulation), s.AdultPopulation);
    store.SetFloat(key(keys::ChildPopulation), s.ChildPopulation);
    store.SetFloat(key(keys::ChildWorkers), s.childWorkers);
    store.SetFloat(key(keys::ExtraWorkTime), s.ExtraWorkTime);
    store.SetInt(key(keys::LawLeftDay), d.lawButtonsFunctions->lawLeftDay);
    const BuildingPanel& b = *d.buildingPanel;
    store.SetInt(key(keys::İnşaattakiBina), b.İnşaattakiBina);
    store.SetInt(key(keys::BuildingTime), b.BuildingTime);
    store.SetInt(key(keys::İnşaatNaşladıMı), b.İnşaatNaşladıMı);
    store.SetInt(key(keys::LimanİnşaEdildiMi), b.LimanİnşaEdildiMi);
    store.SetInt(key(keys::ÜniversiteİnşaEdildiMi), b.ÜniversiteİnşaEdildiMi);
    store.SetInt(key(keys::GörevdekiShip), d.shipYard->GörevdekiShip);
    store.SetInt(key(keys::ZenginlerGeldiMi), d.panelManager->ZenginlerGeldiMi);
}

}  // namespace

void PlayerData::SaveGameData() {
    // Writes the primary names only, so a backup made earlier stays as it was and can still be
    // restored.
    WriteSet(services().store, *this, false);
}

void PlayerData::LoadGameData() {
    const SaveStore& store = services().store;
    SourceManager& s = *sourceManager;
    s.Time = store.GetFloat(keys::Time);
    s.TimeGeriSayım = store.GetFloat(keys::TimeGeriSayım);
    s.iron = store.GetFloat(keys::Iron);
    s.Water = store.GetFloat(keys::Water);
    s.Oil = store.GetFloat(keys::Oil);
    s.Food = store.GetFloat(keys::Food);
    s.Hope = store.GetFloat(keys::Hope);
    s.RichAndPoor = store.GetFloat(keys::RichAndPoor);
    s.AdultPopulation = store.GetFloat(keys::AdultPopulation);
    s.ChildPopulation = store.GetFloat(keys::ChildPopulation);
    s.childWorkers = store.GetFloat(keys::ChildWorkers);
    s.ExtraWorkTime = store.GetFloat(keys::ExtraWorkTime);
    lawButtonsFunctions->lawLeftDay = store.GetInt(keys::LawLeftDay);
    BuildingPanel& b = *buildingPanel;
    b.İnşaattakiBina = store.GetInt(keys::İnşaattakiBina);
    b.BuildingTime = store.GetInt(keys::BuildingTime);
    b.İnşaatNaşladıMı = store.GetInt(keys::İnşaatNaşladıMı);
    b.LimanİnşaEdildiMi = store.GetInt(keys::LimanİnşaEdildiMi);
    b.ÜniversiteİnşaEdildiMi = store.GetInt(keys::ÜniversiteİnşaEdildiMi);
    // WriteSet has no row for this key, so SaveGameData leaves the stored story path as it is.
    mainStoryManager->HangiYol = store.GetInt(keys::HangiYol);
    shipYard->GörevdekiShip = store.GetInt(keys::GörevdekiShip);
    panelManager->ZenginlerGeldiMi = store.GetInt(keys::ZenginlerGeldiMi);
    // Comes after the fields above are loaded, so that whatever it reads from them is current.
    panelController->BilgilendirmePanelDataGet();
}

void PlayerData::SaveGameDataYedek() {
    WriteSet(services().store, *this, true);
    // The sliders and the ship yard keep backup values of their own beyond the rows of WriteSet.
    // LoadGameDataYedek calls the matching getters, so a change on one side needs the same on the
    // other.
    workersPanel->SliderValueSetYedek();
    shipYard->ShipValuesSetYedek();
}

}  // namespace hope

namespace hope {

void PlayerData::LoadGameDataYedek() {
    const SaveStore& store = services().store;
    const auto backup = [](const char* key) { return keys::Backup(key); };
    SourceManager& s = *sourceManager;
    // The fields are those of LoadGameData, read from the other set: with 40 under keys::Time and
    // 1 under its backup, Time becomes 1 here and 40 there.
    s.Time = store.GetFloat(backup(keys::Time));
    s.TimeGeriSayım = store.GetFloat(backup(keys::TimeGeriSayım));
    s.iron = store.GetFloat(backup(keys::Iron));
    s.Water = store.GetFloat(backup(keys::Water));
    s.Oil = store.GetFloat(backup(keys::Oil));
    s.Food = store.GetFloat(backup(keys::Food));
    s.Hope = store.GetFloat(backup(keys::Hope));
    s.RichAndPoor = store.GetFloat(backup(keys::RichAndPoor));
    s.AdultPopulation = store.GetFloat(backup(keys::AdultPopulation));
    s.ChildPopulation = store.GetFloat(backup(keys::ChildPopulation));
    s.childWorkers = store.GetFloat(backup(keys::ChildWorkers));
    s.ExtraWorkTime = store.GetFloat(backup(keys::ExtraWorkTime));
    lawButtonsFunctions->lawLeftDay = store.GetInt(backup(keys::LawLeftDay));
    BuildingPanel& b = *buildingPanel;
    b.İnşaattakiBina = store.GetInt(backup(keys::İnşaattakiBina));
    b.BuildingTime = store.GetInt(backup(keys::BuildingTime));
    b.İnşaatNaşladıMı = store.GetInt(backup(keys::İnşaatNaşladıMı));
    b.LimanİnşaEdildiMi = store.GetInt(backup(keys::LimanİnşaEdildiMi));
    b.ÜniversiteİnşaEdildiMi = store.GetInt(backup(keys::ÜniversiteİnşaEdildiMi));
    // The story path is the game's, not the beginning's: it has no backup.
    mainStoryManager->HangiYol = store.GetInt(keys::HangiYol);
    shipYard->GörevdekiShip = store.GetInt(backup(keys::GörevdekiShip));
    panelManager->ZenginlerGeldiMi = store.GetInt(backup(keys::ZenginlerGeldiMi));
    // From here on the components are brought in line with the fields. These calls follow the last
    // assignment, so that none of them works from a value of the game being left.
    s.laborPop();
    s.ExtraWork();
    workersPanel->SliderValueGetYedek();
    // The refresh writes the restored flags to the primary keys, which the deck reads next.
    s.UpdateSourceText();
    mainStoryManager->ConversationClose();
    panelManager->SecondStart();
    platformController->EfectManager();
    buildingPanel->chechkBuildingPanels();
    shipYard->ShipValuesGetYedek();
    s.AudioTrue();
    // This panel may be absent, unlike the component pointers above; the restore is complete
    // without it.
    if (s.GameOverPnl != nullptr) s.GameOverPnl->SetActive(false);
}

}  // namespace hope
