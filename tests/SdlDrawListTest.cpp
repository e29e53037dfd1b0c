#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "content/Content.h"
#include "frontend/sdl/FontLocator.h"
#include "frontend/sdl/Letterbox.h"
#include "frontend/sdl/SceneRenderer.h"
#include "frontend/sdl/SdlSession.h"
#include "platform/Engine.h"
#include "platform/Keyboard.h"
#include "platform/MemorySaveStore.h"
#include "platform/PushButton.h"
#include "platform/Scene.h"
#include "platform/ScriptRunner.h"
#include "scenes/SceneRegistry.h"
#include "support/FreshDir.h"
#include "support/MainDeckOnly.h"
#include "support/OffscreenDrawing.h"
#include "support/ShippedContent.h"

namespace hope {
namespace {

// A software renderer on a surface of its own, as a window without a GPU draws.
struct Output {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Output(int w, int h, Uint32 format = SDL_PIXELFORMAT_RGBA32) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~Output() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    bool SameAs(const Output& o) const {
        return std::memcmp(surface->pixels, o.surface->pixels,
                           static_cast<std::size_t>(surface->pitch) * surface->h) == 0;
    }
};

// A game played frame by frame, drawn three times: whole every frame by the renderer, with
// what held still composed and copied, and so with the pictures at their own size drawn in
// bands of the output. Every frame is the same pixels, through panels opening, the hope
// explanation closing, a card chosen, an episode's words being revealed and rain falling
// under the panels.
TEST(SdlDrawListTest, ComposedFramesAreThePixelsOfFramesDrawnWhole) {
    test::OffscreenDrawing drawing;
    ASSERT_TRUE(drawing.Ready()) << drawing.error;
    const FontFiles& fonts = drawing.fonts;
    // The seed's first cards, whose weather and marks the frames below are timed to, come
    // from cards.yaml's deck whatever the card files add.
    const std::filesystem::path dir = test::FreshDir("drawlist");
    test::LinkTheShippedContentWithOnlyTheMainDeck(HOPE_SOURCE_CONTENT_DIR, dir / "content");
    ContentErrors errors;
    Content content = Content::Load(dir / "content", errors);
    ASSERT_TRUE(errors.Empty()) << errors.Joined();
    // The only weather is the test's own rain: the first card's, which the deck's order
    // decides, could fill the sky with snow and leave nothing on the screen holding still.
    for (auto* group : {&content.deck.base, &content.deck.rich, &content.deck.childLabour,
                        &content.deck.extraWork}) {
        for (CardContent& card : *group) card.tag.clear();
    }

    MemorySaveStore store;
    Engine engine(store, 21);
    engine.log().SetEcho(false);
    engine.language().Load(content.texts);
    engine.language().SetLanguage("Turkish");
    RegisterScenes(engine.loader(), content);
    engine.LoadScene("Game");

    // A window shape that letterboxes, so the clipping is part of it.
    constexpr int kW = 320;
    constexpr int kH = 540;
    Output whole(kW, kH);
    Output composed(kW, kH);
    Output banded(kW, kH);
    ASSERT_NE(whole.renderer, nullptr) << SDL_GetError();
    ASSERT_NE(composed.renderer, nullptr) << SDL_GetError();
    ASSERT_NE(banded.renderer, nullptr) << SDL_GetError();
    SceneRenderer plain(whole.renderer, fonts, content.dir, engine.log());
    SceneRenderer layered(composed.renderer, fonts, content.dir, engine.log());
    layered.SetOutputFormat(SDL_PIXELFORMAT_RGBA32, true);
    SceneRenderer inBands(banded.renderer, fonts, content.dir, engine.log());
    inBands.SetOutputFormat(SDL_PIXELFORMAT_RGBA32, true);
    inBands.SetOutputSurface(banded.surface);
    const Letterbox box(kW, kH);

    auto click = [&](const char* name) {
        SceneObject* o = engine.CurrentScene()->FindActive(name);
        auto* button = o != nullptr ? o->GetComponent<PushButton>() : nullptr;
        if (button != nullptr && button->Clickable()) button->Click();
    };
    // Rain over the settlement and under every panel, as a card's weather brings it.
    auto rain = [&] {
        Scene& scene = *engine.CurrentScene();
        const SceneObject* effect = scene.Find("Effects[1]");
        SceneObject* weather = scene.Find("Weather");
        ASSERT_NE(effect, nullptr);
        ASSERT_NE(weather, nullptr);
        scene.Instantiate(*effect, {540, -30}, 0.0f, weather).SetActive(true);
    };
    std::size_t reusedFrames = 0;
    std::size_t bandedFrames = 0;
    std::size_t keptFrames = 0;
    std::size_t rainyFramesReused = 0;
    // The first card's mood may fade the whole sky in over its first two seconds, and a
    // frame whose every colour moves has nothing to copy: the play starts after it.
    constexpr int kSettled = 130;
    constexpr int kRain = 160;
    for (int frame = 0; frame < kSettled + kRain + 120; ++frame) {
        const int t = frame - kSettled;
        if (t == kRain) rain();
        if (t == 15) click("ExplanationClose[6]");
        if (t == 45) click("Buttons[0]");
        if (t == 70) click("Buttons[0]");
        if (t == 90) click("Option1");
        if (t == 120) engine.keyboard().Press(Key::W);
        engine.Frame(ScriptRunner::kFrameTime);
        plain.Render(engine.CurrentScene(), box);
        layered.Render(engine.CurrentScene(), box);
        inBands.Render(engine.CurrentScene(), box);
        SDL_RenderFlush(whole.renderer);
        SDL_RenderFlush(composed.renderer);
        SDL_RenderFlush(banded.renderer);
        ASSERT_TRUE(composed.SameAs(whole)) << "frame " << frame;
        ASSERT_TRUE(banded.SameAs(whole)) << "frame " << frame << ", drawn in bands";
        if (inBands.OperationsInBands() > 0) ++bandedFrames;
        if (inBands.OperationsKept() > 0) ++keptFrames;
        EXPECT_EQ(plain.ReusedOperations(), 0u);
        if (t >= 0 && t < kRain && layered.ReusedOperations() > 20) ++reusedFrames;
        // Once the episode has brought the night back, which fades the whole sky.
        if (t > kRain + 60 && layered.ReusedOperations() > 0) ++rainyFramesReused;
    }
    EXPECT_GT(reusedFrames, 80u) << "most frames copy what held still";
    EXPECT_GT(rainyFramesReused, 40u) << "the sky and the land under the rain are copied";
    EXPECT_GT(bandedFrames, 2u) << "frames drawn whole, at least, are drawn in bands";
    EXPECT_GT(keptFrames, 40u) << "under the rain, what lies on the card is kept and copied";

    // A window's surface has a format of its own: drawn in bands on it, the first frames of
    // a game are its pixels too.
    for (const Uint32 format : {Uint32{SDL_PIXELFORMAT_RGB888}, Uint32{SDL_PIXELFORMAT_ARGB8888}}) {
        Output windowWhole(kW, kH, format);
        Output windowBanded(kW, kH, format);
        SceneRenderer wholeOnWindow(windowWhole.renderer, fonts, content.dir, engine.log());
        SceneRenderer bandsOnWindow(windowBanded.renderer, fonts, content.dir, engine.log());
        bandsOnWindow.SetOutputFormat(format, true);
        bandsOnWindow.SetOutputSurface(windowBanded.surface);
        engine.LoadScene("Game");
        std::size_t banded = 0;
        for (int frame = 0; frame < 3; ++frame) {
            engine.Frame(ScriptRunner::kFrameTime);
            wholeOnWindow.Render(engine.CurrentScene(), box);
            bandsOnWindow.Render(engine.CurrentScene(), box);
            SDL_RenderFlush(windowWhole.renderer);
            SDL_RenderFlush(windowBanded.renderer);
            ASSERT_TRUE(windowBanded.SameAs(windowWhole))
                << SDL_GetPixelFormatName(format) << ", frame " << frame;
            banded += bandsOnWindow.OperationsInBands();
        }
        EXPECT_GT(banded, 0u) << SDL_GetPixelFormatName(format);
    }
    std::filesystem::remove_all(dir);
}

// Every effect a card can bring, falling for two seconds over the settlement, blended in one
// pass over the rows and drawn particle by particle by the renderer: the same pixels, on each
// window format and on a letterboxed window, where flakes are cut by the picture's edge.
// A new game's first frame, rain falling under the explanation of hope and the card: drawn
// once, as a screenshot or a start draws it, it keeps nothing of itself for frames that
// may never come; held still over two frames, what lies on the card and the dialog is
// kept, then copied while the rain falls under it, the pixels of frames drawn whole.
TEST(SdlDrawListTest, AFrameSeenOnceKeepsNothingAndWhatHoldsStillIsKeptTheSame) {
    test::OffscreenDrawing drawing;
    ASSERT_TRUE(drawing.Ready()) << drawing.error;
    const FontFiles& fonts = drawing.fonts;
    const Content& content = test::ShippedContent();
    test::SceneEngine game(content, 21);
    Engine& engine = game.engine;
    engine.LoadScene("Game");
    for (int i = 0; i < 40; ++i) engine.Frame(ScriptRunner::kFrameTime);
    Scene& scene = *engine.CurrentScene();
    const SceneObject* rain = scene.Find("Effects[1]");
    SceneObject* weather = scene.Find("Weather");
    ASSERT_NE(rain, nullptr);
    ASSERT_NE(weather, nullptr);
    scene.Instantiate(*rain, {540, -30}, 0.0f, weather).SetActive(true);
    for (int i = 0; i < 60; ++i) engine.Frame(ScriptRunner::kFrameTime);

    constexpr int kW = 540;
    constexpr int kH = 960;
    Output whole(kW, kH);
    Output kept(kW, kH);
    SceneRenderer plain(whole.renderer, fonts, content.dir, engine.log());
    SceneRenderer keeping(kept.renderer, fonts, content.dir, engine.log());
    keeping.SetOutputFormat(SDL_PIXELFORMAT_RGBA32, true);
    keeping.SetOutputSurface(kept.surface);
    const Letterbox box(kW, kH);
    std::size_t keptFrames = 0;
    for (int frame = 0; frame < 30; ++frame) {
        if (frame > 0) engine.Frame(ScriptRunner::kFrameTime);
        plain.Render(engine.CurrentScene(), box);
        keeping.Render(engine.CurrentScene(), box);
        SDL_RenderFlush(whole.renderer);
        SDL_RenderFlush(kept.renderer);
        ASSERT_TRUE(kept.SameAs(whole)) << "frame " << frame;
        if (frame == 0) {
            EXPECT_EQ(keeping.KeptBytes(), 0u) << "a frame seen once";
        }
        if (keeping.OperationsKept() > 0) ++keptFrames;
    }
    EXPECT_GT(keeping.KeptBytes(), 0u) << "what lies on the card, held still";
    EXPECT_GT(keptFrames, 20u) << "copied while the rain falls under it";
}

TEST(SdlDrawListTest, WeatherBlendedInOnePassIsThePixelsOfParticlesDrawnOneByOne) {
    test::OffscreenDrawing drawing;
    ASSERT_TRUE(drawing.Ready()) << drawing.error;
    const FontFiles& fonts = drawing.fonts;
    const Content& content = test::ShippedContent();
    test::SceneEngine game(content, 5);
    Engine& engine = game.engine;

    struct Case {
        int w, h;
        Uint32 format;
    };
    for (const Case& c :
         {Case{270, 480, SDL_PIXELFORMAT_RGB888}, Case{300, 480, SDL_PIXELFORMAT_ARGB8888},
          Case{270, 520, SDL_PIXELFORMAT_RGBA32}}) {
        engine.LoadScene("Game");
        Scene& scene = *engine.CurrentScene();
        SceneObject* weather = scene.Find("Weather");
        ASSERT_NE(weather, nullptr);
        for (int i = 0; i < 8; ++i) {
            const SceneObject* effect = scene.Find("Effects[" + std::to_string(i) + "]");
            ASSERT_NE(effect, nullptr) << i;
            scene.Instantiate(*effect, {140.0f * i, 200.0f + 150.0f * i}, 0.0f, weather)
                .SetActive(true);
        }
        Output whole(c.w, c.h, c.format);
        Output blended(c.w, c.h, c.format);
        SceneRenderer oneByOne(whole.renderer, fonts, content.dir, engine.log());
        SceneRenderer onePass(blended.renderer, fonts, content.dir, engine.log());
        onePass.SetOutputFormat(c.format, true);
        onePass.SetOutputSurface(blended.surface);
        const Letterbox box(c.w, c.h);
        std::size_t sprites = 0;
        for (int frame = 0; frame < 120; ++frame) {
            engine.Frame(ScriptRunner::kFrameTime);
            oneByOne.Render(engine.CurrentScene(), box);
            onePass.Render(engine.CurrentScene(), box);
            SDL_RenderFlush(whole.renderer);
            SDL_RenderFlush(blended.renderer);
            ASSERT_TRUE(blended.SameAs(whole)) << SDL_GetPixelFormatName(c.format) << " " << c.w
                                               << "x" << c.h << ", frame " << frame;
            sprites += onePass.SpritesBlended();
        }
        EXPECT_GT(sprites, 10000u) << "the weather is blended, not handed to the renderer";
    }
}

}  // namespace
}  // namespace hope
