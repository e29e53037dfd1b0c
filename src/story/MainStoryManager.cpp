#include "story/MainStoryManager.h"

namespace hope {

// The episodes and their conversations come with the story; until they are authored no
// day starts one, and play goes on with the next card.
void MainStoryManager::MainStoryTime() {}

}  // namespace hope
