#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "content/Content.h"
#include "frontend/sdl/FontLocator.h"
#include "frontend/sdl/Letterbox.h"
#include "frontend/sdl/OffscreenCapture.h"
#include "frontend/sdl/ReadyAhead.h"
#include "frontend/sdl/SceneRenderer.h"
#include "frontend/sdl/SdlSession.h"
#include "platform/AudioOutput.h"
#include "platform/Engine.h"
#include "platform/MemorySaveStore.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ScriptRunner.h"
#include "scenes/SceneRegistry.h"

namespace hope {
namespace {

// A phone's screen, small enough to draw quickly, large enough that the pictures are
// rasterized at a size of their own.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return false;
    const std::size_t row = static_cast<std::size_t>(a->w) * 4;
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + y * b->pitch, row) != 0) {
            return false;
        }
    }
    return true;
}

// The real game on the main menu, as a player who is about to press New game sees it.
struct ReadyAheadTest : ::testing::Test {
    static void SetUpTestSuite() {
        ContentErrors errors;
        content = std::make_unique<Content>(Content::Load(HOPE_SOURCE_CONTENT_DIR, errors));
        ASSERT_TRUE(errors.Empty()) << errors.Joined();
    }
    static void TearDownTestSuite() { content.reset(); }

    static inline std::unique_ptr<Content> content;
    SdlSession session{SdlSession::Mode::Offscreen};
    FontFiles fonts;
    MemorySaveStore store;
    // The seed the plan's game is built with: the same first person, so every picture of
    // the first frame is one the plan knew of.
    Engine engine{store, 1};

    void SetUp() override {
        ASSERT_TRUE(session.Ok()) << session.Error();
        std::string error;
        ASSERT_TRUE(FontLocator::Find(fonts, error)) << error;
        engine.log().SetEcho(false);
        engine.device().SetHeadless(true);
        engine.language().Load(content->texts);
        RegisterScenes(engine.loader(), *content);
        ASSERT_TRUE(engine.LoadScene("MainMenu"));
        for (int i = 0; i < 30; ++i) engine.Frame(ScriptRunner::kFrameTime);
    }

    std::unique_ptr<OffscreenCapture> Capture() {
        auto capture = std::make_unique<OffscreenCapture>(fonts, HOPE_SOURCE_CONTENT_DIR,
                                                          engine.log(), "", kWidth, kHeight);
        EXPECT_TRUE(capture->Ok()) << capture->Error();
        return capture;
    }
};

TEST_F(ReadyAheadTest, ANewGameOpensOnPicturesMadeWhileTheMenuWasShown) {
    auto ahead = Capture();
    const Letterbox box(kWidth, kHeight);
    ReadyAhead pictures;
    ahead->Render(engine.CurrentScene());
    // A busy frame makes nothing: the menu's own drawing comes first.
    EXPECT_FALSE(pictures.Step(engine, ahead->Renderer(), box, false));
    const std::size_t menuSvgs = ahead->Renderer().SvgsDrawn();
    int steps = 0;
    while (pictures.Step(engine, ahead->Renderer(), box, true) && steps < 500) ++steps;
    EXPECT_GT(steps, 10) << "a new game's first frame has many pictures, made one a step";
    const std::size_t madeAhead = ahead->Renderer().SvgsDrawn() - menuSvgs;
    EXPECT_GT(madeAhead, 10u);
    EXPECT_FALSE(ahead->Renderer().HasPlanned());
    // The first day's music is decoded on the menu too, not as the game starts.
    ASSERT_FALSE(engine.recordedAudio().Prepared().empty());

    // New game: the first frame finds its pictures made.
    ASSERT_TRUE(engine.LoadScene("Game"));
    engine.Frame(ScriptRunner::kFrameTime);
    for (const auto layer : {AudioOutput::Layer::Music, AudioOutput::Layer::Ambience}) {
        const std::string& looping = engine.recordedAudio().Looping(layer).clip;
        const auto& prepared = engine.recordedAudio().Prepared();
        EXPECT_NE(std::find(prepared.begin(), prepared.end(), looping), prepared.end())
            << looping << " was made ready on the menu";
    }
    const std::size_t before = ahead->Renderer().SvgsDrawn();
    ahead->Render(engine.CurrentScene());
    EXPECT_EQ(ahead->Renderer().SvgsDrawn() - before, 0u)
        << "every picture of the first frame was made on the menu";

    // The same frame drawn by a window that made nothing ahead: the same pixels.
    auto atNeed = Capture();
    atNeed->Render(engine.CurrentScene());
    EXPECT_GT(atNeed->Renderer().SvgsDrawn(), 10u);
    EXPECT_TRUE(SamePixels(ahead->Surface(), atNeed->Surface()))
        << "pictures made ahead look as those made when needed";
}

TEST_F(ReadyAheadTest, AConversationOpensOnItsSlipMadeWhileTheCardWasRead) {
    ASSERT_TRUE(engine.LoadScene("Game"));
    engine.Frame(ScriptRunner::kFrameTime);
    auto ahead = Capture();
    const Letterbox box(kWidth, kHeight);
    ahead->Render(engine.CurrentScene());
    SceneObject* panel = engine.CurrentScene()->Find(ReadyAhead::kHiddenPanel);
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->ActiveInHierarchy()) << "no conversation on the first day's card";

    ReadyAhead ready;
    const std::size_t cardSvgs = ahead->Renderer().SvgsDrawn();
    int steps = 0;
    while (ready.Step(engine, ahead->Renderer(), box, true) && steps < 100) ++steps;
    EXPECT_GT(ahead->Renderer().SvgsDrawn(), cardSvgs) << "the slip is made on the card";
    EXPECT_FALSE(panel->ActiveInHierarchy()) << "and not shown for it";

    // An episode begins: the slip over the dimmed card needs nothing drawn anew.
    panel->SetActive(true);
    engine.Frame(ScriptRunner::kFrameTime);
    const std::size_t before = ahead->Renderer().SvgsDrawn();
    ahead->Render(engine.CurrentScene());
    EXPECT_EQ(ahead->Renderer().SvgsDrawn(), before);
    auto atNeed = Capture();
    atNeed->Render(engine.CurrentScene());
    EXPECT_TRUE(SamePixels(ahead->Surface(), atNeed->Surface()));
}

TEST_F(ReadyAheadTest, APlanForAnotherSizeIsNotMadeAtThisOne) {
    auto capture = Capture();
    capture->Render(engine.CurrentScene());
    ReadyAhead pictures;
    // Planned for a window twice the size, then the window is drawn at its own again.
    const Letterbox larger(kWidth * 2, kHeight * 2);
    ASSERT_TRUE(pictures.Step(engine, capture->Renderer(), larger, true));
    ASSERT_TRUE(capture->Renderer().HasPlanned());
    const std::size_t before = capture->Renderer().SvgsDrawn();
    EXPECT_FALSE(capture->Renderer().PrepareNext());
    EXPECT_EQ(capture->Renderer().SvgsDrawn(), before) << "pictures the frames would let go";
    // Asked again at the window's size, it plans for that one.
    const Letterbox box(kWidth, kHeight);
    EXPECT_TRUE(pictures.Step(engine, capture->Renderer(), box, true));
    EXPECT_TRUE(capture->Renderer().HasPlanned());
}

}  // namespace
}  // namespace hope
