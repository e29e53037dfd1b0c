/*
 * Tells a story slide by slide with coroutines that fade alpha values, then loads the next scene.
 * Start picks the text list and launches the opening fades; the next button runs SwitchText, and
 * every faded ending runs SkipSequence, which finishes in skip(). While either is running,
 * isTransitioning makes the next and skip buttons deaf. SkipStory ignores that flag: it stops all
 * routines and is barred only by leaving_.
 */
#include "game/menus/VideoController.h"

#include "colony/SaveKeys.h"
#include "platform/ImageView.h"
#include "platform/Keyboard.h"
#include "platform/LanguageSetting.h"
#include "platform/PushButton.h"
#include "platform/SaveStore.h"
#include "platform/SceneLoader.h"
#include "platform/SceneObject.h"
#include "platform/SoundPlayer.h"
#include "platform/TextLabel.h"
#include "platform/Wiring.h"

namespace hope {

namespace {

// Only the alpha changes; the label keeps its own tint through every fade.
void SetAlpha(TextLabel* label, float alpha) {
    Colour c = label->GetColour();
    c.a = alpha;
    label->SetColour(c);
}

void SetAlpha(ImageView* image, float alpha) {
    Colour c = image->GetColour();
    c.a = alpha;
    image->SetColour(c);
}

}  // namespace

// Callers use the result unchecked, so the next and skip buttons must each carry a label.
TextLabel* VideoController::LabelOf(PushButton* button) {
    return button->owner().GetComponentInChildren<TextLabel>();
}

void VideoController::Start() {
    LanguageSetting& language = services().language;
    language.SetLanguage(services().store.GetString(keys::LocalizationSetting));
    // Any language but Turkish reads the English slides, so there is always a story to
    // tell; a missing list falls back to the other one.
    texts_Kullanımda = language.Language() == "Turkish" ? texts : texts_En;
    if (texts_Kullanımda.empty()) texts_Kullanımda = texts.empty() ? texts_En : texts;
    // Still empty means both lists were. Returning here keeps the indexing below, and the modulo
    // in SwitchText, away from an empty list.
    if (texts_Kullanımda.empty()) {
        skip();  // nothing to tell: straight into the game
        return;
    }
    const int count = static_cast<int>(texts_Kullanımda.size());
    displayText->SetText(texts_Kullanımda[static_cast<std::size_t>(currentIndex)]);
    TextLabel* nextLabel = LabelOf(nextButton);
    TextLabel* skipLabel = LabelOf(skipButton);
    SetAlpha(displayText, 0);
    SetAlpha(nextLabel, 0);
    skipButton->owner().SetActive(false);
    SetAlpha(skipLabel, 0);
    SetAlpha(imageComponent, 0);
    // Pictures are optional, but when there are some, each text needs one at the same index,
    // because currentIndex picks from both lists.
    if (!sprites.empty()) {
        imageComponent->SetPicture(sprites[static_cast<std::size_t>(currentIndex)]);
        opening_.push_back(StartRoutine(FadeInImage(transitionTime, imageComponent)));
    }
    // With several slides, skip stays hidden until the last one. A single slide is already the
    // last, so skip takes the place of next from the start.
    if (count != 1) {
        opening_.push_back(
            StartRoutine(FadeInTextAndButton(transitionTime, displayText, nextLabel)));
        nextButton->AddListener([this] { OnNextButtonClick(); });
    } else {
        nextButton->owner().SetActive(false);
        skipButton->owner().SetActive(true);
        opening_.push_back(
            StartRoutine(FadeInTextAndButton(transitionTime, displayText, skipLabel)));
    }
    skipButton->AddListener([this] { OnSkipButtonClick(); });
    if (skipStoryButton != nullptr) skipStoryButton->AddListener([this] { SkipStory(); });
}

// Escape may be pressed again during the ending; leaving_ makes SkipStory ignore it.
void VideoController::Update() {
    if (services().keyboard.GetKeyDown(Key::Escape)) SkipStory();
}

void VideoController::FinishOpening() {
    bool cut = false;
    for (const Routine& fade : opening_) {
        // A fade that ran out by itself has already left its alpha at the end value, so only a
        // fade cut short calls for the repair below.
        if (fade.Ended()) continue;
        StopRoutine(fade);
        cut = true;
    }
    opening_.clear();
    if (!cut) return;
    // A fade-in and a fade-out on the same label would cancel out and hold it half seen
    // for ever; the cut fade-in is finished by hand instead.
    SetAlpha(displayText, 1);
    // Only one of the two buttons is active, and its label is the one the opening was fading in:
    // next with several slides, skip with one.
    SetAlpha(LabelOf(nextButton->owner().ActiveSelf() ? nextButton : skipButton), 1);
    if (!sprites.empty()) SetAlpha(imageComponent, 1);
}

void VideoController::OnNextButtonClick() {
    if (isTransitioning) return;
    // The opening fades run without isTransitioning being set, so a click can arrive in the middle
    // of them; they must be stopped before SwitchText starts its own.
    FinishOpening();
    StartRoutine(SwitchText());
}

void VideoController::OnSkipButtonClick() {
    if (isTransitioning) return;
    FinishOpening();
    StartRoutine(SkipSequence());
}

void VideoController::SkipStory() {
    if (leaving_) return;
    // A change under way is cut where it stands; the ending fades from there.
    StopAllRoutines();
    opening_.clear();
    StartRoutine(SkipSequence());
}

Routine VideoController::SwitchText() {
    isTransitioning = true;
    TextLabel* nextLabel = LabelOf(nextButton);
    // Each co_await holds the next step until that fade has ended, so the text and picture are
    // replaced only once they are invisible.
    co_await StartRoutine(FadeOutTextAndButton(transitionTime, displayText, nextLabel));
    co_await StartRoutine(FadeOutImage(transitionTime, imageComponent));
    const int count = static_cast<int>(texts_Kullanımda.size());
    // With three slides the index goes 0, 1, 2. At 2, which is count - 1, next is hidden and skip
    // shown, so clicks do not bring the wrap back to 0.
    currentIndex = (currentIndex + 1) % count;
    displayText->SetText(texts_Kullanımda[static_cast<std::size_t>(currentIndex)]);
    if (!sprites.empty()) {
        imageComponent->SetPicture(sprites[static_cast<std::size_t>(currentIndex)]);
        co_await StartRoutine(FadeInImage(transitionTime, imageComponent));
    }
    if (currentIndex == count - 1) {
        nextButton->owner().SetActive(false);
        skipButton->owner().SetActive(true);
        co_await StartRoutine(
            FadeInTextAndButton(transitionTime, displayText, LabelOf(skipButton)));
    } else {
        co_await StartRoutine(FadeInTextAndButton(transitionTime, displayText, nextLabel));
    }
    // Cleared only after the last fade-in; until then clicks on next and skip are ignored.
    isTransitioning = false;
}

Routine VideoController::SkipSequence() {
    isTransitioning = true;
    // Neither flag is cleared again, so once the ending has begun no click or key can start a
    // second one.
    leaving_ = true;
    if (skipStoryButton != nullptr) skipStoryButton->owner().SetActive(false);
    co_await StartRoutine(FadeOutTextAndButton(transitionTime, displayText, LabelOf(skipButton)));
    co_await StartRoutine(FadeOutImage(transitionTime, imageComponent));
    if (audioSource != nullptr) audioSource->SetMute(true);
    // With the default transitionTime of 0.5, the two fades and this pause put the scene load a
    // little over 1.08 seconds after the ending starts.
    co_await WaitForSeconds(0.08);
    skip();
}

Routine VideoController::FadeInTextAndButton(float t, TextLabel* text, TextLabel* buttonText) {
    SetAlpha(text, 0);
    SetAlpha(buttonText, 0);
    while (text->GetColour().a < 1 && buttonText->GetColour().a < 1) {
        // Alpha grows by the frame's share of t: with t = 0.5 and frames of 0.02 seconds, each
        // step is 0.04, about 25 frames in all. The last step may pass 1, which is why the loop
        // compares with < and not for equality.
        const float a = text->GetColour().a + static_cast<float>(DeltaTime()) / t;
        SetAlpha(text, a);
        SetAlpha(buttonText, a);
        co_await NextFrame();
    }
}

// Both labels are set to full alpha first, then share one value computed from the text's, so they
// vanish together.
Routine VideoController::FadeOutTextAndButton(float t, TextLabel* text, TextLabel* buttonText) {
    SetAlpha(text, 1);
    SetAlpha(buttonText, 1);
    while (text->GetColour().a > 0 && buttonText->GetColour().a > 0) {
        const float a = text->GetColour().a - static_cast<float>(DeltaTime()) / t;
        SetAlpha(text, a);
        SetAlpha(buttonText, a);
        co_await NextFrame();
    }
}

Routine VideoController::FadeInImage(float t, ImageView* image) {
    SetAlpha(image, 0);
    while (image->GetColour().a < 1) {
        SetAlpha(image, image->GetColour().a + static_cast<float>(DeltaTime()) / t);
        co_await NextFrame();
    }
}

Routine VideoController::FadeOutImage(float t, ImageView* image) {
    SetAlpha(image, 1);
    while (image->GetColour().a > 0) {
        SetAlpha(image, image->GetColour().a - static_cast<float>(DeltaTime()) / t);
        co_await NextFrame();
    }
}

// Reached from SkipSequence after its fades, or directly from Start when there is no text. The
// loading panel is raised before the load is requested.
void VideoController::skip() {
    if (loadingScreen != nullptr) loadingScreen->SetActive(true);
    services().loader.LoadScene(nextSceneName);
}

void VideoController::CheckWiring() const {
    // loadingScreen may stay unmade: the intro goes into the game without a loading panel
    // of its own.
    Wiring("VideoController")
        .Needs("displayText", displayText)
        .Needs("nextButton", nextButton)
        .Needs("skipButton", skipButton)
        .Needs("skipStoryButton", skipStoryButton)
        .Needs("imageComponent", imageComponent)
        .Needs("audioSource", audioSource)
        .Check();
}

}  // namespace hope
