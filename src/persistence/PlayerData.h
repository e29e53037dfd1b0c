#pragma once

#include "platform/SceneComponent.h"

namespace hope {

class SourceManager;
class LawButtonsFunctions;
class BuildingPanel;
class MainStoryManager;
class WorkersPanel;
class PanelManager;
class PlatformController;
class ShipYard;
class PanelController;
class ConversationProgress;

// Writes and reads the saved game: the primary key set and the backup.
class PlayerData : public SceneComponent {
  public:
    SourceManager* sourceManager = nullptr;
    LawButtonsFunctions* lawButtonsFunctions = nullptr;
    BuildingPanel* buildingPanel = nullptr;
    MainStoryManager* mainStoryManager = nullptr;
    WorkersPanel* workersPanel = nullptr;
    PanelManager* panelManager = nullptr;
    PlatformController* platformController = nullptr;
    ShipYard* shipYard = nullptr;
    PanelController* panelController = nullptr;
    ConversationProgress* conversationProgress = nullptr;

    // A saved game to be continued is checked before any component reads it.
    void Awake() override;

    void SaveGameData();
    void LoadGameData();
    void SaveGameDataYedek();
    // The restore: the game as it began, but for the story path and the explanations.
    void LoadGameDataYedek();
};

}  // namespace hope
