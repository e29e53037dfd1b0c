#pragma once

#include <string>
#include <vector>

#include "platform/Picture.h"
#include "platform/Routine.h"
#include "platform/SceneComponent.h"

namespace hope {

class SceneObject;
class TextLabel;
class PushButton;
class ImageView;
class SoundPlayer;

// The story before the first day, as a slideshow: a text and a picture per slide, faded
// in and out; next moves on, and on the last slide skip leads into the game.
class VideoController : public SceneComponent {
  public:
    // Stops the scene's build, naming them, if links it cannot work without were not made.
    void CheckWiring() const override;

    std::string nextSceneName;
    SceneObject* loadingScreen = nullptr;
    TextLabel* displayText = nullptr;
    PushButton* nextButton = nullptr;
    PushButton* skipButton = nullptr;
    // Shown on every slide: leaves the story at once, for a player who knows it.
    PushButton* skipStoryButton = nullptr;
    std::vector<std::string> texts;
    std::vector<std::string> texts_En;
    std::vector<std::string> texts_Kullanımda;
    std::vector<Picture> sprites;
    float transitionTime = 0.5f;
    ImageView* imageComponent = nullptr;
    SoundPlayer* audioSource = nullptr;

    void Start() override;
    void Update() override;

    Routine FadeInTextAndButton(float t, TextLabel* text, TextLabel* buttonText);
    Routine FadeOutTextAndButton(float t, TextLabel* text, TextLabel* buttonText);
    Routine FadeInImage(float t, ImageView* image);
    Routine FadeOutImage(float t, ImageView* image);
    void skip();
    // The back key and the skip-the-story control: the ending, from whatever slide.
    void SkipStory();

    int CurrentIndex() const { return currentIndex; }
    bool IsTransitioning() const { return isTransitioning; }

  private:
    void OnNextButtonClick();
    void OnSkipButtonClick();
    Routine SwitchText();
    Routine SkipSequence();
    static TextLabel* LabelOf(PushButton* button);

    // Ends the opening fades at full sight, so a change never runs against them.
    void FinishOpening();

    int currentIndex = 0;
    bool isTransitioning = false;
    bool leaving_ = false;
    std::vector<Routine> opening_;
};

}  // namespace hope
