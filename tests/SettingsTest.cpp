/*
 * Plays the settings, the turn-your-phone panel, the vibrations and the calm particles much as a
 * player meets them, then checks what is shown, saved or felt. In SettingsTest the store and the
 * phone outlive each engine, so a second Open is a restart that knows only what was saved.
 * HapticsTest runs on the fixture's small deck instead and reads the phone's list of vibrations,
 * which keeps growing through the whole test. The last test needs no save: it runs the same rain
 * twice and compares the two falls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "frontend/sdl/PointerInput.h"
#include "game/menus/Example.h"
#include "game/saving/Haptics.h"
#include "game/saving/Settings.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Keyboard.h"
#include "platform/MemorySaveStore.h"
#include "platform/ParticleEffect.h"
#include "platform/SceneDump.h"
#include "scenes/SceneRegistry.h"
#include "scenes/TurnPhone.h"
#include "support/GameFixture.h"
#include "support/ShippedContent.h"
#include "support/TestScene.h"

namespace hope {
namespace {

// A phone as a test needs one: with a vibration motor or without, its owner asking for calm
// motion or not.
class TestPhone final : public Device {
  public:
    bool vibrates = true;
    bool prefersCalm = false;
    bool PrefersReducedMotion() const override { return prefersCalm; }
    bool CanVibrate() const override { return vibrates; }
};

// The game's own scenes and content, on a memory store and a test phone, started as the
// game starts them.
class SettingsTest : public ::testing::Test {
  protected:
    // The store and the phone are declared before the engine and so destroyed after it, because
    // the engine is built on both.
    MemorySaveStore store;
    TestPhone phone;
    std::unique_ptr<Engine> engine;
    Scene* scene = nullptr;

    void SetUp() override {
        // This value belongs to no object and carries over from test to test, so each set-up
        // writes it again.
        Example::DilSeçildi = 1;  // the language was chosen at an earlier start
        store.SetString("LocalizationSetting", "English");
        phone.SetHeadless(true);
    }
    // A start of the game in a scene, as after a restart.
    void Open(const char* name) {
        // The scene pointer goes first because it points into the engine. The old engine is then
        // destroyed before the new one is built, since assigning over it would leave two alive on
        // the same store for a moment.
        scene = nullptr;
        engine.reset();
        engine = std::make_unique<Engine>(store, 7, nullptr, &phone);
        engine->log().SetEcho(false);
        engine->log().SetCapture(true);
        engine->language().Load(test::ShippedContent().texts);
        // Read from the store and not fixed to English, so that a language tapped before a restart
        // is still in use after it.
        engine->language().SetLanguage(store.GetString("LocalizationSetting"));
        RegisterScenes(engine->loader(), test::ShippedContent());
        ASSERT_TRUE(engine->LoadScene(name));
        scene = engine->CurrentScene();
        engine->Frame(1.0 / 60.0);
    }
    // Goes through the pointer and not straight to the button, so a control that is inactive or
    // covered by another fails the test with the reason. The frame that follows lets the tap take
    // effect before anything is checked.
    void Tap(const std::string& name) {
        SceneObject* object = scene->FindActive(name);
        ASSERT_NE(object, nullptr) << name;
        std::string why;
        ASSERT_TRUE(PointerInput::Tap(*scene, *object, why)) << name << ": " << why;
        engine->Frame(1.0 / 60.0);
    }
    // Asks about the whole chain of parents, so a mark in a closed panel is not shown. A name the
    // scene does not have also counts as not shown.
    bool Shown(const std::string& name) {
        SceneObject* o = scene->Find(name);
        return o != nullptr && o->ActiveInHierarchy();
    }
    // What the scene dump gives a reader as the text's size.
    float DumpedSize(const std::string& name) {
        // The dump is made afresh at each call, so sizes read before and after a tap can be
        // compared.
        const nlohmann::json dump = DumpScene(*scene);
        for (const auto& o : dump["objects"])
            if (o["name"] == name) return o["controls"]["fontSize"].get<float>();
        // ASSERT cannot be used in a function that returns a value, so a missing name is recorded
        // as a failure and 0 is returned.
        ADD_FAILURE() << "no " << name << " in the dump";
        return 0.0f;
    }
};

TEST_F(SettingsTest, ChosenSettingsShowAtOnceAndStayThroughAnErasedSaveAndARestart) {
    Open("MainMenu");
    // Measured before any choice, so the larger size can be checked as a ratio: a title of 50
    // would have to become 70.
    const float title = DumpedSize("Title");
    Tap("SettingsButton");
    ASSERT_TRUE(Shown("SettingsPanel"));
    EXPECT_TRUE(Shown("TextSizeButtons[0]Mark")) << "normal, until the player chooses";
    EXPECT_TRUE(Shown("HapticsButtons[0]Mark")) << "a phone that vibrates starts with it on";
    Tap("TextSizeButtons[2]");
    Tap("MotionButtons[1]");
    Tap("HapticsButtons[1]");
    EXPECT_EQ(scene->TextScale(), settings::TextScaleOf(2));
    EXPECT_FLOAT_EQ(DumpedSize("Title"), title * 1.4f) << "every text of the scene, at once";
    EXPECT_TRUE(scene->ReducedMotion());
    for (const char* mark :
         {"TextSizeButtons[2]Mark", "MotionButtons[1]Mark", "HapticsButtons[1]Mark"})
        EXPECT_TRUE(Shown(mark)) << mark;
    // A new choice must also take the mark off the old one.
    for (const char* mark :
         {"TextSizeButtons[0]Mark", "MotionButtons[0]Mark", "HapticsButtons[0]Mark"})
        EXPECT_FALSE(Shown(mark)) << mark;
    Tap("SettingsClose");
    EXPECT_FALSE(Shown("SettingsPanel"));

    // Erasing the saved data erases the colony, not the player's settings.
    Tap("DeleteDataButton");
    Tap("DeleteYesButton");
    // Text size and motion are stored as the index of the button tapped, 2 and 1. Haptics runs the
    // other way: button 1 means off and stores 0.
    EXPECT_EQ(store.GetInt(settings::TextSize), 2);
    EXPECT_EQ(store.GetInt(settings::ReducedMotion), 1);
    EXPECT_EQ(store.GetInt(settings::Haptics), 0);

    // Each Open builds a new engine, so what these scenes show can only have come back from the
    // store.
    for (const char* next : {"Game", "Intro", "Loading"}) {
        Open(next);
        EXPECT_EQ(scene->TextScale(), settings::TextScaleOf(2)) << next;
        EXPECT_TRUE(scene->ReducedMotion()) << next;
    }
    Open("Game");
    // ActiveSelf asks about the mark's own switch alone, so the answer does not depend on the
    // panel around it being open.
    EXPECT_TRUE(scene->Find("TextSizeButtons[2]Mark")->ActiveSelf()) << "the pause's settings too";
    EXPECT_FALSE(settings::HapticsOn(store));
}

TEST_F(SettingsTest, CalmMotionFollowsThePhoneUntilThePlayerChooses) {
    for (const bool prefersCalm : {false, true}) {
        store.DeleteAll();
        // DeleteAll took the saved language too, and Open reads it, so the set-up is run again by
        // hand.
        SetUp();
        phone.prefersCalm = prefersCalm;
        Open("MainMenu");
        EXPECT_EQ(scene->ReducedMotion(), prefersCalm);
        // With nothing saved yet, the mark follows the phone: button 1 is calm motion, button 0
        // full motion.
        EXPECT_TRUE(scene->Find(prefersCalm ? "MotionButtons[1]Mark" : "MotionButtons[0]Mark")
                        ->ActiveSelf());
        Tap("SettingsButton");
        // Each round taps the button that goes against the phone. Otherwise the check after the
        // restart could not tell the saved choice from the phone's own wish.
        Tap(prefersCalm ? "MotionButtons[0]" : "MotionButtons[1]");
        EXPECT_EQ(scene->ReducedMotion(), !prefersCalm);
        Open("Game");
        EXPECT_EQ(scene->ReducedMotion(), !prefersCalm) << "the player's word over the phone's";
    }
}

TEST_F(SettingsTest, TheLanguageInUseIsMarkedWhereverItIsChosen) {
    Open("MainMenu");
    EXPECT_TRUE(Shown("EnglishButtonMark"));
    EXPECT_FALSE(Shown("TurkishButtonMark"));
    Tap("SettingsButton");
    EXPECT_TRUE(Shown("SettingsEnglishButtonMark"));
    Tap("SettingsTurkishButton");
    EXPECT_EQ(engine->language().Language(), "Turkish");
    EXPECT_TRUE(Shown("SettingsTurkishButtonMark"));
    EXPECT_FALSE(Shown("SettingsEnglishButtonMark"));
    Tap("SettingsClose");
    EXPECT_TRUE(Shown("TurkishButtonMark")) << "the menu's own buttons follow";
    EXPECT_FALSE(Shown("EnglishButtonMark"));

    Open("Game");
    SceneObject& pauseTurkish = *scene->Find("TurkishButtonMark");
    // The parent's name proves that the mark found belongs to the Turkish button.
    EXPECT_EQ(pauseTurkish.Parent()->Name(), "TurkishButton");
    EXPECT_TRUE(pauseTurkish.ActiveSelf()) << "the pause's language buttons";
    EXPECT_FALSE(scene->Find("EnglishButtonMark")->ActiveSelf());
}

TEST_F(SettingsTest, APhoneOnItsSideIsAskedToTurnUprightOverEveryScene) {
    for (const char* name : {"Loading", "MainMenu", "Intro", "Game"}) {
        Open(name);
        scene = engine->CurrentScene();
        // Stands for whatever a scene creates while it runs. The panel must still end up last
        // among the root's children, because later ones are drawn over earlier ones.
        scene->CreateObject("MadeLater");
        ApplyWindowShape(*scene, 844, 390);
        EXPECT_TRUE(Shown("TurnPhonePanel")) << name;
        EXPECT_EQ(scene->Root().Children().back()->Name(), "TurnPhonePanel")
            << name << ": drawn over what the scene made after it too";
        EXPECT_TRUE(Shown("TurnPhoneText")) << name;
        ApplyWindowShape(*scene, 390, 844);
        EXPECT_FALSE(Shown("TurnPhonePanel")) << name;
        // This window is wider than it is high as well, so that alone must not bring the panel:
        // 844 by 390 is about 2.16 to 1, 1920 by 1080 about 1.78 to 1.
        ApplyWindowShape(*scene, 1920, 1080);
        EXPECT_FALSE(Shown("TurnPhonePanel")) << name << ": a desktop's wide window still reads";
    }
    Open("MainMenu");
    ApplyWindowShape(*scene, 844, 390);
    std::string why;
    // The pointer is called directly because the Tap helper fails the test on a refused tap, and
    // here the refusal is what is wanted.
    EXPECT_FALSE(PointerInput::Tap(*scene, *scene->Find("SettingsButton"), why))
        << "the game behind it takes no tap";
}

// The game on the small test deck: option 1 costs 10 iron, option 2 5 hope.
class HapticsTest : public test::GameFixture {
  protected:
    TestPhone phone;
    void SetUp() override {
        GameFixture::SetUp();
        // The phone replaces the fixture's device before Begin starts the game, so the game runs
        // on it from its first frame.
        device = &phone;
        phone.SetHeadless(true);
    }
    void Begin() {
        StartGame();
        Find("ExplanationClose[6]")->GetComponent<PushButton>()->Click();
        Frames(1);
    }
};

TEST_F(HapticsTest, AChoiceAndAWarningVibrateWhereThePhoneCanAndTheSwitchIsOn) {
    Begin();
    EXPECT_TRUE(Find("HapticsButtons[0]")->ActiveSelf());
    Choose(2);
    const std::vector<int> choice = {haptics::kChoiceMilliseconds};
    EXPECT_EQ(phone.Vibrations(), choice);
    // With 5 iron against a price of 10 the choice is refused, and the phone gives the warning
    // alone, without the pulse of a choice.
    ledger().iron = 5;
    CardEffects().Choose(1);
    const std::vector<int> warned = {haptics::kChoiceMilliseconds, haptics::kWarningMilliseconds};
    EXPECT_EQ(phone.Vibrations(), warned) << "not enough iron";
    // Hope at 0 is the loss. Two refreshes follow, yet the list may grow only from 2 to 3.
    ledger().Hope = 0;
    ledger().UpdateSourceText();
    ledger().UpdateSourceText();
    EXPECT_EQ(phone.Vibrations().size(), 3u) << "the loss is felt once, not at every refresh";
    EXPECT_EQ(phone.Vibrations().back(), haptics::kWarningMilliseconds);

    // Switched off, nothing more.
    store.DeleteAll();
    GameFixture::SetUp();
    // Saved before Begin, so the game starts with the switch off. The phone kept its earlier list,
    // so silence means that the count stays at 3.
    store.SetInt(settings::Haptics, 0);
    Begin();
    Choose(2);
    EXPECT_EQ(phone.Vibrations().size(), 3u);

    // A phone without a motor shows no switch and is never asked.
    phone.vibrates = false;
    // Emptying the store also removes the switch saved as off, so the silence checked below is
    // owed to the missing motor.
    store.DeleteAll();
    GameFixture::SetUp();
    Begin();
    EXPECT_FALSE(Find("HapticsCaption")->ActiveSelf());
    EXPECT_FALSE(Find("HapticsButtons[0]")->ActiveSelf());
    EXPECT_FALSE(Find("HapticsButtons[1]")->ActiveSelf());
    Choose(2);
    EXPECT_EQ(phone.Vibrations().size(), 3u);
}

TEST(CalmWeatherTest, CalmParticlesAreFewerAndSlowerOnTheSamePath) {
    ParticleSettings rain;
    rain.rate = 200.0f;
    rain.lifetime = 4.0f;
    rain.speed = 300.0f;
    // Without spread, and with the direction along y, the greatest y reached tells how fast the
    // rain falls.
    rain.spread = 0.0f;
    rain.direction = 90.0f;
    struct Seen {
        std::size_t count;
        float deepest;
    };
    const auto fall = [&](bool calm) {
        test::TestScene t;
        t.scene->SetReducedMotion(calm);
        auto& effect = t.Object("Rain").AddComponent<ParticleEffect>(rain);
        t.scene->Start();
        t.Frames(60);
        EXPECT_EQ(effect.Calm(), calm) << "the scene's wish reaches the effect";
        float deepest = 0.0f;
        for (const Particle& p : effect.Particles()) deepest = std::max(deepest, p.position.y);
        return Seen{effect.Particles().size(), deepest};
    };
    const Seen full = fall(false);
    const Seen calm = fall(true);
    // Checked as shares of the full rain, so the test does not hang on the rate and speed chosen
    // above. The tolerance is needed because particles come in whole numbers.
    EXPECT_NEAR(static_cast<float>(calm.count) / static_cast<float>(full.count),
                ParticleEffect::kCalmShare, 0.05f);
    EXPECT_NEAR(calm.deepest / full.deepest, ParticleEffect::kCalmPace, 0.05f);
}

}  // namespace
}  // namespace hope
