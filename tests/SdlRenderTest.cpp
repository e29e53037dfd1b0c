/*
 * Builds small scenes, draws them into memory and reads pixels back to check what the SDL frontend
 * shows, then checks the window mapping, the placement maths and the font lookup by their own
 * results. The fixture finds the fonts, writes a few flat pictures into a new folder and keeps one
 * capture; a test adds objects to the fixture's scene, starts it, renders, and probes single
 * pixels or the box of ink. Probes read what the last render left, so a change to the scene shows
 * after another render. Tests that need another window size, or a bare text cache, make their own
 * surface and software renderer, and destroy whatever draws with the renderer before the renderer
 * itself.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "frontend/sdl/FontLocator.h"
#include "frontend/sdl/Letterbox.h"
#include "frontend/sdl/OffscreenCapture.h"
#include "frontend/sdl/Placement.h"
#include "frontend/sdl/SceneRenderer.h"
#include "frontend/sdl/SdlSession.h"
#include "frontend/sdl/TextCache.h"
#include "platform/ImageView.h"
#include "platform/ParticleEffect.h"
#include "platform/PushButton.h"
#include "platform/SpriteView.h"
#include "platform/TextLabel.h"
#include "platform/ValueSlider.h"
#include "support/FreshDir.h"
#include "support/OffscreenDrawing.h"
#include "support/TestScene.h"

namespace hope {
namespace {

namespace fs = std::filesystem;

// The six Turkish letter pairs outside plain ASCII, capital and small. The font test at the end
// looks up the same twelve by code point.
constexpr const char* kTurkish = "İıŞşĞğÇçÖöÜü";

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    // A plain sum from 0 to 765, not a perceived brightness: it serves to tell lighter from
    // darker, and ink from the black background.
    int Brightness() const { return r + g + b; }
};

// Rounding in blending and filtering moves a channel by a step or two.
bool Near(const Rgb& a, const Rgb& b) {
    constexpr int kTolerance = 4;
    // The channels are compared one by one, so a difference in one cannot be made up by another.
    // An expected 128 accepts 124 to 132.
    return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance &&
           std::abs(a.b - b.b) <= kTolerance;
}

// GoogleTest prints the arguments of a failed EXPECT_PRED2 with this operator, so a failure shows
// the colours rather than raw bytes. It has to stay in the namespace of Rgb to be found.
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// What a pixel of a drawn picture should be, and why.
struct Probe {
    // Added to the failure message, since the coordinates alone do not tell which rule was broken.
    const char* what;
    int x;
    int y;
    Rgb expected;
};

using test::FreshDir;

// A flat picture of one colour, w by h.
void WriteSvg(const fs::path& file, int w, int h, const std::string& fill) {
    // An output stream does not create folders. The first call from SetUp makes the art folder,
    // and the tests that write their own broken or layered pictures there rely on it.
    fs::create_directories(file.parent_path());
    // The stream is a temporary, so the file is closed and complete at the end of this statement,
    // before anything can read it.
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w
                        << "\" height=\"" << h << "\"><rect width=\"" << w << "\" height=\"" << h
                        << "\" fill=\"" << fill << "\"/></svg>\n";
}

// Draws scenes built by the tests at the logical size, one pixel per unit.
struct SdlRenderTest : ::testing::Test {
    // Members are destroyed in reverse order, so the capture goes before the fonts, the session
    // and the scene it was used with. Keep it last.
    test::TestScene t;
    fs::path content = FreshDir("render");
    SdlSession session{SdlSession::Mode::Offscreen};
    FontFiles fonts;
    std::unique_ptr<OffscreenCapture> capture;

    void SetUp() override {
        // A failed ASSERT in SetUp keeps the test body from running, so the tests may use the
        // capture without checking it for null.
        ASSERT_TRUE(session.Ok()) << session.Error();
        std::string error;
        ASSERT_TRUE(FontLocator::Find(fonts, error)) << error;
        WriteSvg(content / "art/white.svg", 10, 10, "#ffffff");
        WriteSvg(content / "art/wide.svg", 20, 10, "#ffffff");
        WriteSvg(content / "art/red.svg", 10, 10, "#ff0000");
        // Made after the fonts are found and the pictures written, because it is given both the
        // font files and the content folder.
        capture = std::make_unique<OffscreenCapture>(fonts, content, t.engine.log());
        ASSERT_TRUE(capture->Ok()) << capture->Error();
    }
    void TearDown() override { fs::remove_all(content); }

    void Render() { capture->Render(t.scene.get()); }

    Rgb At(int x, int y) const {
        const SDL_Surface* s = capture->Surface();
        // The pitch is the length of a row in bytes and may exceed four times the width, so rows
        // are stepped by it and only columns by 4. The first three bytes are read as red, green
        // and blue. Nothing checks the range: x and y must lie inside the picture.
        const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }

    // The box around every pixel brighter than the background inside the rectangle.
    SDL_Rect Ink(SDL_Rect area) const {
        // The box starts inside out, so the first bright pixel sets all four sides. With no ink at
        // all it stays so and the width comes out as minus the area's width, which fails the
        // tests' lower bounds instead of passing as a small box.
        int left = area.x + area.w;
        int right = area.x - 1;
        int top = area.y + area.h;
        int bottom = area.y - 1;
        for (int y = area.y; y < area.y + area.h; ++y) {
            for (int x = area.x; x < area.x + area.w; ++x) {
                // A sum of 60 is about 20 in each channel: the faintest edges of smoothed letters
                // are left out, so they cannot widen the box.
                if (At(x, y).Brightness() < 60) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        // Left and right are both inked columns, hence the plus one. Ink in columns 100 to 109
        // gives a width of 10, and x + w is the first column past it.
        return {left, top, right - left + 1, bottom - top + 1};
    }

    // The rectangle is relative to the parent where there is one: a child at 0, 0 of a parent at
    // 100, 400 is drawn from 100, 400.
    SceneObject& Object(const std::string& name, Rect rect, SceneObject* parent = nullptr) {
        SceneObject& o = t.Object(name, parent);
        o.SetRect(rect);
        return o;
    }
    ImageView& Flat(const std::string& name, Rect rect, Colour colour,
                    SceneObject* parent = nullptr) {
        // An empty Picture makes the view a plain rectangle of its colour, so the test depends on
        // no file.
        return Object(name, rect, parent).AddComponent<ImageView>(Picture{}, colour);
    }
    TextLabel& Label(const std::string& name, Rect rect, const std::string& text, float size,
                     TextAlign align = TextAlign::Center) {
        auto& label = Object(name, rect).AddComponent<TextLabel>(text, size);
        label.SetAlign(align);
        return label;
    }
    std::size_t WarningsAbout(const std::string& what) {
        // Counts captured lines that are warnings and name the given text; ordinary messages with
        // the same text do not count. The cast turns the signed count into the unsigned type the
        // tests compare with.
        return static_cast<std::size_t>(
            std::count_if(t.engine.log().Captured().begin(), t.engine.log().Captured().end(),
                          [&](const Log::Line& l) {
                              return l.warning && l.text.find(what) != std::string::npos;
                          }));
    }
};

// One scene holds a case for each effect, spaced apart so that none covers another's probe, and a
// single render serves them all.
TEST_F(SdlRenderTest, PlacesTintsFadesAndTurnsWhatItDraws) {
    const Colour blue{0, 0, 1, 1};
    Flat("Red", {100, 100, 200, 200}, Colour::Red());
    Object("Tinted", {400, 100, 200, 200})
        .AddComponent<ImageView>(Picture{"art/white.svg"}, Colour::Green());
    // A 20 by 10 picture kept in proportion in a 200 square becomes 200 by 100, from row 150 to
    // 250. The probe at row 200 meets it and the one at row 120 finds background.
    Object("Wide", {700, 100, 200, 200})
        .AddComponent<ImageView>(Picture{"art/wide.svg"}, blue)
        .SetPreserveAspect(true);
    SceneObject& faded = Object("Faded", {100, 400, 200, 200});
    // The alpha is set on the parent, which draws nothing itself. White at half strength over
    // black gives about 128, so the probe shows that the child takes it over.
    faded.SetAlpha(0.5f);
    Flat("FadedChild", {0, 0, 200, 200}, Colour::White(), &faded);
    SceneObject& hidden = Object("Hidden", {400, 400, 200, 200});
    // Only the parent is switched off; the child stays active itself, so a black probe means that
    // hiding reaches down the tree.
    hidden.SetActive(false);
    Flat("HiddenChild", {0, 0, 200, 200}, Colour::Red(), &hidden);
    // The bar turns about its centre, 540, 750. From 400 by 100 it becomes 100 by 400, covering
    // columns 490 to 590 and rows 550 to 950: 540, 600 is now inside and 700, 750 no longer is.
    Flat("Turned", {340, 700, 400, 100}, Colour::Red()).owner().SetRotation(90.0f);
    SceneObject& shrunk = Object("Shrunk", {100, 1000, 400, 400});
    // Scaling is about the centre, 300, 1200, so the 400 square shrinks to 200 to 400 across and
    // 1100 to 1300 down. The point 150, 1050 lay inside it at full size and must now be black.
    shrunk.SetScale(0.5f);
    Flat("ShrunkChild", {0, 0, 400, 400}, Colour::Green(), &shrunk);
    Object("Sprite", {700, 1000, 200, 200})
        .AddComponent<SpriteView>(Picture{"art/white.svg"}, Colour::Red());
    t.scene->Start();
    Render();

    const Probe probes[] = {
        {"a plain image in its colour", 200, 200, {255, 0, 0}},
        {"a picture tinted", 500, 200, {0, 255, 0}},
        {"a kept-aspect picture in the middle", 800, 200, {0, 0, 255}},
        {"above a kept-aspect picture", 800, 120, {0, 0, 0}},
        {"a child of a faded parent", 200, 500, {128, 128, 128}},
        {"a child of a hidden parent", 500, 500, {0, 0, 0}},
        {"a turned bar where it now reaches", 540, 600, {255, 0, 0}},
        {"a turned bar where it reached before", 700, 750, {0, 0, 0}},
        {"a shrunk parent's child in the middle", 300, 1200, {0, 255, 0}},
        {"a shrunk parent's child's old corner", 150, 1050, {0, 0, 0}},
        {"a sprite", 800, 1100, {255, 0, 0}},
    };
    for (const Probe& p : probes) {
        // The colours are compared through Near instead of for equality, and a failed probe does
        // not stop the ones after it.
        EXPECT_PRED2(Near, At(p.x, p.y), p.expected) << p.what;
    }
}

// The window is 390 by 844, so the screen is drawn at 390 / 1080, about 0.361, and is 693 rows
// tall with some 75 rows left above and below. Those bands must be filled from what covers the
// screen's edge, while laid-out things keep their places.
TEST_F(SdlRenderTest, OnATallScreenTheBackdropFillsTheBandsAndTheInterfaceStays) {
    // A sky blue at its top and green at its bottom, covering the screen.
    std::ofstream(content / "art/sky.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1080\" height=\"1920\">"
           "<rect width=\"1080\" height=\"1920\" fill=\"#0000ff\"/>"
           "<rect y=\"960\" width=\"1080\" height=\"960\" fill=\"#00ff00\"/></svg>\n";
    Object("Sky", {0, 0, 1080, 1920}).AddComponent<SpriteView>(Picture{"art/sky.svg"});
    // A frame with clear corners is not carried into the bands.
    std::ofstream(content / "art/frame.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
           "<rect x=\"10\" width=\"80\" height=\"100\" fill=\"#ffffff\"/></svg>\n";
    // The frame spans the full width and touches the top, but its picture is clear in the outer
    // tenth on each side, 108 units. Window column 2 is about unit 5, so the sky must show through
    // there.
    Object("Frame", {0, 0, 1080, 300}).AddComponent<ImageView>(Picture{"art/frame.svg"});
    // This one ends exactly at 1920 and is solid from side to side, so it is carried into the
    // lower band.
    Flat("Quay", {0, 1800, 1080, 120}, Colour::Red());
    // Rows 1700 to 1800 land on window rows 689 to 725 and columns 400 to 680 on 144 to 245, so
    // the probe at 195, 700 is inside and the one at 60, 700 falls on the sky's green half.
    Flat("Button", {400, 1700, 280, 100}, Colour::White());
    t.scene->Start();

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 390, 844, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        // Kept in its own block so that the scene renderer is gone before SDL_DestroyRenderer;
        // what it made with the renderer must not outlive it.
        SceneRenderer scene(renderer, fonts, content, t.engine.log());
        scene.SetOutputFormat(SDL_PIXELFORMAT_RGBA32, true);
        scene.Render(t.scene.get(), Letterbox(390, 844));
        // SDL may hold drawing commands back in a batch. Flushing writes them to the surface,
        // which is read directly below.
        SDL_RenderFlush(renderer);
    }
    const auto at = [surface](int x, int y) {
        const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        return Rgb{p[0], p[1], p[2]};
    };
    // The logical screen spans rows 75 to 769.
    const Probe probes[] = {
        {"the sky's top carried up to the window's edge", 195, 2, {0, 0, 255}},
        {"the sky at the screen's top, under the frame's clear side", 2, 80, {0, 0, 255}},
        {"the frame on the screen", 195, 80, {255, 255, 255}},
        {"the frame not in the band", 195, 60, {0, 0, 255}},
        {"the quay carried down to the window's edge", 195, 841, {255, 0, 0}},
        {"the button where it was laid out", 195, 700, {255, 255, 255}},
        {"the sky beside the button", 60, 700, {0, 255, 0}},
    };
    for (const Probe& p : probes) {
        EXPECT_PRED2(Near, at(p.x, p.y), p.expected) << p.what;
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TEST_F(SdlRenderTest, MissingOrUnreadablePictureIsLeftOutWithOneWarning) {
    // Opening the stream creates the file, and nothing is written to it, so it exists with no
    // bytes. The next file breaks off in the middle of its opening tag.
    std::ofstream(content / "art/empty.svg").flush();
    std::ofstream(content / "art/torn.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" wid";
    const char* pictures[] = {"art/nothing.svg", "art/empty.svg", "art/torn.svg"};
    for (std::size_t i = 0; i < std::size(pictures); ++i) {
        // The objects start at 100, 400 and 700, so their middles, probed below, are at 200, 500
        // and 800.
        Object(std::string("Ghost") + pictures[i],
               {100.0f + 300.0f * static_cast<float>(i), 100, 200, 200})
            .AddComponent<ImageView>(Picture{pictures[i]});
    }
    t.scene->Start();
    Render();
    // The second render is what tests the count: a picture that failed once must not be reported
    // again on the next frame.
    Render();
    for (std::size_t i = 0; i < std::size(pictures); ++i) {
        // An Rgb without values is black, the background, so nothing may be drawn in place of the
        // picture.
        EXPECT_PRED2(Near, At(200 + 300 * static_cast<int>(i), 200), Rgb{}) << pictures[i];
        EXPECT_EQ(WarningsAbout(pictures[i]), 1u) << pictures[i];
    }
}

// Pictures that cannot be drawn: an empty file, and one whose size reads well but whose
// drawing does not. Each is left out with one warning; nothing else suffers.
TEST_F(SdlRenderTest, BrokenPicturesAreLeftOutWithOneWarningEach) {
    std::ofstream(content / "art/empty.svg").close();
    std::ofstream(content / "art/torn.svg") << "<svg width=\"10\" height=\"10\"";
    Object("Empty", {100, 100, 200, 200}).AddComponent<ImageView>(Picture{"art/empty.svg"});
    Object("Torn", {400, 100, 200, 200}).AddComponent<ImageView>(Picture{"art/torn.svg"});
    // A good picture in the same scene, to show that the broken ones neither stop the frame nor
    // spoil what is drawn after them.
    Object("Fine", {700, 100, 200, 200}).AddComponent<ImageView>(Picture{"art/red.svg"});
    t.scene->Start();
    Render();
    Render();
    EXPECT_PRED2(Near, At(200, 200), Rgb{});
    EXPECT_PRED2(Near, At(500, 200), Rgb{});
    // The extra parentheses are needed: the preprocessor would otherwise split the macro's
    // arguments at the commas inside the braces.
    EXPECT_PRED2(Near, At(800, 200), (Rgb{255, 0, 0}));
    EXPECT_EQ(WarningsAbout("art/empty.svg"), 1u);
    EXPECT_EQ(WarningsAbout("art/torn.svg"), 1u);
}

TEST_F(SdlRenderTest, ButtonsShowPressedAndDimmed) {
    // The image and the button sit on the same object, and it is this image that the button's
    // state changes. White is used because any darkening shows on it.
    auto button = [&](const std::string& name, float x) -> PushButton& {
        SceneObject& o = Object(name, {x, 100, 200, 200});
        o.AddComponent<ImageView>(Picture{}, Colour::White());
        return o.AddComponent<PushButton>();
    };
    button("Normal", 100);
    button("Pressed", 400).SetPressed(true);
    PushButton& dimmed = button("Dimmed", 700);
    dimmed.SetInteractable(false);
    // The label has no button of its own, so it can dim only through the object it hangs under.
    Flat("DimmedLabel", {50, 50, 100, 100}, Colour::White(), &dimmed.owner());
    PushButton& pictured = button("Pictured", 100);
    // The helper places every button at row 100, where this one would cover the first. It is moved
    // down before anything is drawn.
    pictured.owner().SetRect({100, 400, 200, 200});
    pictured.SetPressedPicture(Picture{"art/red.svg"});
    pictured.SetPressed(true);
    t.scene->Start();
    Render();

    const Rgb normal = At(200, 200);
    EXPECT_PRED2(Near, normal, (Rgb{255, 255, 255}));
    // Only the order is fixed, normal over pressed over dimmed, so the exact shades can change
    // without breaking the test.
    EXPECT_LT(At(500, 200).Brightness(), normal.Brightness()) << "pressed";
    EXPECT_LT(At(750, 150).Brightness(), At(500, 200).Brightness()) << "dimmed";
    EXPECT_PRED2(Near, At(800, 200), At(750, 150)) << "a dimmed button's label dims with it";
    // Taken together the two bounds rule out the white image: a darkened white has equal channels
    // and cannot have red above 150 and green below 100.
    EXPECT_GT(At(200, 500).r, 150);
    EXPECT_LT(At(200, 500).g, 100) << "the pressed picture replaces the picture while held";
}

TEST_F(SdlRenderTest, SliderShowsItsValue) {
    // The bar runs from 140 to 940, so a value of 0.25 fills it up to 340. The probe at 220 lies
    // in the fill and the one at 620 well past it.
    Object("Bar", {140, 300, 800, 40})
        .AddComponent<ValueSlider>(0.0f, 1.0f, 0.25f)
        .SetInteractable(false);
    // At 0.75 the handle is centred on 140 + 600 = 740, halfway down the object at row 550.
    Object("Drag", {140, 500, 800, 100}).AddComponent<ValueSlider>(0.0f, 1.0f, 0.75f);
    t.scene->Start();
    Render();

    const Rgb filled = At(140 + 80, 320);
    const Rgb track = At(140 + 480, 320);
    EXPECT_GT(track.Brightness(), 0) << "the track shows past the value";
    EXPECT_GT(filled.Brightness(), track.Brightness() + 100) << "the fill shows up to the value";
    const Rgb handle = At(140 + 600, 550);
    EXPECT_GT(handle.Brightness(), filled.Brightness()) << "a draggable slider's handle";
    // Column 440 is within the filled part and row 510 is inside the object, ten units below its
    // top. Black here means that the drawn bar does not take the object's full height.
    EXPECT_PRED2(Near, At(140 + 300, 510), Rgb{}) << "the bar is thinner than the touch area";
}

TEST_F(SdlRenderTest, ParticlesAreDrawnAroundTheEffectsCentre) {
    ParticleSettings settings;
    settings.burst = 30;
    settings.rate = 0.0f;
    // With no speed and no further emission the thirty dots stay at the centre, 500, 500. Start
    // and end values are equal, so the result does not depend on how old a dot is.
    settings.speed = 0.0f;
    settings.startSize = 80.0f;
    settings.endSize = 80.0f;
    settings.startColour = Colour::Green();
    settings.endColour = Colour::Green();
    Object("Sparks", {400, 400, 200, 200}).AddComponent<ParticleEffect>(settings);
    t.scene->Start();
    // The effect gets one frame of running before it is drawn; the other scenes are still and are
    // drawn straight after Start.
    t.Frames(1);
    Render();
    EXPECT_GT(At(500, 500).g, 150);
    // A dot of size 80 reaches 40 from the centre, to row 540, so row 620 must stay black.
    EXPECT_PRED2(Near, At(500, 620), Rgb{}) << "a dot is no larger than its size";
}

TEST_F(SdlRenderTest, TurkishTextIsDrawnInsideItsLabel) {
    Label("Letters", {100, 100, 880, 200}, kTurkish, 72);
    t.scene->Start();
    Render();
    // The searched area is larger than the label, which ends at column 980 and row 300, so text
    // that spilled out would be found.
    const SDL_Rect ink = Ink({0, 0, 1080, 400});
    EXPECT_GE(ink.x, 100);
    EXPECT_LE(ink.x + ink.w, 980);
    EXPECT_GT(ink.w, 300) << "every letter drawn";
    EXPECT_GT(ink.h, 50);
    // Vertically centred; the dot of İ and the cedillas reach a little above and below.
    EXPECT_NEAR(ink.y + ink.h / 2, 200, 12);
}

TEST_F(SdlRenderTest, TextWrapsAtTheLabelsWidthAndAligns) {
    const std::string sentence = "Umut Koloni her sabah buzun ortasında yeniden uyanır";
    struct Case {
        TextAlign align;
        bool wrap;
        const char* text;
        int inkLeftMin, inkLeftMax, inkRightMin, inkRightMax;
    };
    // The label covers columns 100 to 700. Left text must begin within ten columns of its left
    // side, right text must end within ten of its right side, and centred text must lie on both
    // sides of column 400.
    const Case cases[] = {
        {TextAlign::Left, true, "Buz", 100, 110, 100, 400},
        {TextAlign::Right, true, "Buz", 400, 700, 690, 700},
        {TextAlign::Center, true, "Buz", 300, 400, 400, 500},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so the word of the previous one is not drawn and counted as
        // ink.
        t.scene = std::make_unique<Scene>("Text", t.engine.services());
        Label("Word", {100, 100, 600, 300}, c.text, 48, c.align).SetWrap(c.wrap);
        t.scene->Start();
        Render();
        const SDL_Rect ink = Ink({0, 0, 1080, 500});
        EXPECT_GE(ink.x, c.inkLeftMin) << static_cast<int>(c.align);
        EXPECT_LE(ink.x, c.inkLeftMax) << static_cast<int>(c.align);
        EXPECT_GE(ink.x + ink.w - 1, c.inkRightMin) << static_cast<int>(c.align);
        EXPECT_LE(ink.x + ink.w - 1, c.inkRightMax) << static_cast<int>(c.align);
    }

    // The same sentence on one line, set smaller until it fits the label, then wrapped to
    // the label: taller.
    int heights[2] = {};
    for (const bool wrap : {false, true}) {
        t.scene = std::make_unique<Scene>("Text", t.engine.services());
        Label("Sentence", {100, 100, 600, 400}, sentence, 48).SetWrap(wrap);
        t.scene->Start();
        Render();
        const SDL_Rect ink = Ink({0, 0, 1080, 600});
        // The flag doubles as the index: false stores the single line's height at 0, true the
        // wrapped text's at 1.
        heights[wrap] = ink.h;
        EXPECT_GE(ink.x, 100);
        EXPECT_LE(ink.x + ink.w, 700) << "no text runs out of its label";
        if (!wrap) {
            // The label is 600 wide, so the shrunk line must fill more than four fifths of it.
            // This catches text that is made far smaller than it has to be.
            EXPECT_GT(ink.w, 480) << "shrunk to the label's width, not much below";
        }
    }
    EXPECT_GT(heights[1], heights[0] * 2) << "three lines or more";
}

TEST_F(SdlRenderTest, ALargerTextSettingGrowsTextsAsFarAsTheirFramesHoldThem) {
    const std::string sentence = "Umut Koloni her sabah buzun ortasında yeniden uyanır";
    // The ink of a word in a roomy frame and of a wrapped sentence in a frame it fills at its
    // own size, at the normal size and at the largest.
    struct Drawn {
        SDL_Rect word;
        SDL_Rect sentence;
    };
    const auto draw = [&](float scale) {
        t.scene = std::make_unique<Scene>("Text", t.engine.services());
        // Set before the labels are added and the scene started, so both texts are drawn at this
        // setting from the first frame.
        t.scene->SetTextScale(scale);
        Label("Word", {100, 100, 880, 300}, "Buz", 48);
        Label("Sentence", {100, 900, 600, 180}, sentence, 48);
        t.scene->Start();
        Render();
        // The two areas do not meet: the word's label ends at row 400 and the sentence's begins at
        // 900, so neither ink box can pick up the other text.
        return Drawn{Ink({0, 0, 1080, 500}), Ink({0, 800, 1080, 400})};
    };
    const Drawn normal = draw(1.0f);
    const Drawn largest = draw(1.4f);
    // Ink heights are whole pixels, so the growth is not exactly 1.4; anything from 1.28 to 1.52
    // passes.
    EXPECT_NEAR(static_cast<float>(largest.word.h) / static_cast<float>(normal.word.h), 1.4f, 0.12f)
        << "a word with room grows by the setting";
    EXPECT_GE(largest.sentence.y, 900 - 8) << "a full frame keeps its text inside";
    EXPECT_LE(largest.sentence.y + largest.sentence.h, 1080 + 8);
    EXPECT_LE(largest.sentence.x + largest.sentence.w, 700);
    // Two pixels are allowed for rounding. The larger setting may fail to enlarge a sentence that
    // already fills its frame, but must not shrink it.
    EXPECT_GE(largest.sentence.h, normal.sentence.h - 2) << "never drawn below its own size";
}

TEST_F(SdlRenderTest, AnUnchangedFrameRendersNoText) {
    TextLabel& label = Label("Title", {100, 100, 880, 200}, "Hope Colony", 64);
    SceneObject& button = Object("Go", {100, 400, 400, 120});
    auto& push = button.AddComponent<PushButton>();
    t.Object("GoText", &button).AddComponent<TextLabel>("Başla", 48);
    t.scene->Start();
    SceneRenderer& renderer = capture->Renderer();

    Render();
    const std::size_t first = renderer.TextsRasterized();
    // One for the title and one for the button's text. Later counts are compared with this one, as
    // the counter keeps adding up from frame to frame.
    EXPECT_EQ(first, 2u);
    Render();
    EXPECT_EQ(renderer.TextsRasterized(), first);
    push.SetPressed(true);
    Render();
    EXPECT_EQ(renderer.TextsRasterized(), first) << "a pressed look is a tint, not a new text";
    label.SetText("Umut Kolonisi");
    Render();
    // One more, not two: the title's new text is rendered and the button's is reused.
    EXPECT_EQ(renderer.TextsRasterized(), first + 1);
}

// A window made larger holds the pictures of its new size only, as one opened at that size
// does: the old sizes are let go of rather than kept beside them.
TEST_F(SdlRenderTest, AResizedWindowHoldsOnlyThePicturesOfItsNewSize) {
    Object("Sky", {0, 0, 1080, 1920}).AddComponent<SpriteView>(Picture{"art/white.svg"});
    Object("Card", {100, 300, 880, 1000}).AddComponent<ImageView>(Picture{"art/wide.svg"});
    t.scene->Start();
    // Draws the same scene with a new renderer at each of the given widths in turn and returns the
    // picture bytes held at the end, so a run through several sizes can be compared with one
    // opened at the last size.
    auto pictureBytes = [&](std::initializer_list<int> widths) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        std::size_t bytes = 0;
        {
            SceneRenderer scene(renderer, fonts, content, t.engine.log());
            for (int w : widths) {
                // Multiplying first keeps the integer division exact: 270 gives 4320 / 9 = 480 and
                // 540 gives 960, both 9:16. Written as 16 / 9 first, the factor would be 1.
                const Letterbox box(w, w * 16 / 9);
                for (int frame = 0; frame < 3; ++frame) scene.Render(t.scene.get(), box);
            }
            // Read while the scene renderer still exists; its pictures go with it at the end of
            // the block.
            bytes = scene.PictureBytes();
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        return bytes;
    };
    const std::size_t small = pictureBytes({270});
    const std::size_t large = pictureBytes({540});
    EXPECT_GT(large, small);
    EXPECT_EQ(pictureBytes({270, 540}), large);
    // Going down and back up must also end at the same total, so neither the smaller pictures nor
    // a second set of the large ones stays behind.
    EXPECT_EQ(pictureBytes({540, 270, 540}), large);
}

TEST_F(SdlRenderTest, TextCacheForgetsTheLeastRecentlyUsed) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        // Holds two texts. The block ends the cache before the renderer its textures belong to is
        // destroyed.
        TextCache cache(renderer, fonts, 2);
        auto key = [](const char* text) {
            return TextKey{text, 20, 0xffffff, 0, false, TextAlign::Center};
        };
        const TextCache::Rendered& a = cache.Get(key("a"));
        EXPECT_NE(a.texture, nullptr);
        EXPECT_GT(a.width, 0);
        cache.Get(key("b"));
        cache.Get(key("a"));  // now b is the least recent
        // A third text in a cache of two pushes out b, because the Get just above made a the more
        // recent one.
        cache.Get(key("c"));
        EXPECT_EQ(cache.Rasterized(), 3u);
        EXPECT_EQ(cache.Size(), 2u);
        cache.Get(key("a"));
        EXPECT_EQ(cache.Rasterized(), 3u) << "a was kept";
        // Rendering b again makes four, and pushes out c in turn, leaving a and b.
        cache.Get(key("b"));
        EXPECT_EQ(cache.Rasterized(), 4u) << "b was forgotten";
        TextKey bold = key("a");
        // One field differs and the letters are the same, so a hit here would show regular text
        // where bold was asked for.
        bold.bold = true;
        cache.Get(bold);
        EXPECT_EQ(cache.Rasterized(), 5u) << "bold is another text";
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TEST(SdlFontTest, FoundFaceHasEveryTurkishLetter) {
    test::OffscreenDrawing drawing;
    ASSERT_TRUE(drawing.Ready()) << drawing.error;
    // A reference into the drawing, which therefore has to live until the test ends.
    const FontFiles& fonts = drawing.fonts;
    for (const fs::path& file : {fonts.regular, fonts.bold}) {
        TTF_Font* font = TTF_OpenFont(file.c_str(), 24);
        ASSERT_NE(font, nullptr) << file;
        // Code points are given as numbers, so the check does not depend on how this source is
        // encoded. Both faces are tested, since a letter missing from either would leave a gap in
        // the text.
        for (const Uint32 letter : {0x130u, 0x131u, 0x15Eu, 0x15Fu, 0x11Eu, 0x11Fu, 0xC7u, 0xE7u,
                                    0xD6u, 0xF6u, 0xDCu, 0xFCu}) {
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, letter)) << file << " U+" << std::hex << letter;
        }
        TTF_CloseFont(font);
    }
    // Two different files, so bold text comes from a face of its own. The next test also relies on
    // the two being different.
    EXPECT_NE(fonts.regular, fonts.bold);
}

// The font files found are kept for the next start, and used only while both are there.
TEST(SdlFontTest, KeptFontFilesAreUsedWhileTheyExist) {
    const fs::path cache = FreshDir("fontcache");
    const char* before = std::getenv("XDG_CACHE_HOME");
    // Copied into a string because setenv may invalidate what getenv returned. Afterwards the
    // pointer serves only to tell an unset variable from an empty one.
    const std::string saved = before != nullptr ? before : "";
    ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    const fs::path kept = cache / "hope-colony" / "fonts.txt";

    FontFiles found;
    std::string error;
    ASSERT_TRUE(FontLocator::Find(found, error)) << error;
    ASSERT_TRUE(fs::is_regular_file(kept)) << "the answer is kept";

    // Both kept files there: they are used as they are.
    std::ofstream(kept) << found.bold.string() << "\n" << found.bold.string() << "\n";
    FontFiles again;
    ASSERT_TRUE(FontLocator::Find(again, error)) << error;
    // The regular face was written as the bold file, an answer a real search does not give, so
    // getting it back proves that the kept file was read.
    EXPECT_EQ(again.regular, found.bold);

    // One of them gone: asked again, and kept again.
    std::ofstream(kept) << (cache / "gone.ttf").string() << "\n" << found.bold.string() << "\n";
    // The first line names a file that does not exist. One missing face is enough to discard both
    // lines, although the bold one is still good.
    ASSERT_TRUE(FontLocator::Find(again, error)) << error;
    EXPECT_EQ(again.regular, found.regular);
    EXPECT_EQ(again.bold, found.bold);
    std::string text;
    std::ifstream in(kept);
    std::getline(in, text);
    // The regular face is on the first line and the bold one on the second. Finding the real path
    // here shows that the stale entry was written over.
    EXPECT_EQ(text, found.regular.string());

    if (before != nullptr) {
        ::setenv("XDG_CACHE_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_CACHE_HOME");
    }
    fs::remove_all(cache);
}

TEST(SdlLetterboxTest, MapsWindowPointsToTheLogicalScreen) {
    struct Case {
        // Pixels are what the renderer draws on, window units are what the mouse reports; on a
        // high-DPI display the first are a multiple of the second.
        int pixelW, pixelH, windowW, windowH;
        Vec2 window;
        Vec2 logical;
    };
    const Case cases[] = {
        {1080, 1920, 1080, 1920, {540, 960}, {540, 960}},
        {540, 960, 540, 960, {270, 480}, {540, 960}},
        {540, 960, 540, 960, {0, 0}, {0, 0}},
        // Too wide: bars left and right, the screen 1000/1920 of its size.
        {1000, 1000, 1000, 1000, {500, 500}, {540, 960}},
        {1000, 1000, 1000, 1000, {218.75f, 0}, {0, 0}},
        {1000, 1000, 1000, 1000, {781.25f, 1000}, {1080, 1920}},
        // Too tall: centred, the bands above and below outside the logical screen.
        {540, 1200, 540, 1200, {0, 120}, {0, 0}},
        {540, 1200, 540, 1200, {540, 1080}, {1080, 1920}},
        // High-DPI: twice the pixels of the window's points.
        {1080, 1920, 540, 960, {270, 480}, {540, 960}},
        {2000, 2000, 1000, 1000, {218.75f, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        const Letterbox box(c.pixelW, c.pixelH, c.windowW, c.windowH);
        const Vec2 got = box.WindowToLogical(c.window);
        EXPECT_NEAR(got.x, c.logical.x, 0.5f)
            << c.pixelW << "x" << c.pixelH << " at " << c.window.x;
        EXPECT_NEAR(got.y, c.logical.y, 0.5f)
            << c.pixelW << "x" << c.pixelH << " at " << c.window.y;
        // Back to pixels: where the renderer draws that logical point.
        const Vec2 pixel = box.ToPixels(got);
        // The logical point must land on the pixel under the original window point. In the last
        // case 218.75 points are 437.5 of 2000 pixels.
        EXPECT_NEAR(pixel.x, c.window.x * c.pixelW / c.windowW, 0.5f);
        EXPECT_NEAR(pixel.y, c.window.y * c.pixelH / c.windowH, 0.5f);
        // Touches come as fractions of the window, from 0 to 1, so the same point is divided by
        // the window's size: 218.75 of 1000 becomes 0.21875.
        const Vec2 touch = box.TouchToLogical({c.window.x / static_cast<float>(c.windowW),
                                               c.window.y / static_cast<float>(c.windowH)});
        EXPECT_NEAR(touch.x, c.logical.x, 0.5f);
        EXPECT_NEAR(touch.y, c.logical.y, 0.5f);
    }
}

TEST(SdlLetterboxTest, ATallPhoneShowsMoreAboveAndBelowAndKeepsTheScreenInItsSafeArea) {
    // 390 x 844 points (19.5:9) at three pixels a point: the screen is as wide as the
    // phone, 693 points tall, and about 209 logical units show above and below it.
    struct Case {
        const char* what;
        // Window points, going round from the top: the second case has 47 at the top and 34 at the
        // bottom, the third 40 on either side.
        SafeInsets safe;
        float screenLeft;  // window points where the logical screen's top left lands
        float screenTop;
        float screenWidth;
        // Logical units of safe area above and below the screen, for what is anchored there.
        float room;
    };
    // The screen is centred in what the insets leave. With the notch, 844 - 47 - 34 = 763 points
    // remain for a screen 693.33 tall, so 34.83 are free on either side and it starts at 47 +
    // 34.83 = 81.83. Insets of 500 and 400 exceed the 844 available and change nothing.
    const Case cases[] = {
        {"no insets", {}, 0.0f, 75.33f, 390.0f, 208.6f},
        {"a notch and a gesture bar", {47, 0, 34, 0}, 0.0f, 81.83f, 390.0f, 96.4f},
        {"rounded sides narrow it", {0, 40, 0, 40}, 40.0f, 146.44f, 310.0f, 510.2f},
        {"insets that leave nothing are ignored", {500, 0, 400, 0}, 0.0f, 75.33f, 390.0f, 208.6f},
    };
    for (const Case& c : cases) {
        const Letterbox box(1170, 2532, 390, 844, c.safe);
        // 1080 / 390 is about 2.77 units to a point at full width, and 1080 / 310 about 3.48 when
        // the sides are narrowed.
        const float unitsPerPoint = kLogicalWidth / c.screenWidth;
        const Vec2 corner = box.WindowToLogical({c.screenLeft, c.screenTop});
        EXPECT_NEAR(corner.x, 0.0f, 0.5f) << c.what;
        EXPECT_NEAR(corner.y, 0.0f, 0.5f) << c.what;
        const Vec2 middle = box.TouchToLogical({0.5f, 0.5f});
        EXPECT_NEAR(middle.x, 540.0f, 0.5f) << c.what;
        // Half of 844 points is 422. Without insets that is (422 - 75.33) * 2.77 = 960, the
        // screen's middle; with the notch the screen sits lower, and the same touch gives about
        // 942.
        EXPECT_NEAR(middle.y, (422.0f - c.screenTop) * unitsPerPoint, 0.5f) << c.what;
        // The visible rectangle: the screen's columns, the window's whole height.
        const Rect visible = box.Visible();
        EXPECT_NEAR(visible.x, 0.0f, 0.01f) << c.what;
        EXPECT_NEAR(visible.w, kLogicalWidth, 0.01f) << c.what;
        // Negative, because the logical screen begins at 0 and the band lies above it: without
        // insets about -208.6.
        EXPECT_NEAR(visible.y, -c.screenTop * unitsPerPoint, 0.5f) << c.what;
        EXPECT_NEAR(visible.h, 844.0f * unitsPerPoint, 0.5f) << c.what;
        const Vec2 top = box.ToPixels({0.0f, visible.y});
        const Vec2 bottom = box.ToPixels({kLogicalWidth, visible.y + visible.h});
        EXPECT_NEAR(top.x, box.VisibleViewport().x, 0.5f) << c.what;
        EXPECT_NEAR(top.y, 0.0f, 0.5f) << c.what;
        EXPECT_NEAR(bottom.x, box.VisibleViewport().x + box.VisibleViewport().w, 0.5f) << c.what;
        EXPECT_NEAR(bottom.y, 2532.0f, 0.5f) << c.what;
        // The room ends at the safe area while the visible rectangle runs to the window's edge.
        // With the notch about 227 units are visible above the screen, but just 96.4 of them may
        // hold anchored things.
        EXPECT_NEAR(box.RoomAbove(), c.room, 0.5f) << c.what;
        EXPECT_NEAR(box.RoomBelow(), c.room, 0.5f) << c.what;
    }
    // At 9:16 and wider nothing lies beyond the logical screen vertically.
    for (const Letterbox& box : {Letterbox(1080, 1920), Letterbox(1000, 1000)}) {
        // The square window has its bars at the sides, so vertically it behaves like the exact
        // 9:16 one.
        const Rect visible = box.Visible();
        EXPECT_NEAR(visible.y, 0.0f, 0.01f);
        EXPECT_NEAR(visible.h, kLogicalHeight, 0.01f);
        EXPECT_NEAR(box.VisibleViewport().y, box.Viewport().y, 0.01f);
        EXPECT_NEAR(box.VisibleViewport().h, box.Viewport().h, 0.01f);
        EXPECT_NEAR(box.RoomAbove() + box.RoomBelow(), 0.0f, 0.01f);
    }
}

TEST(SdlPlacementTest, ScaleAndRotationActAboutEachCentre) {
    const Rect parentRect{0, 0, 100, 100};
    struct Case {
        const char* what;
        float scale;
        float rotation;
        Vec2 point;
        Vec2 expected;
    };
    // Worked about the centre 50, 50 with y pointing down. A quarter turn takes the offset 50, 0
    // to 0, 50; halving and turning takes -50, -50 to -25, -25 and then to 25, 25, which is the
    // point 75, 75.
    const Case cases[] = {
        {"unchanged", 1.0f, 0.0f, {10, 20}, {10, 20}},
        {"doubled about the centre", 2.0f, 0.0f, {60, 50}, {70, 50}},
        {"a quarter turn clockwise", 1.0f, 90.0f, {100, 50}, {50, 100}},
        {"halved and turned", 0.5f, 180.0f, {0, 0}, {75, 75}},
    };
    for (const Case& c : cases) {
        const Placement p = Placement{}.Child(parentRect, c.scale, c.rotation);
        const Vec2 got = p.Apply(c.point);
        EXPECT_NEAR(got.x, c.expected.x, 1e-3f) << c.what;
        EXPECT_NEAR(got.y, c.expected.y, 1e-3f) << c.what;
    }
    // A child of a doubled parent: grows with it, and moves away from the parent's centre.
    const Placement parent = Placement{}.Child(parentRect, 2.0f, 0.0f);
    const Placement child = parent.Child({60, 40, 20, 20}, 1.5f, 0.0f);
    // The child's own centre is 70, 50. The parent's doubling moves it to 90, 50, and its own 1.5
    // then scales it about that point: 20 * 2 * 1.5 = 60 wide.
    const Rect bounds = child.Bounds({60, 40, 20, 20});
    EXPECT_FLOAT_EQ(child.Scale(), 3.0f);
    EXPECT_FLOAT_EQ(bounds.w, 60.0f);
    EXPECT_FLOAT_EQ(bounds.x + bounds.w * 0.5f, 90.0f);
    EXPECT_FLOAT_EQ(bounds.y + bounds.h * 0.5f, 50.0f);
}

}  // namespace
}  // namespace hope
