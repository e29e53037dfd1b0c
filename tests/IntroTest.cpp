/*
 * Runs the story slideshow's VideoController frame by frame and checks how slides fade, which
 * buttons show, and how the story ends by loading the game. Slideshow builds the scene, fills in
 * the controller's fields and starts it; the tests then click, run a set number of frames, and
 * read the alphas, the flags and the loader's pending scene. The frame counts rest on a fade of
 * half a second, about 30 frames, so changing its length means changing them too.
 */
#include <gtest/gtest.h>

#include "game/menus/VideoController.h"
#include "platform/ImageView.h"
#include "platform/Keyboard.h"
#include "platform/PushButton.h"
#include "platform/SoundPlayer.h"
#include "platform/TextLabel.h"
#include "support/TestScene.h"

namespace hope {
namespace {

// A slideshow of n slides on a bare scene, with the controls it needs.
struct Slideshow {
    test::TestScene t;
    VideoController* video = nullptr;
    std::vector<std::string> events;

    Slideshow(int slides, bool pictures) {
        t.store.SetString("LocalizationSetting", "English");
        auto& v = t.Object("Systems").AddComponent<VideoController>();
        video = &v;
        v.nextSceneName = "Game";
        // Both languages get the same number of slides, and with English in the store the tests
        // expect Slide 0, not Slayt 0. Without pictures, sprites stays empty.
        for (int i = 0; i < slides; ++i) {
            v.texts.push_back("Slayt " + std::to_string(i));
            v.texts_En.push_back("Slide " + std::to_string(i));
            if (pictures) v.sprites.push_back(Picture{"slide" + std::to_string(i) + ".svg"});
        }
        v.displayText = &t.Object("Text").AddComponent<TextLabel>();
        // The label is made a child of its button, as with the other two buttons; the first test
        // reaches the skip label that way, as Children()[0].
        SceneObject& next = t.Object("Next");
        v.nextButton = &next.AddComponent<PushButton>();
        t.Object("NextLabel", &next).AddComponent<TextLabel>("Next");
        SceneObject& skip = t.Object("Skip");
        v.skipButton = &skip.AddComponent<PushButton>();
        t.Object("SkipLabel", &skip).AddComponent<TextLabel>("Begin");
        SceneObject& skipStory = t.Object("SkipStory");
        v.skipStoryButton = &skipStory.AddComponent<PushButton>();
        t.Object("SkipStoryLabel", &skipStory).AddComponent<TextLabel>("Skip");
        v.imageComponent = &t.Object("Image").AddComponent<ImageView>();
        v.audioSource = &t.Object("Audio").AddComponent<SoundPlayer>();
        v.loadingScreen = &t.Object("Loading");
        v.loadingScreen->SetActive(false);
        // Start comes last, once the controller's fields are set and the loading screen is hidden,
        // so that finding that screen active later shows the ending did it.
        t.scene->Start();
    }
    float TextAlpha() const { return video->displayText->GetColour().a; }
    float ImageAlpha() const { return video->imageComponent->GetColour().a; }
    bool Shown(PushButton* b) const { return b->owner().ActiveSelf(); }
    // Frames until the change has ended, or a limit.
    int FramesUntilIdle(int limit = 600) {
        // If the change never ends, the result is the limit itself, which is how a test tells a
        // freeze from a slow change.
        int n = 0;
        while (video->IsTransitioning() && n < limit) {
            t.Frames(1);
            ++n;
        }
        return n;
    }
};

TEST(IntroTest, OneSlideShowsTheSkipControlAtOnce) {
    Slideshow s(1, false);
    EXPECT_FALSE(s.Shown(s.video->nextButton));
    EXPECT_TRUE(s.Shown(s.video->skipButton));
    EXPECT_EQ(s.video->displayText->Text(), "Slide 0");
    // One frame more than a half-second fade takes.
    s.t.Frames(31);
    EXPECT_GE(s.TextAlpha(), 1.0f);
    EXPECT_EQ(s.video->skipButton->owner().Children()[0]->GetComponent<TextLabel>()->GetColour().a,
              s.TextAlpha())
        << "the label fades with the text";
}

TEST(IntroTest, ThreeSlidesWithoutPicturesTakeThreeFadesEachAndADoubleClickCountsOnce) {
    Slideshow s(3, false);
    // Past the opening fade, so that the frames counted below belong to the change alone.
    s.t.Frames(40);
    ASSERT_TRUE(s.video->nextButton->Click());
    // The button still accepts this click, so Click is true. That it has no effect shows below:
    // the index is 1 and not 2, and the frames are those of a single change.
    ASSERT_TRUE(s.video->nextButton->Click());  // a double click
    const int frames = s.FramesUntilIdle();
    EXPECT_NEAR(frames, 90, 3) << "three fades of half a second";
    EXPECT_EQ(s.video->CurrentIndex(), 1);
    EXPECT_EQ(s.video->displayText->Text(), "Slide 1");
    EXPECT_TRUE(s.Shown(s.video->nextButton));
    s.video->nextButton->Click();
    s.FramesUntilIdle();
    EXPECT_EQ(s.video->CurrentIndex(), 2);
    EXPECT_FALSE(s.Shown(s.video->nextButton)) << "the last slide gives way to skip";
    EXPECT_TRUE(s.Shown(s.video->skipButton));
}

TEST(IntroTest, WithPicturesAChangeFadesTextOutThenPictureOutThenPictureInThenTextIn) {
    Slideshow s(2, true);
    s.t.Frames(40);
    s.video->nextButton->Click();
    std::vector<std::string> order;
    float text = s.TextAlpha(), image = s.ImageAlpha();
    for (int i = 0; i < 200 && s.video->IsTransitioning(); ++i) {
        s.t.Frames(1);
        // A step is noted only when it differs from the last one noted, so a fade of many frames
        // leaves one entry. Two fades running at once would alternate and leave more than the four
        // expected.
        const auto note = [&order](const char* what) {
            if (order.empty() || order.back() != what) order.push_back(what);
        };
        if (s.TextAlpha() < text) note("text out");
        if (s.ImageAlpha() < image) note("picture out");
        if (s.ImageAlpha() > image) note("picture in");
        if (s.TextAlpha() > text) note("text in");
        // Kept for the next round, as each frame is compared with the one just before it.
        text = s.TextAlpha();
        image = s.ImageAlpha();
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"text out", "picture out", "picture in", "text in"}));
    EXPECT_EQ(s.video->imageComponent->GetPicture().name, "slide1.svg");
}

TEST(IntroTest, TheEndingFadesOutMutesAndLoadsTheGame) {
    Slideshow s(1, true);
    s.t.Frames(40);
    ASSERT_TRUE(s.video->skipButton->Click());
    EXPECT_TRUE(s.video->IsTransitioning());
    // The checks fall after 58, 68 and 74 frames: at 58 there is still sound and no scene asked
    // for, by 68 the sound is muted, and by 74 the loading screen is up and the game is pending.
    for (int i = 0; i < 58; ++i) s.t.Frames(1);
    EXPECT_FALSE(s.video->audioSource->Mute());
    EXPECT_FALSE(s.t.engine.loader().HasPending());
    s.t.Frames(10);
    EXPECT_TRUE(s.video->audioSource->Mute());
    s.t.Frames(6);
    EXPECT_TRUE(s.video->loadingScreen->ActiveSelf());
    EXPECT_EQ(s.t.engine.loader().TakePending(), "Game");
    EXPECT_TRUE(s.video->IsTransitioning()) << "the scene is left: no more clicks";
}

TEST(IntroTest, ATapWhileTheFirstSlideFadesInFinishesTheFadeAndMovesOn) {
    // Every moment of the opening fade, with and without pictures: the change must still end.
    for (const bool pictures : {false, true}) {
        // All of these fall within the opening fade's 30 frames, from before its first frame to
        // just before its end.
        for (const int early : {0, 1, 5, 15, 29}) {
            Slideshow s(3, pictures);
            s.t.Frames(early);
            ASSERT_TRUE(s.video->nextButton->Click());
            // Finishing the opening fade and changing the slide must both fit in the limit; a
            // result of 600 means the change never ended.
            const int frames = s.FramesUntilIdle();
            EXPECT_LT(frames, 600) << "frozen after a tap at frame " << early;
            EXPECT_EQ(s.video->CurrentIndex(), 1) << "tap at frame " << early;
            EXPECT_GE(s.TextAlpha(), 1.0f);
            if (pictures) {
                EXPECT_GE(s.ImageAlpha(), 1.0f);
            }
        }
    }
}

TEST(IntroTest, SkipStoryAndTheBackKeyLeaveFromAnySlide) {
    // From the first slide mid-fade, and in the middle of a change to the second.
    for (const bool backKey : {false, true}) {
        for (const bool midChange : {false, true}) {
            Slideshow s(3, true);
            s.t.Frames(5);
            EXPECT_TRUE(s.Shown(s.video->skipStoryButton)) << "on every slide";
            if (midChange) {
                // With the 5 frames above this makes 45, past the opening fade; 20 frames after
                // the click, the change is still in its first fade.
                s.t.Frames(40);
                s.video->nextButton->Click();
                s.t.Frames(20);
            }
            if (backKey) {
                // The press is made before the frame that is to see it, and ended only after that
                // frame.
                s.t.engine.services().keyboard.Press(Key::Escape);
                s.t.Frames(1);
                s.t.engine.services().keyboard.EndFrame();
            } else {
                ASSERT_TRUE(s.video->skipStoryButton->Click());
            }
            // More than the 74 frames by which the ending test expects the game to be pending.
            s.t.Frames(90);
            EXPECT_TRUE(s.video->audioSource->Mute());
            EXPECT_TRUE(s.video->loadingScreen->ActiveSelf());
            EXPECT_EQ(s.t.engine.loader().TakePending(), "Game");
            // TakePending has just removed the one request, so anything still pending would be a
            // second load.
            EXPECT_FALSE(s.t.engine.loader().HasPending()) << "the game is loaded once";
        }
    }
}

}  // namespace
}  // namespace hope
