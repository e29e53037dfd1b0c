#pragma once

#include <cstdint>

#include "colony/Colony.h"

#include "platform/SceneComponent.h"

namespace hope {

class SourceManager;
class PanelManager;
class PlatformController;
class ConversationPlayer;
class ConversationProgress;
struct ConversationAsset;

// The main story: conversations on the episode days along the story path.
class MainStoryManager : public SceneComponent {
  public:
    explicit MainStoryManager(Colony& colony) : colony(colony), HangiYol(colony.story.HangiYol) {}

    // Stops the scene's build, naming them, if links it cannot work without were not made.
    void CheckWiring() const override;

    // One language's twelve episodes, in schedule order.
    struct Episodes {
        const ConversationAsset* FirstEpisode = nullptr;
        const ConversationAsset* Second1Episode = nullptr;
        const ConversationAsset* Third1Episode = nullptr;
        const ConversationAsset* Third2Episode = nullptr;
        const ConversationAsset* Fourth1Episode = nullptr;
        const ConversationAsset* Fifth1Episode = nullptr;
        const ConversationAsset* Fifth2Episode = nullptr;
        const ConversationAsset* Sixth1Episode = nullptr;
        const ConversationAsset* Seventh1Episode = nullptr;
        const ConversationAsset* Seventh2Episode = nullptr;
        const ConversationAsset* Seventh3Episode = nullptr;
        const ConversationAsset* Seventh4Episode = nullptr;
    };

    SourceManager* sourceManager = nullptr;
    PanelManager* panelManager = nullptr;
    PlatformController* platformController = nullptr;
    Episodes En;
    Episodes Tr;
    // The colony's story path, under the name the saves know.
    Colony& colony;
    std::int32_t& HangiYol;
    // The platform's conversation component, wired in the scene.
    ConversationPlayer* conversationPlayer = nullptr;
    // Where a conversation under way was when the game closed.
    ConversationProgress* progress = nullptr;

    void Awake() override;
    // Takes the episodes of the current language.
    void UseLanguage();
    void Update() override;
    // Starts the first episode at once (a scene control).
    void button();
    // Starts the episode of the current day and path, if the schedule has one.
    void MainStoryTime();
    void HangiYolBelirleyici(int hangiYol);
    void ConversationClose();

    const Episodes& InUse() const { return inUse_; }

  private:
    void Play(const ConversationAsset* episode);
    Episodes inUse_;
};

}  // namespace hope
