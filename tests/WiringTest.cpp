/*
 * Checks that a component with an unset link is refused with a message naming it, and that the
 * shipped scenes lack none. WhyNotWired turns the thrown error into text, so the checks compare
 * strings, with "" for fully wired. For the cut links, a loader function builds a real scene,
 * spoils one link and hands the scene on, so that LoadScene itself meets the gap. All and One find
 * the component to spoil in the tree of objects.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "colony/Colony.h"
#include "content/ContentErrors.h"
#include "game/economy/LawStateView.h"
#include "game/economy/PriceTags.h"
#include "game/economy/ShipYard.h"
#include "game/economy/WorkersPanel.h"
#include "game/ledger/ChoicePreview.h"
#include "game/ledger/SourceManager.h"
#include "game/ledger/selectioneffects.h"
#include "game/menus/BackKey.h"
#include "game/menus/ChoiceMarks.h"
#include "game/menus/FirstLoadingScene.h"
#include "game/menus/Gallery.h"
#include "game/menus/HowToPlay.h"
#include "game/menus/MainMenu.h"
#include "game/menus/PanelController.h"
#include "game/menus/PauseMenu.h"
#include "game/menus/SettingsMenu.h"
#include "game/menus/UiSounds.h"
#include "game/menus/VideoController.h"
#include "game/saving/PlayerData.h"
#include "game/saving/SaveWarning.h"
#include "game/scenery/PlatformController.h"
#include "game/scenery/SkyMoods.h"
#include "game/story/ConversationView.h"
#include "game/story/MusicDirector.h"
#include "game/story/SpeakerPortrait.h"
#include "platform/Engine.h"
#include "platform/MemorySaveStore.h"
#include "platform/Scene.h"
#include "platform/TextLabel.h"
#include "platform/ValueSlider.h"
#include "platform/Wiring.h"
#include "scenes/GameScene.h"
#include "scenes/IntroScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SceneRegistry.h"
#include "support/GameFixture.h"
#include "support/ShippedContent.h"

// A link left unmade stops the scene's build with its name, never waits as a null.
namespace hope {
namespace {

// Only a logic_error is taken as an answer about wiring. Any other exception passes through and
// fails the test, so a different fault is not mistaken for a missing link.
std::string WhyNotWired(const std::function<void()>& check) {
    try {
        check();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "";
}

TEST(WiringTest, AnUnmadeLinkIsNamedWithItsComponent) {
    Colony colony;
    WorkersPanel workers(colony);
    ValueSlider line;
    TextLabel figure;
    workers.LaborGücüText = &figure;
    // One label serves for all figures. These lists get their full length and no null, so the
    // message expected below leaves them out.
    for (auto* figures :
         {&workers.ÜretimText, &workers.PricesText, &workers.ÇarpanText, &workers.SeviyeText})
        figures->assign(Colony::kLines, &figure);
    workers.slider = {&line, &line, &line};
    // Three different gaps: sourceManager was never set, slider is one short and sliderText is
    // still empty. Several names are joined by commas and take "are"; a single one takes "is".
    EXPECT_EQ(WhyNotWired([&] { workers.CheckWiring(); }),
              "WorkersPanel.sourceManager, WorkersPanel.slider, WorkersPanel.sliderText are not "
              "wired")
        << "three sliders of four are not the four lines";

    SourceManager ledger(colony);
    workers.sourceManager = &ledger;
    workers.slider.push_back(&line);
    // The length is now right but the entries are null, which still counts as not wired. The list
    // is named once, not once for each entry.
    workers.sliderText.assign(4, nullptr);
    EXPECT_EQ(WhyNotWired([&] { workers.CheckWiring(); }), "WorkersPanel.sliderText is not wired");
    const std::string ledgerWhy = WhyNotWired([&] { ledger.CheckWiring(); });
    // Only the first two names are pinned; the rest of the ledger's list may change without
    // touching this test.
    EXPECT_EQ(ledgerWhy.rfind("SourceManager.buildingPanel, SourceManager.shipYard, ", 0), 0u)
        << ledgerWhy;
    EXPECT_EQ(WhyNotWired([] { Wiring("Anything").Check(); }), "")
        << "nothing asked, nothing missing";
}

using BuiltSceneWiringTest = test::GameFixture;

TEST_F(BuiltSceneWiringTest, TheGameSceneMakesEveryLinkItsComponentsNeed) {
    StartGame();
    EXPECT_EQ(WhyNotWired([this] { scene->CheckWiring(); }), "");
    EXPECT_EQ(&ledger().colony, &ledger().workersPanel->colony)
        << "one colony behind the ledger and the panels";
}

// Every component of the kind, on shown objects and hidden ones alike.
template <typename T>
std::vector<T*> All(SceneObject& object) {
    // Goes depth first, the object itself before its children, so the result follows the order of
    // the tree. GetComponent gives one component per object, so a second of the same type on one
    // object would not be listed.
    std::vector<T*> found;
    if (T* own = object.GetComponent<T>()) found.push_back(own);
    for (const auto& child : object.Children()) {
        std::vector<T*> below = All<T>(*child);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}
// Gives the first match in tree order. Where a scene has several of a kind, a cut made through
// this spoils only that one.
template <typename T>
T& One(Scene& scene) {
    std::vector<T*> found = All<T>(scene.Root());
    // Not a logic_error, so WhyNotWired lets it through: a cut that finds no component fails the
    // test as such.
    if (found.empty()) throw std::runtime_error("no such component in the scene");
    return *found.front();
}

using SceneBuilder = std::unique_ptr<Scene> (*)(const Content&, Services&);

// A shipped scene whose builder let one link slip.
struct CutLink {
    // The name the scene is registered and loaded under, which the error message repeats.
    const char* scene;
    SceneBuilder build;
    // Runs on the finished scene before the loader gets it back, and must spoil exactly one link,
    // since the whole message is compared.
    std::function<void(Scene&)> cut;
    // The component and link as the error spells them, with an index only where the message
    // carries one.
    const char* named;
};

// The test framework prints the parameter of a failed case with this; without it the case would
// show as raw bytes.
std::ostream& operator<<(std::ostream& out, const CutLink& c) {
    return out << c.scene << " without " << c.named;
}

class CutLinkTest : public ::testing::TestWithParam<CutLink> {};

TEST_P(CutLinkTest, TheSceneIsRefusedWithTheComponentAndTheLinkNamed) {
    const CutLink& c = GetParam();
    MemorySaveStore store;
    store.SetString("LocalizationSetting", "English");
    Engine engine(store, 7);
    engine.log().SetEcho(false);
    engine.log().SetCapture(true);
    // The case is held by reference, which is fine because the parameter outlives the engine of
    // this test.
    engine.loader().Register(c.scene, [&c](Services& s) {
        std::unique_ptr<Scene> scene = c.build(test::ShippedContent(), s);
        c.cut(*scene);
        return scene;
    });
    const std::string why = WhyNotWired([&] { engine.LoadScene(c.scene); });
    // The whole text is compared, for example: scene "Game": ShipYard.SendButtons is not wired. A
    // second name would turn "is" into "are" and fail.
    EXPECT_EQ(why, "scene \"" + std::string(c.scene) + "\": " + c.named + " is not wired")
        << "the one link cut, and nothing else, is named";
    // The engine is new and had no scene before, so a null here means that the refused one was not
    // put in place.
    EXPECT_EQ(engine.CurrentScene(), nullptr) << "a scene refused never starts";
}

// The cuts are of three kinds: a pointer set to null, a list shortened or emptied, and a null
// inside a list. A null inside a list is named with its index for BackKey.panels[1] but without
// one for PriceTags.buildPrices, so a new case has to follow its component's own wording.
INSTANTIATE_TEST_SUITE_P(
    EveryScene, CutLinkTest,
    ::testing::Values(
        CutLink{"Loading", BuildLoadingScene,
                [](Scene& s) { One<FirstLoadingScene>(s).LoadingPanel = nullptr; },
                "FirstLoadingScene.LoadingPanel"},
        CutLink{"MainMenu", BuildMainMenuScene,
                [](Scene& s) { One<MainMenu>(s).DeletePanel = nullptr; }, "MainMenu.DeletePanel"},
        CutLink{"MainMenu", BuildMainMenuScene, [](Scene& s) { One<Gallery>(s).Rows.pop_back(); },
                "Gallery.Rows"},
        CutLink{"MainMenu", BuildMainMenuScene, [](Scene& s) { One<HowToPlay>(s).swipe = nullptr; },
                "HowToPlay.swipe"},
        CutLink{"MainMenu", BuildMainMenuScene,
                [](Scene& s) { One<SettingsMenu>(s).hapticsRow.clear(); },
                "SettingsMenu.hapticsRow"},
        CutLink{"MainMenu", BuildMainMenuScene,
                [](Scene& s) { One<SaveWarning>(s).movedText = nullptr; }, "SaveWarning.movedText"},
        CutLink{"MainMenu", BuildMainMenuScene,
                [](Scene& s) { One<BackKey>(s).panels[1].panel = nullptr; }, "BackKey.panels[1]"},
        CutLink{"MainMenu", BuildMainMenuScene, [](Scene& s) { One<UiSounds>(s).player = nullptr; },
                "UiSounds.player"},
        CutLink{"MainMenu", BuildMainMenuScene,
                [](Scene& s) { One<ChoiceMarks>(s).choices[0].mark = nullptr; },
                "ChoiceMarks.choices[0]"},
        CutLink{"Intro", BuildIntroScene,
                [](Scene& s) { One<VideoController>(s).imageComponent = nullptr; },
                "VideoController.imageComponent"},
        CutLink{"Game", BuildGameScene, [](Scene& s) { One<SourceManager>(s).shipYard = nullptr; },
                "SourceManager.shipYard"},
        CutLink{"Game", BuildGameScene, [](Scene& s) { One<ShipYard>(s).SendButtons.pop_back(); },
                "ShipYard.SendButtons"},
        CutLink{"Game", BuildGameScene,
                [](Scene& s) { One<PriceTags>(s).buildPrices[1][3] = nullptr; },
                "PriceTags.buildPrices"},
        CutLink{"Game", BuildGameScene,
                [](Scene& s) { One<PlayerData>(s).conversationProgress = nullptr; },
                "PlayerData.conversationProgress"},
        // One card's slip or every card's, said once.
        CutLink{"Game", BuildGameScene,
                [](Scene& s) { One<selectioneffects>(s).panelManager = nullptr; },
                "selectioneffects.panelManager"},
        CutLink{"Game", BuildGameScene,
                [](Scene& s) {
                    // Every preview now lacks the same link. The message can equal the single name
                    // only if repeats are merged into one.
                    for (ChoicePreview* p : All<ChoicePreview>(s.Root()))
                        p->buildingPanel = nullptr;
                },
                "ChoicePreview.buildingPanel"},
        CutLink{"Game", BuildGameScene,
                [](Scene& s) { One<ChoicePreview>(s).shortSigns[1] = nullptr; },
                "ChoicePreview.shortSigns[1]"},
        CutLink{"Game", BuildGameScene, [](Scene& s) { One<PauseMenu>(s).EffectsSlider = nullptr; },
                "PauseMenu.EffectsSlider"},
        CutLink{"Game", BuildGameScene,
                [](Scene& s) { One<ConversationView>(s).continueHint = nullptr; },
                "ConversationView.continueHint"},
        CutLink{"Game", BuildGameScene,
                [](Scene& s) { One<SpeakerPortrait>(s).portrait = nullptr; },
                "SpeakerPortrait.portrait"},
        CutLink{"Game", BuildGameScene,
                [](Scene& s) { One<PlatformController>(s).FiretargetPositions.clear(); },
                "PlatformController.FiretargetPositions"},
        CutLink{"Game", BuildGameScene, [](Scene& s) { One<SkyMoods>(s).DaySky = nullptr; },
                "SkyMoods.DaySky"},
        CutLink{"Game", BuildGameScene, [](Scene& s) { One<PanelController>(s).İpanels.clear(); },
                "PanelController.İpanels"},
        CutLink{"Game", BuildGameScene, [](Scene& s) { One<LawStateView>(s).laws = nullptr; },
                "LawStateView.laws"},
        // The game's director follows the colony only with all its links.
        CutLink{"Game", BuildGameScene, [](Scene& s) { One<MusicDirector>(s).chronicle = nullptr; },
                "MusicDirector.chronicle"}));

// One engine loads all five scenes in turn, so each but the first is also built while another one
// is current.
TEST(ShippedScenesWiringTest, EveryShippedSceneBuildsWithNothingMissing) {
    MemorySaveStore store;
    store.SetString("LocalizationSetting", "English");
    Engine engine(store, 7);
    engine.log().SetEcho(false);
    engine.log().SetCapture(true);
    RegisterScenes(engine.loader(), test::ShippedContent());
    for (const char* name : {"Loading", "MainMenu", "Intro", "Game", "Style"}) {
        // The inner check reports a load that merely returns false; the outer one reports a load
        // that throws, with the links it named.
        EXPECT_EQ(WhyNotWired([&] { EXPECT_TRUE(engine.LoadScene(name)) << name; }), "") << name;
        ASSERT_NE(engine.CurrentScene(), nullptr) << name;
        // Shows that the new scene took over, since the previous one would also pass the check for
        // null.
        EXPECT_EQ(engine.CurrentScene()->Name(), name);
    }
}

}  // namespace
}  // namespace hope
