#pragma once

#include <vector>

#include "platform/SceneComponent.h"

namespace hope {

class SceneObject;
class TextLabel;

// The endings and the deaths the player has met, over all games: a row for each of the
// four endings and the three ways a leader dies, named once met and hidden before.
class Gallery : public SceneComponent {
  public:
    // Stops the scene's build, naming them, if links it cannot work without were not made.
    void CheckWiring() const override;

    SceneObject* GalleryPanel = nullptr;
    // Endings 1–4, then the deaths 1–3.
    std::vector<TextLabel*> Rows;
    TextLabel* CountText = nullptr;

    void Start() override;
    void Open();
    void Close();
    // Rereads what was met and names the rows.
    void Refresh();
    int Met() const { return met_; }

  private:
    int met_ = 0;
};

}  // namespace hope
