#pragma once

#include <string>

#include "platform/SceneComponent.h"

namespace hope {

class ConversationPlayer;
class SourceManager;
struct ConversationAsset;

// Keeps in the save how far the conversation under way has come. The effects of a
// conversation (a reward, new settlers, the rich and their cards) are saved the moment
// they happen, so a game closed in the middle must take the conversation up where it was,
// not play it from the start again; and a finished episode must not come back at all.
class ConversationProgress : public SceneComponent {
  public:
    ConversationPlayer* player = nullptr;
    SourceManager* sourceManager = nullptr;

    void Awake() override;

    // Starts the conversation, or takes it up at its saved node when it is the one that
    // was under way.
    void Begin(const ConversationAsset& asset);
    // Whether this conversation already ran to its end on the current day.
    bool FinishedToday(const ConversationAsset& asset) const;
    // A restored game has no conversation behind it.
    void Forget();

  private:
    void Finished(const std::string& name);
};

}  // namespace hope
