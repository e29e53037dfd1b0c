#pragma once

#include <cstdint>

#include "platform/SceneComponent.h"

namespace hope {

class SourceManager;

// The main story: conversations on the episode days along the story path.
class MainStoryManager : public SceneComponent {
public:
    SourceManager* sourceManager = nullptr;
    std::int32_t HangiYol = 0;

    // Starts the episode of the current day, if the story has one.
    void MainStoryTime();
};

}  // namespace hope
