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
    // Stops the scene's build, naming them, if links it cannot work without were not made.
    void CheckWiring() const override;

    ConversationPlayer* player = nullptr;
    SourceManager* sourceManager = nullptr;

    void Awake() override;

    // Starts the conversation, or takes it up at its saved node when it is the one that
    // was under way.
    void Begin(const ConversationAsset& asset);
    // The same for the conversation of city `city`'s returned ship, whose place is its own:
    // it is kept while episodes come and go, until the mission closes.
    void BeginCity(const ConversationAsset& asset, int city);
    // City `city`'s mission closed or begins again: nothing of its conversation to take up.
    void ForgetCity(int city);
    // Whether this conversation is the one that was under way when the game closed.
    bool UnderWay(const ConversationAsset& asset) const;
    // Whether it was under way at its last line: everything it does is done, and only the
    // line is still to be read.
    bool AtItsLastLine(const ConversationAsset& asset) const;
    // Whether this conversation already ran to its end on the current day; its last line
    // shown counts as the end, whether or not it was read.
    bool FinishedToday(const ConversationAsset& asset) const;
    // A restored game has no conversation behind it.
    void Forget();

  private:
    void Finished(const std::string& name);
    void NoneUnderWay();

    // The ship conversation last begun, and whether the node on show is one of it.
    const ConversationAsset* cityAsset_ = nullptr;
    int city_ = -1;
    bool showingCity_ = false;
};

}  // namespace hope
