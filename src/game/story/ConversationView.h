#pragma once

#include <string>
#include <vector>

#include "platform/SceneComponent.h"

namespace hope {

class ConversationPlayer;
struct ConversationNode;
class SceneObject;
class TextLabel;
class PushButton;

// The dialogue panel: who speaks, their words revealed at a reading pace, and the choices
// as buttons. A tap on the words shows them whole, or goes on when there is no choice.
class ConversationView : public SceneComponent {
  public:
    // Stops the scene's build, naming them, if links it cannot work without were not made.
    void CheckWiring() const override;

    static constexpr float kLettersPerSecond = 45.0f;

    ConversationPlayer* player = nullptr;
    SceneObject* panel = nullptr;
    TextLabel* speaker = nullptr;
    TextLabel* words = nullptr;
    PushButton* continueButton = nullptr;
    SceneObject* continueHint = nullptr;
    std::vector<PushButton*> choices;
    std::vector<TextLabel*> choiceTexts;

    void Awake() override;
    void Update() override;
    // The words come in frame by frame: the window must keep drawing meanwhile.
    bool IsAnimating() const override { return Revealing(); }

    // The tap on the words.
    void Tap();
    bool Revealing() const { return shown_ < letterEnds_.size(); }
    // Game time until the words stand whole, at the reading pace; 0 once they do.
    double SecondsToReveal() const;

  private:
    void Show(const ConversationNode& node);
    void Hide();
    void Reveal(std::size_t letters);
    void ShowChoices(bool shown);

    std::string text_;
    std::vector<std::size_t> letterEnds_;  // byte offset after each letter
    std::size_t shown_ = 0;
    float clock_ = 0.0f;
    bool hasChoices_ = false;
};

}  // namespace hope
