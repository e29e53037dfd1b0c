/*
 * Drives the how-to-play pages in a headless engine built on the shipped content, by taps, swipes
 * and the back key, and checks which page, labels and panels are on show. The fixture's Start must
 * come first, since it makes the engine through which the other helpers reach the scene; Open then
 * taps its way to the first page. Ways supplies the two routes, so that the same steps run from
 * the main menu and from the paused game. The last test needs no engine: it only looks for the
 * game's own constants in the pages' texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colony/EpisodeDays.h"
#include "content/Content.h"
#include "frontend/sdl/PointerInput.h"
#include "game/economy/BuildingPanel.h"
#include "game/economy/LawButtonsFunctions.h"
#include "game/economy/ShipYard.h"
#include "game/menus/Example.h"
#include "platform/Engine.h"
#include "platform/Keyboard.h"
#include "platform/MemorySaveStore.h"
#include "platform/PushButton.h"
#include "platform/TextLabel.h"
#include "scenes/GameScene.h"
#include "scenes/MainMenuScene.h"
#include "support/ShippedContent.h"

namespace hope {
namespace {

// Pages are numbered from 0 to 7. The counter's expected text spells out its 8 by hand, so the two
// have to change together.
constexpr int kPages = 8;

// The expected wording comes from the same texts the engine is loaded with, so a reworded page
// needs no change here. For page 3 the title's key is howto.3.title.
std::string Words(const std::string& key, bool turkish) {
    const auto& entry = test::ShippedContent().texts.entries.at(key);
    return turkish ? entry.turkish : entry.english;
}

std::string Page(int page) {
    return "HowToPage[" + std::to_string(page) + "]";
}

// How to play, reached as a player reaches it: from the main menu, or from the pause in
// the game, in the game's own content and words.
class HowToPlayTest : public ::testing::Test {
  protected:
    // Declared before the engine, so that it is destroyed after it: the engine is built on this
    // store.
    MemorySaveStore store;
    std::unique_ptr<Engine> engine;

    // The last tap serves twice: once the pages are closed, that tap alone must open them again.
    // In the game it is HowToPlayButton, because the pause panel is still open beneath.
    struct Way {
        const char* scene;
        std::vector<const char*> taps;  // from the scene's start to the first page
        const char* panel;
        const char* under;  // what stays open beneath once the pages close
    };
    static std::vector<Way> Ways() {
        return {{"MainMenu", {"AboutButton"}, "AçıklamaPanel", nullptr},
                // The first start explains hope first; then the gear, then the pause's button.
                {"Game",
                 {"ExplanationClose[6]", "MenuButton", "HowToPlayButton"},
                 "HowToPlayPanel",
                 "PausePanel"}};
    }

    // What outlives an engine is put back first: the static in Example, and the store, which would
    // otherwise carry its entries from one round of a test's loop to the next. The new engine then
    // gets its texts and its scene builders before it is asked for a scene by name.
    void Start(const std::string& scene, const std::string& language) {
        Example::DilSeçildi = 0;
        store.DeleteAll();
        // The player chose the language before: the menu keeps it.
        store.SetString("LocalizationSetting", language);
        store.SetInt("dilSeçildi", 1);
        engine = std::make_unique<Engine>(store, 7);
        engine->log().SetEcho(false);
        engine->log().SetCapture(true);
        engine->device().SetHeadless(true);
        engine->language().Load(test::ShippedContent().texts);
        engine->loader().Register(
            "MainMenu", [](Services& s) { return BuildMainMenuScene(test::ShippedContent(), s); });
        engine->loader().Register(
            "Game", [](Services& s) { return BuildGameScene(test::ShippedContent(), s); });
        ASSERT_TRUE(engine->LoadScene(scene));
        engine->Frame(1.0 / 60.0);
    }
    // The helpers below use the result as it comes, so a name given to them must exist in the
    // current scene.
    SceneObject* Find(const std::string& name) { return engine->CurrentScene()->Find(name); }
    bool Shown(const std::string& name) { return Find(name)->ActiveInHierarchy(); }
    std::string Text(const std::string& name) {
        return Find(name)->GetComponent<TextLabel>()->Text();
    }
    // A tap that the button refuses fails here under its own name. The frame that follows lets the
    // game act on the tap before anything is checked.
    void Tap(const std::string& name) {
        ASSERT_TRUE(Find(name)->GetComponent<PushButton>()->Click()) << name;
        engine->Frame(1.0 / 60.0);
    }
    void Open(const Way& way) {
        for (const char* tap : way.taps) Tap(tap);
    }
    // A thumb drawn sideways across the page from its middle, a frame a step, and let go.
    void SwipeBy(float dx) {
        PointerInput finger;
        Vec2 at = Find("HowToSlip")->WorldRect().Centre();
        const Vec2 from = at;
        finger.Press(*engine->CurrentScene(), at);
        // Each step is reckoned from the starting point and not from the step before, so rounding
        // doesn't add up and the tenth lands at the full dx: for -330 the finger goes to -33, -66
        // and so on to -330.
        for (int i = 1; i <= 10; ++i) {
            at = {from.x + dx * static_cast<float>(i) / 10.0f, from.y};
            finger.Move(*engine->CurrentScene(), at);
            engine->Frame(1.0 / 60.0);
        }
        finger.Release(*engine->CurrentScene(), at);
        // Half a second for the page to come to rest, so that callers see where the swipe ended
        // and not a page still moving.
        for (int i = 0; i < 30; ++i) engine->Frame(1.0 / 60.0);
    }
    // The page on show, or -1 when none or more than one is.
    int PageOnShow() {
        int shown = -1;
        for (int p = 0; p < kPages; ++p) {
            if (!Shown(Page(p))) continue;
            // A second page on show spoils the answer, so two overlapping pages fail a test
            // instead of passing as the first of them.
            if (shown >= 0) return -1;
            shown = p;
        }
        return shown;
    }
};

TEST_F(HowToPlayTest, EveryPageOpensFromBothMenusInBothLanguagesAndNextClosesOnTheLast) {
    for (const Way& way : Ways()) {
        for (const char* language : {"Turkish", "English"}) {
            SCOPED_TRACE(std::string(way.scene) + " in " + language);
            const bool turkish = std::string(language) == "Turkish";
            Start(way.scene, language);
            EXPECT_FALSE(Shown(way.panel));
            Open(way);
            ASSERT_TRUE(Shown(way.panel));
            EXPECT_FALSE(Find("HowToBack")->GetComponent<PushButton>()->Interactable())
                << "nowhere back to from the first page";
            for (int p = 0; p < kPages; ++p) {
                const std::string stem = "howto." + std::to_string(p);
                ASSERT_EQ(PageOnShow(), p);
                EXPECT_EQ(Text("HowToCount"), std::to_string(p + 1) + " / 8");
                EXPECT_EQ(Text("HowToTitle[" + std::to_string(p) + "]"),
                          Words(stem + ".title", turkish));
                EXPECT_EQ(Text("HowToText[" + std::to_string(p) + "]"),
                          Words(stem + ".text", turkish));
                // Pages 0 to 6 label the button as next. On page 7, p + 1 is 8 and no longer below
                // kPages, so the same button must read as close.
                EXPECT_EQ(Text("HowToNextText"),
                          Words(p + 1 < kPages ? "howto.next" : "explain.close", turkish));
                // Page 0, where the button must be off, was checked before the loop.
                if (p > 0) {
                    EXPECT_TRUE(Find("HowToBack")->GetComponent<PushButton>()->Interactable());
                }
                Tap("HowToNext");
            }
            EXPECT_FALSE(Shown(way.panel)) << "next on the last page closes";
            if (way.under != nullptr) {
                EXPECT_TRUE(Shown(way.under)) << "back to where it opened";
            }
            // The pages were left at the last one, so starting at 0 again shows that opening
            // resets them.
            Tap(way.taps.back());
            EXPECT_EQ(PageOnShow(), 0) << "every opening begins at the first page";
        }
    }
}

TEST_F(HowToPlayTest, BackStepsAndTheCloseOrTheBackKeyLeaveFromAnyPage) {
    for (const Way& way : Ways()) {
        SCOPED_TRACE(way.scene);
        Start(way.scene, "English");
        Open(way);
        // Two steps on and one back end on page 1, which is neither the first page nor the
        // furthest one reached: a Back that did nothing, or went to the start, would show.
        Tap("HowToNext");
        Tap("HowToNext");
        Tap("HowToBack");
        EXPECT_EQ(PageOnShow(), 1);
        Tap("HowToClose");
        EXPECT_FALSE(Shown(way.panel));
        Tap(way.taps.back());
        // One page on, so that the key too is tried away from the first page.
        Tap("HowToNext");
        engine->keyboard().Press(Key::Escape);
        engine->Frame(1.0 / 60.0);
        EXPECT_FALSE(Shown(way.panel)) << "the back key closes the pages first";
        if (way.under != nullptr) {
            EXPECT_TRUE(Shown(way.under));
        }
    }
}

TEST_F(HowToPlayTest, ASwipeTurnsThePageAndNeverPastEitherEnd) {
    for (const Way& way : Ways()) {
        SCOPED_TRACE(way.scene);
        Start(way.scene, "English");
        Open(way);
        // A full swipe is a third of the width and 30 more; a short one is 0.6 of a third, a fifth
        // of the width. With a width of 900 these are 330 and 180, and the distance that turns a
        // page must lie between them.
        const float third = Find("HowToSlip")->WorldRect().w / 3;
        SwipeBy(third * 0.6f);
        // On page 0 a drag to the right has no page to turn to anyway. This one, towards page 1,
        // is what shows that a short drag springs back.
        SwipeBy(-third * 0.6f);
        EXPECT_EQ(PageOnShow(), 0) << "short drags spring back; nothing before the first";
        SwipeBy(third + 30);
        EXPECT_EQ(PageOnShow(), 0) << "no page before the first";
        SwipeBy(-(third + 30));
        EXPECT_EQ(PageOnShow(), 1) << "drawn to the left, the next page";
        SwipeBy(third + 30);
        EXPECT_EQ(PageOnShow(), 0) << "drawn to the right, the one before";
        for (int p = 1; p < kPages; ++p) SwipeBy(-(third + 30));
        ASSERT_EQ(PageOnShow(), kPages - 1);
        SwipeBy(-(third + 30));
        EXPECT_TRUE(Shown(way.panel)) << "a swipe past the last page closes nothing";
        EXPECT_EQ(PageOnShow(), kPages - 1);
        EXPECT_NEAR(Find("HowToSlip")->LocalRect().x, 30, 1) << "and the page comes home";
    }
}

// What the pages say of prices, days and story days is what the game does.
TEST_F(HowToPlayTest, ThePagesTellTheGamesOwnNumbers) {
    // The cast drops any fraction, so that a price held as 20.0f is looked for as 20.
    const auto number = [](float value) { return std::to_string(static_cast<int>(value)); };
    // The page numbers count from 0, so 4 is the fifth page. With the values taken from the game's
    // constants, a changed price or day calls for new wording in both languages.
    const struct {
        int page;
        std::vector<std::string> numbers;
    } facts[] = {
        {4, {number(LawButtonsFunctions::kHopeCost)}},
        {5,
         {number(BuildingPanel::kPrices[0]), number(BuildingPanel::kPrices[1]),
          number(static_cast<float>(BuildingPanel::kBuildDays[0])),
          number(static_cast<float>(BuildingPanel::kBuildDays[1]))}},
        {6, {number(ShipYard::kPrice)}},
        {7,
         {"0", number(kEpisodeDays[0]), number(kEpisodeDays[1]), number(kEpisodeDays[2]),
          number(kEpisodeDays[3]), number(kEpisodeDays[4]), number(kEpisodeDays[5]),
          number(kEpisodeDays[6])}},
    };
    for (const auto& fact : facts) {
        for (const bool turkish : {true, false}) {
            const std::string text = Words("howto." + std::to_string(fact.page) + ".text", turkish);
            for (const std::string& n : fact.numbers)
                EXPECT_NE(text.find(n), std::string::npos) << n << " in " << text;
        }
    }
}

}  // namespace
}  // namespace hope
