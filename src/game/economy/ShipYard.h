#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "colony/Colony.h"
#include "game/ledger/NumberDisplay.h"
#include "platform/Routine.h"
#include "platform/SceneComponent.h"
#include "platform/SoundClip.h"

namespace hope {

class SourceManager;
class PanelManager;
class PlatformController;
class PlayerData;
class TextLabel;
class PushButton;
class SoundPlayer;
class ConversationPlayer;
class ConversationProgress;
struct ConversationAsset;

// Ships sent to London (0), New York (1), Paris (2) and İstanbul (3), and the
// conversation each brings home.
class ShipYard : public SceneComponent {
  public:
    explicit ShipYard(Colony& colony);

    // Stops the scene's build, naming them, if links it cannot work without were not made.
    void CheckWiring() const override;

    static constexpr float kPrice = Colony::Fleet::kPrice;
    static constexpr const std::int32_t (&kDaysAway)[Colony::kCities] = Colony::Fleet::kDaysAway;

    SourceManager* sourceManager = nullptr;
    PanelManager* panelManager = nullptr;
    PlatformController* platformController = nullptr;
    PlayerData* playerData = nullptr;
    TextLabel* MaxShipText = nullptr;
    TextLabel* GörevdekiShipText = nullptr;
    std::vector<TextLabel*> ShipReturnTimeText;
    // The colony's ships, under the names the saves and the scripts know.
    Colony& colony;
    Colony::Fleet& fleet;
    std::int32_t& GörevdekiShip;
    std::int32_t& MaxShip;
    std::array<std::int32_t, Colony::kCities>& ShipReturnTime;
    std::vector<PushButton*> SendButtons;
    std::array<std::int32_t, Colony::kCities>& ShipGittiMi;
    PushButton* ShipArrivedButton = nullptr;
    const ConversationAsset* London = nullptr;
    const ConversationAsset* NewYork = nullptr;
    const ConversationAsset* Paris = nullptr;
    const ConversationAsset* İstanbul = nullptr;
    const ConversationAsset* LondonEn = nullptr;
    const ConversationAsset* NewYorkEn = nullptr;
    const ConversationAsset* ParisEn = nullptr;
    const ConversationAsset* İstanbulEn = nullptr;
    SoundPlayer* audioSource = nullptr;
    SoundClip ShipBellSound;
    // The platform's conversation component, wired in the scene.
    ConversationPlayer* conversationPlayer = nullptr;
    // Where a city's conversation was when the game closed.
    ConversationProgress* progress = nullptr;

    void Start() override;
    // Takes the conversations of the current language.
    void UseLanguage();
    void SendToMission(int index);
    void UpdateResources(int ironCost, int waterCost, int oilCost, int foodCost, int index);
    void UpdateTexts(int index);
    // UpdateTexts of every line; the counts of ships, the same for every line, once.
    void UpdateAllTexts();
    // One day for every ship at sea.
    void ShipReturn();
    void ShipArrivedPanelOpen();
    void ShipArrivedPanelClose();
    void ShipValuesSetYedek();
    void ShipValuesGetYedek();
    // Every ship's countdown and state under the primary keys, as they stand.
    void SaveMissions() { SaveMissions(false); }

  private:
    // The ship of mission k ties up for good and the send buttons free up again.
    void CloseMission(std::size_t k);
    Routine WaitAndRemove();
    // Back and waiting to be received: the countdown at 0, the mission not yet closed.
    bool IsReturned(std::size_t city) const;
    bool AnyReturned() const;
    void ShowArrivedButton(bool shown);
    void ArrivalCheck();
    // City i's countdown and state, under the primary keys or their backups.
    void SaveMission(std::size_t i, bool backup);
    void LoadMission(std::size_t i, bool backup);
    void SaveMissions(bool backup);
    // Opens or closes the send button of a city, where the scene has one.
    void SetSendable(std::size_t city, bool open);

    // Each city's days at sea, then the ships allowed and the ships away.
    std::vector<NumberDisplay> returnShown_;
    NumberDisplay maxShown_;
    NumberDisplay awayShown_;

    const ConversationAsset* LondonKullanımda = nullptr;
    const ConversationAsset* NewYorkKullanımda = nullptr;
    const ConversationAsset* ParisKullanımda = nullptr;
    const ConversationAsset* İstanbulKullanımda = nullptr;
};

}  // namespace hope
