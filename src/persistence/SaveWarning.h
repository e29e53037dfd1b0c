#pragma once

#include "platform/SceneComponent.h"

namespace hope {

class SceneObject;

// A short notice while the game cannot be saved (a full disk, a removed file, a folder
// without write access). Nothing is lost meanwhile: the values wait in memory and the
// engine tries again; the notice goes once a save succeeds.
class SaveWarning : public SceneComponent {
  public:
    SceneObject* notice = nullptr;

    void Start() override { Update(); }
    void Update() override;
};

}  // namespace hope
