#pragma once

#include "platform/ConversationPlayer.h"

namespace hope {

class SourceManager;
class PanelManager;
class MainStoryManager;
class ShipYard;
class Log;

// What a conversation's actions may call in the game, and nothing else. The content
// checker has already refused unknown names and wrong arguments; an action that still
// does not fit is reported and skipped.
ConversationPlayer::ActionHandler MakeActionHandler(SourceManager& ledger, PanelManager& deck,
                                                    MainStoryManager& story, ShipYard& ships,
                                                    Log& log);

}  // namespace hope
