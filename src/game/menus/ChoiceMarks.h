#pragma once

#include <functional>
#include <vector>

#include "platform/SceneComponent.h"

namespace hope {

class SceneObject;

// Marks the choice in use among buttons that set one thing (the language, the text size):
// the button chosen shows its mark (a tick and a lit line), so the player sees at a glance
// what is set without having to tap to find out.
class ChoiceMarks : public SceneComponent {
  public:
    // Stops the scene's build, naming them, if links it cannot work without were not made.
    void CheckWiring() const override;

    struct Choice {
        SceneObject* mark = nullptr;  // shown on the chosen one only
        std::function<bool()> chosen;
    };
    std::vector<Choice> choices;

    void Start() override;
    void Update() override;

  private:
    void Show(bool always);
    std::vector<bool> shown_;
};

}  // namespace hope
