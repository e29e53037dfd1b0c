#pragma once

#include <string>

// Every key of the saved game, in one place. A backup key is its primary key followed by
// "Yedek"; element i of a list is its prefix followed by i in decimal digits.
namespace hope::keys {

inline constexpr const char* kBackupSuffix = "Yedek";

inline std::string Backup(const std::string& key) {
    return key + kBackupSuffix;
}
inline std::string Indexed(const std::string& prefix, int index) {
    return prefix + std::to_string(index);
}
// Element i of a backed-up list: the backup prefix, then the index ("SliderYedek0").
inline std::string IndexedBackup(const std::string& prefix, int index) {
    return Indexed(Backup(prefix), index);
}
// How earlier versions spelled it ("Slider0Yedek"); still read, never written.
inline std::string IndexedBackupOld(const std::string& prefix, int index) {
    return Backup(Indexed(prefix, index));
}

// The primary set, rows in the order they are written.
inline constexpr const char* Time = "TimeKey";
inline constexpr const char* TimeGeriSayım = "TimeGeriSayımKey";
inline constexpr const char* Iron = "ironKey";
inline constexpr const char* Water = "WaterKey";
inline constexpr const char* Oil = "OilKey";
inline constexpr const char* Food = "FoodKey";
inline constexpr const char* Hope = "HopeKey";
inline constexpr const char* RichAndPoor = "richAndPoor";
inline constexpr const char* AdultPopulation = "AdultPopulationKey";
inline constexpr const char* ChildPopulation = "ChildPopulationKey";
inline constexpr const char* ChildWorkers = "childWorkersKey";
inline constexpr const char* ExtraWorkTime = "ExtraWorkTimeKey";
inline constexpr const char* LawLeftDay = "lawLeftDayKey";
inline constexpr const char* İnşaattakiBina = "İnşaattakiBinaKey";
inline constexpr const char* BuildingTime = "BuildingTimeKey";
inline constexpr const char* İnşaatNaşladıMı = "İnşaatNaşladıMıKey";
inline constexpr const char* LimanİnşaEdildiMi = "LimanİnşaEdildiMiKey";
inline constexpr const char* ÜniversiteİnşaEdildiMi = "ÜniversiteİnşaEdildiMiKey";
inline constexpr const char* GörevdekiShip = "görevdekiShip";
inline constexpr const char* ZenginlerGeldiMi = "zenginlerGeldiMi";
inline constexpr const char* HangiYol = "HangiYolKey";  // no backup key

// Indexed prefixes.
inline constexpr const char* Slider = "Slider";
inline constexpr const char* IncreasePrices = "increasePrices";
inline constexpr const char* Çarpanlar = "çarpanlar";
inline constexpr const char* Seviyeler = "seviyeler";
inline constexpr const char* ShipReturnTime = "shipReturnTime";
inline constexpr const char* ShipGittiMi = "shipGittiMi";
inline constexpr const char* PanelBilgilendirme = "PanelBilgilendirmeYapıldıMı";  // no backup

// Flags and settings outside the two sets.
inline constexpr const char* FirstEnterTheGameKey = "FirstEnterTheGameKey";  // float
inline constexpr const char* FirstEnterTheGameMenu = "firstEnterTheGame";    // integer
inline constexpr const char* DilSeçildi = "dilSeçildi";
inline constexpr const char* LocalizationSetting = "LocalizationSetting";
// The account of the run, kept beside the two sets: days as one text, laws passed, the
// ending told (0 none yet), the ending whose end screen is on show (0 none), and the
// closing sentence drawn for the loss on screen.
inline constexpr const char* ChronicleDays = "ChronicleDaysKey";
inline constexpr const char* ChronicleLaws = "ChronicleLawsKey";
inline constexpr const char* ChronicleEnding = "ChronicleEndingKey";
inline constexpr const char* ChronicleEndScreen = "ChronicleEndScreenKey";
inline constexpr const char* ÖlümCümlesi = "ÖlümCümlesiKey";

// The conversation under way, so that a restart neither repeats what it already did nor
// plays again what was finished: its name (empty when none) and the node on show, and the
// last conversation played to its end with the day it ended on.
inline constexpr const char* KonuşmaAdı = "KonuşmaAdıKey";              // text
inline constexpr const char* KonuşmaDüğümü = "KonuşmaDüğümüKey";        // integer
inline constexpr const char* BitenKonuşma = "BitenKonuşmaKey";          // text
inline constexpr const char* BitenKonuşmaGünü = "BitenKonuşmaGünüKey";  // float
// Indexed by city: how far the returned ship's conversation has come, the node on show plus
// one (0: not begun). Apart from the episodes' place, which an episode may take between a
// ship's homecoming and its closing. No backup key: a restore has no conversation behind it.
inline constexpr const char* ShipKonuşmaDüğümü = "shipKonuşmaDüğümü";  // integer

// The deck as it lay, so that a restart shows the card the player was looking at and deals
// on from the same piles. Cards are named by their content id, never by their place in the
// content, so a changed content cannot put another card in the player's hand. No backup
// keys: a restore deals a new deck.
inline constexpr const char* ÇekilecekKartlar = "ÇekilecekKartlarKey";  // text: ids, spaced
inline constexpr const char* AtılanKartlar = "AtılanKartlarKey";        // text: ids, spaced
// How long the discard pile was when the draw pile was written: the cards after that many
// were drawn from it since, and are no longer in it.
inline constexpr const char* AtılanlarınBaşı = "AtılanlarınBaşıKey";  // integer
// 1 while the discard pile's last card is on show; 0 while a conversation has put it away.
inline constexpr const char* KartGösterimde = "KartGösterimdeKey";  // integer
// Followed by a card's id: the look its person was last given, as RenkAta keeps it.
inline constexpr const char* KartGörünüşü = "KartGörünüşü";  // text

// What the deck remembers of the run, beside the two sets: the flags set (text: names,
// spaced), the follow-ups still to come (text: card@day, spaced, in the order they were
// made), the once-only cards already answered (text: ids, spaced), and the day the memory
// was last written. No backup keys: a game begins remembering nothing, and a restore
// begins anew.
inline constexpr const char* DesteBayrakları = "DesteBayraklarıKey";
inline constexpr const char* DesteSonrakiKartlar = "DesteSonrakiKartlarKey";
inline constexpr const char* DesteGörülenler = "DesteGörülenlerKey";
inline constexpr const char* DesteHafızaGünü = "DesteHafızaGünüKey";  // float

}  // namespace hope::keys
