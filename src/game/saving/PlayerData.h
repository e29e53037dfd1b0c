#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "colony/Colony.h"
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
    explicit PlayerData(Colony& colony) : colony(colony) {}

    // Stops the scene's build, naming them, if links it cannot work without were not made.
    void CheckWiring() const override;

    // The colony the saved set mirrors.
    Colony& colony;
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

  private:
    // What the last save wrote under each primary key of the set, by bits; a refresh saves
    // many times a day, and most of the set has not changed since the last time.
    // The fields behind the rows, found once.
    std::vector<std::variant<float*, std::int32_t*>> fields_;
    std::vector<std::string> primaryKeys_;
    std::vector<std::uint32_t> written_;
    bool everWritten_ = false;
};

}  // namespace hope
