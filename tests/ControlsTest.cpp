/*
 * Checks how the slider, the button and the label respond when their state changes, each test in a
 * TestScene of its own. The slider and button tests attach a listener that records into a local
 * variable, change the control or what surrounds it, and compare what was heard with what was
 * expected. The label test switches the language instead and reads the text back. The listeners
 * capture those locals by reference, so they must not be called once their test is over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/PushButton.h"
#include "platform/TextLabel.h"
#include "platform/ValueSlider.h"
#include "support/TestScene.h"

namespace hope {
namespace {

TEST(ValueSliderTest, ClampsAndNotifiesOnlyOnChange) {
    test::TestScene t;
    auto& slider = t.Object("S").AddComponent<ValueSlider>(0.0f, 10.0f, 0.0f, true);
    std::vector<float> heard;
    slider.AddListener([&](float v) { heard.push_back(v); });

    // The listener hears 4.0, not 4.4: rounding comes before the comparison with the old value,
    // which is why the next call with 4.0 counts as no change.
    slider.SetValue(4.4f);   // whole numbers round
    slider.SetValue(4.0f);   // same value: silent
    slider.SetValue(25.0f);  // clamped to the maximum
    slider.SetValue(-3.0f);  // clamped to the minimum
    EXPECT_EQ(heard, (std::vector<float>{4.0f, 10.0f, 0.0f}));
}

TEST(ValueSliderTest, NarrowingTheRangeClampsTheValueAndNotifies) {
    test::TestScene t;
    auto& slider = t.Object("S").AddComponent<ValueSlider>(0.0f, 10.0f, 8.0f, true);
    std::vector<float> heard;
    slider.AddListener([&](float v) { heard.push_back(v); });
    slider.SetMaxValue(5.0f);
    EXPECT_EQ(slider.Value(), 5.0f);
    slider.SetMaxValue(20.0f);  // widening leaves the value alone
    EXPECT_EQ(heard, std::vector<float>{5.0f});
}

TEST(ValueSliderTest, AListenerMaySetTheValueAgain) {
    // As the worker sliders do: a listener steps the value down until a rule holds.
    test::TestScene t;
    auto& slider = t.Object("S").AddComponent<ValueSlider>(0.0f, 10.0f, 0.0f, true);
    std::vector<float> heard;
    slider.AddListener([&](float v) {
        heard.push_back(v);
        // Calls SetValue from inside its own notification: 9 leads to 8, 7 and 6, where the
        // condition fails and the nesting unwinds. The final 6 holds only if the value is stored
        // before listeners run, since an outer call that stored it afterwards would put 9 back.
        if (v > 6.0f) slider.SetValue(v - 1.0f);
    });
    slider.SetValue(9.0f);
    EXPECT_EQ(slider.Value(), 6.0f);
    EXPECT_EQ(heard, (std::vector<float>{9.0f, 8.0f, 7.0f, 6.0f}));
}

TEST(PushButtonTest, ClicksOnlyWhileInteractableAndActiveInTheHierarchy) {
    test::TestScene t;
    SceneObject& panel = t.Object("Panel");
    auto& button = t.Object("Button", &panel).AddComponent<PushButton>();
    int clicks = 0;
    button.AddListener([&] { ++clicks; });

    struct Case {
        bool interactable, buttonActive, panelActive, fires;
    };
    // One case with all three conditions met, then one for each condition missing on its own, so a
    // failing case points at the condition that was ignored.
    for (const Case c : {Case{true, true, true, true}, Case{false, true, true, false},
                         Case{true, false, true, false}, Case{true, true, false, false}}) {
        button.SetInteractable(c.interactable);
        button.owner().SetActive(c.buttonActive);
        panel.SetActive(c.panelActive);
        const int before = clicks;
        EXPECT_EQ(button.Click(), c.fires);
        EXPECT_EQ(clicks - before, c.fires ? 1 : 0);
    }
}

TEST(PushButtonTest, ARestingButtonAnswersFromItsRestAfterEachTimeItComesIntoView) {
    test::TestScene t;
    SceneObject& panel = t.Object("Panel");
    auto& button = t.Object("Button", &panel).AddComponent<PushButton>();
    // The steps below add up their frames: 0, 17, then 1 more makes 18, the first count at which
    // the rest of 0.3 is over.
    button.SetRestAfterShown(0.3);
    int clicks = 0;
    button.AddListener([&] { ++clicks; });
    t.scene->Start();

    // Each step: frames run first, then a tap.
    struct Step {
        const char* what;
        int frames;
        bool hideAndShow;
        bool answers;
    };
    const Step steps[] = {
        {"as the scene starts", 0, false, false},
        {"a frame short of its rest", 17, false, false},
        {"at its rest", 1, false, true},
        {"long after", 120, false, true},
        {"shown again", 0, true, false},
        {"shown again, rested", 18, false, true},
        {"hidden while rested, shown again", 0, true, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        t.Frames(step.frames);
        if (step.hideAndShow) {
            // Hides the parent rather than the button, so the rest has to begin again when an
            // ancestor brings the button back into view.
            panel.SetActive(false);
            panel.SetActive(true);
        }
        EXPECT_TRUE(button.Interactable()) << "it looks as always";
        // The window's clock moves while it rests, though nothing else runs.
        EXPECT_EQ(t.scene->IsAnimating(), !step.answers);
        const int before = clicks;
        EXPECT_EQ(button.Click(), step.answers);
        EXPECT_EQ(clicks - before, step.answers ? 1 : 0);
    }
}

TEST(TextLabelTest, ALocalizedLabelFollowsTheLanguage) {
    test::TestScene t;
    LocalizationTable table;
    table.entries["loading"] = {"Yükleniyor…", "Loading…"};
    t.engine.language().Load(table);
    auto& label = t.Object("L").AddComponent<TextLabel>();
    label.SetLocalizationKey("loading");
    // The language changes after the key is set, so the label has to refresh itself.
    t.engine.language().SetLanguage("Turkish");
    EXPECT_EQ(label.Text(), "Yükleniyor…");
    t.engine.language().SetLanguage("English");
    EXPECT_EQ(label.Text(), "Loading…");
    label.SetText("Ready");  // a plain text replaces the key
    t.engine.language().SetLanguage("Turkish");
    EXPECT_EQ(label.Text(), "Ready");
}

}  // namespace
}  // namespace hope
