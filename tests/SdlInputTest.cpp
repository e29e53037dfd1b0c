/*
 * Builds small scenes of buttons, sliders and images, sends them pointer events, and checks which
 * component answers. Each test lays out its objects, starts the scene and only then presses, moves
 * or releases at scene coordinates. Button listeners tally clicks by name, so a test can tell
 * which button answered as well as whether one did. Scripted taps take another path: a static call
 * aims at a named object and gives a reason when it cannot be reached.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "frontend/sdl/PointerInput.h"
#include "platform/ImageView.h"
#include "platform/PushButton.h"
#include "platform/ValueSlider.h"
#include "support/TestScene.h"

namespace hope {
namespace {

// Buttons that count their clicks, in logical coordinates.
struct SdlInputTest : ::testing::Test {
    test::TestScene t;
    PointerInput pointer;
    // Keyed by button name. Reading a missing name with [] yields 0 and adds an entry.
    std::map<std::string, int> clicks;

    // The rect is relative to the parent when one is given. The listener copies the name, since it
    // runs long after this call returns.
    PushButton& Button(const std::string& name, Rect rect, SceneObject* parent = nullptr) {
        SceneObject& o = t.Object(name, parent);
        o.SetRect(rect);
        auto& button = o.AddComponent<PushButton>();
        button.AddListener([this, name] { ++clicks[name]; });
        return button;
    }
    // No Move comes between the two, so a release elsewhere must be judged by its own position.
    void Tap(Vec2 down, Vec2 up) {
        pointer.Press(*t.scene, down);
        pointer.Release(*t.scene, up);
    }
};

TEST_F(SdlInputTest, TapClicksTheTopmostClickableButtonUnderIt) {
    Button("Bottom", {100, 100, 400, 200});
    Button("Top", {300, 100, 400, 200});  // drawn after Bottom, over its right half
    Button("Locked", {100, 500, 400, 200}).SetInteractable(false);
    SceneObject& hidden = t.Object("Hidden");
    hidden.SetActive(false);
    Button("InHidden", {100, 800, 400, 200}, &hidden);
    SceneObject& small = t.Object("Small");
    small.SetRect({100, 1100, 400, 400});
    // Scaling is about the centre: the 400 by 400 square at (100, 1100) shrinks to x 200 to 400
    // and y 1200 to 1400. So (300, 1300) hits it and (120, 1120), inside the unscaled square,
    // misses.
    small.SetScale(0.5f);
    Button("Shrunk", {0, 0, 400, 400}, &small);
    SceneObject& faded = t.Object("Faded");
    faded.SetAlpha(0.0f);
    Button("InFaded", {600, 500, 400, 200}, &faded);
    t.scene->Start();

    struct Case {
        const char* what;
        Vec2 down;
        Vec2 up;
        std::map<std::string, int> expected;
    };
    const std::vector<Case> cases = {
        {"tap on the uncovered part", {150, 200}, {160, 210}, {{"Bottom", 1}}},
        {"tap where both lie", {400, 200}, {400, 200}, {{"Top", 1}}},
        {"released elsewhere", {150, 200}, {900, 1500}, {}},
        {"released on another button", {150, 200}, {650, 200}, {}},
        {"not interactable", {300, 600}, {300, 600}, {}},
        {"inactive in the hierarchy", {300, 900}, {300, 900}, {}},
        {"faded out entirely", {800, 600}, {800, 600}, {}},
        {"inside the shrunk button", {300, 1300}, {300, 1300}, {{"Shrunk", 1}}},
        {"where the shrunk button was before", {120, 1120}, {120, 1120}, {}},
    };
    for (const Case& c : cases) {
        clicks.clear();
        Tap(c.down, c.up);
        std::map<std::string, int> got;
        for (const auto& [name, count] : clicks) {
            if (count != 0) got[name] = count;
        }
        EXPECT_EQ(got, c.expected) << c.what;
        // One pointer serves all the cases, so even a release that clicks nothing must let go of
        // the press.
        EXPECT_FALSE(pointer.Holding()) << c.what;
    }
}

TEST_F(SdlInputTest, AScriptsTapPressesAsAFingerWouldAndNamesWhatCoversIt) {
    Button("Option", {100, 100, 400, 200});
    Button("Beside", {600, 100, 400, 200});
    // A modal panel's dimmer over the option, drawn after it.
    t.Object("Dimmer").SetRect({0, 0, 560, 1920});
    // It spans x 0 to 560, over Option's centre at (300, 200) but short of Beside, which starts at
    // 600.
    t.scene->Find("Dimmer")->AddComponent<ImageView>(Picture{}, Colour{0, 0, 0, 0.5f});
    SceneObject& faded = t.Object("Faded");
    faded.SetAlpha(0.0f);
    Button("InFaded", {100, 500, 400, 200}, &faded);
    SceneObject& icon = t.Object("WithIcon");
    icon.SetRect({600, 500, 400, 200});
    icon.AddComponent<PushButton>().AddListener([this] { ++clicks["WithIcon"]; });
    // Placed within its parent, the icon lies over the button's centre at (800, 600). A button's
    // own child does not count as covering it.
    t.Object("Icon", &icon).SetRect({100, 50, 200, 100});
    t.scene->Find("Icon")->AddComponent<ImageView>(Picture{});
    t.scene->Start();
    struct Case {
        const char* name;
        bool clicked;
        const char* why;
    };
    const Case cases[] = {
        {"Option", false, "\"Option\" is covered by \"Dimmer\" at its centre"},
        {"Beside", true, ""},
        {"InFaded", false, "\"InFaded\" is not drawn, so a finger cannot find it"},
        {"WithIcon", true, ""},
        {"Dimmer", false, "\"Dimmer\" is not clickable"},
    };
    for (const Case& c : cases) {
        clicks.clear();
        // Fresh for each case, so an empty reason cannot be hidden by text from the case before.
        std::string why;
        EXPECT_EQ(PointerInput::Tap(*t.scene, *t.scene->Find(c.name), why), c.clicked) << c.name;
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(clicks[c.name], c.clicked ? 1 : 0) << c.name;
    }
}

TEST_F(SdlInputTest, APressBegunOnARestingButtonIsNoTapHoweverLongItIsHeld) {
    PushButton& button = Button("New", {100, 100, 400, 200});
    button.SetRestAfterShown(0.3);
    t.scene->Start();
    pointer.Press(*t.scene, {200, 200});
    EXPECT_FALSE(button.Pressed()) << "it takes the press as a picture does";
    // These frames outlast the rest of 0.3, yet the release still clicks nothing: what counts is
    // the button's state when the press began.
    t.Frames(30);
    pointer.Release(*t.scene, {200, 200});
    EXPECT_EQ(clicks["New"], 0);
    Tap({200, 200}, {200, 200});
    EXPECT_EQ(clicks["New"], 1) << "a tap begun once it rested";

    // A script's tap reaches a resting button, which answers nothing; a covered one is
    // still an error.
    SceneObject& panel = t.Object("Panel");
    PushButton& shown = Button("Shown", {100, 500, 400, 200}, &panel);
    shown.SetRestAfterShown(0.3);
    PushButton& under = Button("Under", {600, 500, 400, 200}, &panel);
    under.SetRestAfterShown(0.3);
    t.Object("Cover").SetRect({600, 500, 400, 200});
    t.scene->Find("Cover")->AddComponent<ImageView>(Picture{});
    // Hiding and showing the panel starts the rest of both buttons anew, and no frame runs before
    // the taps below.
    panel.SetActive(false);
    panel.SetActive(true);
    std::string why;
    // True means the tap reached the button, not that it clicked.
    EXPECT_TRUE(PointerInput::Tap(*t.scene, shown.owner(), why)) << why;
    EXPECT_EQ(clicks["Shown"], 0);
    EXPECT_FALSE(PointerInput::Tap(*t.scene, under.owner(), why));
    EXPECT_EQ(why, "\"Under\" is covered by \"Cover\" at its centre");
}

TEST_F(SdlInputTest, HeldButtonShowsPressedWhileThePointerIsOverIt) {
    PushButton& button = Button("Go", {100, 100, 400, 200});
    t.scene->Start();
    pointer.Press(*t.scene, {200, 200});
    EXPECT_TRUE(button.Pressed());
    // Sliding off clears the pressed look but keeps the hold, so coming back and releasing inside
    // still gives one click.
    pointer.Move(*t.scene, {900, 900});
    EXPECT_FALSE(button.Pressed()) << "slid off";
    pointer.Move(*t.scene, {300, 150});
    EXPECT_TRUE(button.Pressed()) << "slid back";
    pointer.Release(*t.scene, {300, 150});
    EXPECT_FALSE(button.Pressed());
    EXPECT_EQ(clicks["Go"], 1);
}

TEST_F(SdlInputTest, ButtonDestroyedWhileHeldIsNotClicked) {
    PushButton& button = Button("Go", {100, 100, 400, 200});
    t.scene->Start();
    pointer.Press(*t.scene, {200, 200});
    t.scene->Destroy(button.owner());
    t.Frames(1);
    // Takes the same place as the destroyed button, so a release matched by position alone would
    // click it.
    Button("Successor", {100, 100, 400, 200});
    t.Frames(1);
    pointer.Release(*t.scene, {200, 200});
    EXPECT_EQ(clicks["Go"], 0);
    EXPECT_EQ(clicks["Successor"], 0) << "it was not pressed";
}

TEST_F(SdlInputTest, DragSetsAWholeNumberSliderFromThePointersX) {
    SceneObject& o = t.Object("Workers");
    o.SetRect({100, 100, 800, 100});
    auto& slider = o.AddComponent<ValueSlider>(0.0f, 10.0f, 0.0f, true);
    std::vector<float> heard;
    slider.AddListener([&heard](float v) { heard.push_back(v); });
    SceneObject& d = t.Object("Display");
    d.SetRect({100, 400, 800, 100});
    auto& display = d.AddComponent<ValueSlider>(0.0f, 10.0f, 5.0f, true);
    display.SetInteractable(false);
    t.scene->Start();

    // The track runs from x 100 to 900 for values 0 to 10: 0.32 of the way is 3.2, rounded to 3,
    // and 0.68 is 6.8, rounded to 7. Past the right end the value stays at 10.
    pointer.Press(*t.scene, {100 + 800 * 0.32f, 150});
    EXPECT_EQ(slider.Value(), 3.0f);
    pointer.Move(*t.scene, {100 + 800 * 0.68f, 900});  // off the slider vertically: still held
    EXPECT_EQ(slider.Value(), 7.0f);
    pointer.Move(*t.scene, {2000, 150});
    EXPECT_EQ(slider.Value(), 10.0f);
    pointer.Release(*t.scene, {2000, 150});
    pointer.Move(*t.scene, {100, 150});
    EXPECT_EQ(slider.Value(), 10.0f) << "released";
    // One call for each change; the release and the move after it add none.
    EXPECT_EQ(heard, (std::vector<float>{3.0f, 7.0f, 10.0f}));

    // The left end would mean 0 on a slider that answers, so an unchanged 5 shows the press was
    // ignored.
    pointer.Press(*t.scene, {100, 450});
    pointer.Release(*t.scene, {100, 450});
    EXPECT_EQ(display.Value(), 5.0f) << "a display bar does not move";
}

}  // namespace
}  // namespace hope
