/*
 * Checks play from the keyboard in layers. SDL key events are first turned into focus keys, the
 * fullscreen toggle or game keys; then a KeyboardFocus is driven with focus keys over the real
 * main menu, over the card game and over a small scene built by hand. The focus object lives
 * outside the scene and is handed the current one on every call, so it can outlast a scene change.
 * Key presses that change the game are followed by frames before the result is read.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "frontend/sdl/KeyboardFocus.h"
#include "frontend/sdl/WindowPointer.h"
#include "game/menus/Example.h"
#include "platform/ImageView.h"
#include "platform/PushButton.h"
#include "platform/ValueSlider.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainMenuScene.h"
#include "support/GameFixture.h"
#include "support/ShippedContent.h"
#include "support/TestScene.h"

namespace hope {
namespace {

// Value initialisation zeroes the fields not set here. A repeat other than 0 is what SDL reports
// while a key is held down.
SDL_KeyboardEvent KeyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_KeyboardEvent event{};
    event.type = SDL_KEYDOWN;
    event.state = SDL_PRESSED;
    event.repeat = repeat;
    event.keysym.sym = sym;
    event.keysym.mod = mod;
    return event;
}

// Each event is put to both questions, focus key and fullscreen toggle, since one press must not
// do both: Alt+Enter changes the window and presses nothing.
TEST(KeyboardKeysTest, TheWindowsKeysWorkTheControlsAndTheKeysOfTestingOnlyWhenAskedFor) {
    struct Case {
        SDL_KeyboardEvent event;
        bool focus;
        FocusKey key;
        bool fullscreen;
    };
    // Held down, Tab and the arrows go on moving, but Enter does not, or one long press would
    // press again and again. Alt+Tab is left to the desktop and answers neither question. In rows
    // where focus is false the key is a filler and is not compared.
    const Case cases[] = {
        {KeyDown(SDLK_TAB), true, FocusKey::Next, false},
        {KeyDown(SDLK_TAB, KMOD_LSHIFT), true, FocusKey::Previous, false},
        {KeyDown(SDLK_TAB, KMOD_NONE, 1), true, FocusKey::Next, false},
        {KeyDown(SDLK_DOWN, KMOD_NONE, 1), true, FocusKey::Down, false},
        {KeyDown(SDLK_LEFT), true, FocusKey::Left, false},
        {KeyDown(SDLK_RETURN), true, FocusKey::Press, false},
        {KeyDown(SDLK_KP_ENTER), true, FocusKey::Press, false},
        {KeyDown(SDLK_RETURN, KMOD_NONE, 1), false, FocusKey::Press, false},
        {KeyDown(SDLK_1), true, FocusKey::FirstOption, false},
        {KeyDown(SDLK_KP_2), true, FocusKey::SecondOption, false},
        {KeyDown(SDLK_RETURN, KMOD_LALT), false, FocusKey::Press, true},
        {KeyDown(SDLK_F11), false, FocusKey::Press, true},
        {KeyDown(SDLK_TAB, KMOD_LALT), false, FocusKey::Press, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(SDL_GetKeyName(c.event.keysym.sym)) + " mod " +
                     std::to_string(c.event.keysym.mod) + " repeat " +
                     std::to_string(c.event.repeat));
        FocusKey key = FocusKey::Press;
        EXPECT_EQ(FocusKeyOf(c.event, key), c.focus);
        // A refused event makes no promise about the key it leaves behind, so it is compared only
        // after a yes.
        if (c.focus) {
            EXPECT_EQ(key, c.key);
        }
        EXPECT_EQ(IsFullscreenToggle(c.event), c.fullscreen);
    }

    for (const SDL_Keycode sym : {SDLK_SPACE, SDLK_q, SDLK_w}) {
        SCOPED_TRACE(SDL_GetKeyName(sym));
        const Key key = sym == SDLK_SPACE ? Key::Space : sym == SDLK_q ? Key::Q : Key::W;
        // A new Keyboard for each key, so a press recorded for the one before cannot satisfy the
        // check.
        Keyboard keys;
        // The refusal is tried first, on an untouched keyboard; after an accepted press the key
        // would be down anyway.
        EXPECT_FALSE(PressGameKey(KeyDown(sym), keys, false));
        EXPECT_FALSE(keys.GetKeyDown(key)) << "a player's key does not hand out stores";
        EXPECT_TRUE(PressGameKey(KeyDown(sym), keys, true));
        EXPECT_TRUE(keys.GetKeyDown(key));
    }
    Keyboard keys;
    EXPECT_TRUE(PressGameKey(KeyDown(SDLK_ESCAPE), keys, false)) << "Escape is always the back key";
    EXPECT_TRUE(keys.GetKeyDown(Key::Escape));
}

// The main menu of the game's own content, with a saved game to continue.
class KeyboardMenuTest : public ::testing::Test {
  protected:
    // Declared before the engine, so it is destroyed after it, and the test can still read the
    // save that the menu worked on.
    MemorySaveStore store;
    std::unique_ptr<Engine> engine;
    KeyboardFocus focus;

    void SetUp() override {
        // This is static and outlives a test, so it is put back before the menu is built.
        Example::DilSeçildi = 0;
        store.SetInt("firstEnterTheGame", 1);
        store.SetString("LocalizationSetting", "English");
        store.SetInt("dilSeçildi", 1);
        store.SetFloat("FirstEnterTheGameKey", 1);
        // Stands for a game in progress; the test looks for the same 55 after declining a new
        // game.
        store.SetFloat("ironKey", 55);
        engine = std::make_unique<Engine>(store, 1);
        engine->log().SetEcho(false);
        engine->device().SetHeadless(true);
        engine->language().Load(test::ShippedContent().texts);
        engine->loader().Register(
            "MainMenu", [](Services& s) { return BuildMainMenuScene(test::ShippedContent(), s); });
        // Bare scenes under the names the menu may load. Continue can then be judged by the name
        // of the scene reached, without building the game itself.
        for (const char* name : {"Game", "Intro", "Loading"}) {
            engine->loader().Register(
                name, [name](Services& s) { return std::make_unique<Scene>(name, s); });
        }
        ASSERT_TRUE(engine->LoadScene("MainMenu"));
        Frames(30);
    }
    // Thirty frames at 1/60 s are half a second of game time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(1.0 / 60.0);
    }
    // Looked up on each call and not kept, because a press may load another scene and leave an old
    // reference dangling.
    Scene& scene() { return *engine->CurrentScene(); }
    // Presses a key, lets the scene settle, and says where the focus is.
    std::string Key(FocusKey key) {
        focus.Handle(scene(), key);
        Frames(30);
        return focus.Focused(scene());
    }
    // Reads the object's own flag, not whether its parents are active too.
    bool Shown(const std::string& name) { return scene().Find(name)->ActiveSelf(); }
};

// One walk in which each step starts where the last one ended, so a changed layout or a step put
// in early shifts the expectations after it.
TEST_F(KeyboardMenuTest, TabAndTheArrowsWalkTheMenuAndEnterPressesWhatTheRingIsOn) {
    EXPECT_EQ(focus.Focused(scene()), "") << "no ring before the first key";
    EXPECT_EQ(Key(FocusKey::Next), "SettingsButton") << "reading order: the top row first";
    EXPECT_EQ(Key(FocusKey::Next), "GalleryButton");
    EXPECT_EQ(Key(FocusKey::Next), "ContinueButton");
    EXPECT_EQ(Key(FocusKey::Down), "NewGameButton");
    EXPECT_EQ(Key(FocusKey::Down), "AboutButton");
    EXPECT_EQ(Key(FocusKey::Up), "NewGameButton");
    EXPECT_EQ(Key(FocusKey::Previous), "ContinueButton");
    EXPECT_EQ(Key(FocusKey::Previous), "GalleryButton");
    EXPECT_EQ(Key(FocusKey::Previous), "SettingsButton");
    EXPECT_EQ(Key(FocusKey::Previous), "DiscordButton") << "Shift+Tab goes round to the last";
    EXPECT_EQ(Key(FocusKey::Left), "FacebookButton") << "the row of pages, right to left";
    EXPECT_EQ(Key(FocusKey::Up), "YouTubeButton");
    focus.Hide();
    EXPECT_EQ(focus.Focused(scene()), "") << "the mouse took over: the ring goes";
    // The first key after Hide brings the ring back without moving it: Down is pressed, yet the
    // focus is still on YouTube.
    EXPECT_EQ(Key(FocusKey::Down), "YouTubeButton") << "and comes back where it was";

    // Through the question of a new game over a saved one: only its answers are reached.
    for (int i = 0; i < 10 && focus.Focused(scene()) != "NewGameButton"; ++i) Key(FocusKey::Up);
    ASSERT_EQ(focus.Focused(scene()), "NewGameButton");
    Key(FocusKey::Press);
    ASSERT_TRUE(Shown("NewGamePanel"));
    EXPECT_EQ(focus.Focused(scene()), "NewGameYesButton") << "the focus goes to the question";
    // Two answers, so Next goes from yes to no and round to yes again, without leaving the panel
    // for the menu behind it.
    EXPECT_EQ(Key(FocusKey::Next), "NewGameNoButton");
    EXPECT_EQ(Key(FocusKey::Next), "NewGameYesButton") << "and stays in it";
    EXPECT_EQ(Key(FocusKey::Right), "NewGameNoButton");
    Key(FocusKey::Press);
    EXPECT_FALSE(Shown("NewGamePanel"));
    EXPECT_EQ(store.GetFloat("ironKey"), 55) << "no keeps the saved game";
    EXPECT_EQ(focus.Focused(scene()), "NewGameButton") << "back where it was before the question";

    // Enter on Continue goes on with the game, as a tap does.
    for (int i = 0; i < 10 && focus.Focused(scene()) != "ContinueButton"; ++i) Key(FocusKey::Up);
    ASSERT_EQ(focus.Focused(scene()), "ContinueButton");
    Key(FocusKey::Press);
    // The current scene is asked for anew here: the press has replaced the menu with the bare
    // scene named Game.
    EXPECT_EQ(scene().Name(), "Game");
}

// Plays the card game in process, so the stores can be read straight from the ledger and not from
// texts on the screen.
class KeyboardCardTest : public test::GameFixture {
  protected:
    KeyboardFocus focus;
    // Builds a whole new game inside one test, from an emptied store, so that each part starts at
    // day 0 with full stocks. The explanation is clicked away directly and not through the focus,
    // which leaves the ring out of it. Pointers into the previous scene are no longer valid
    // afterwards.
    void NewGame() {
        store.DeleteAll();
        GameFixture::SetUp();
        StartGame();
        Find("ExplanationClose[6]")->GetComponent<PushButton>()->Click();
        Frames(30);
    }
};

TEST_F(KeyboardCardTest, OneAndTwoOrTheArrowsAnswerTheCardAsItsOptionsDo) {
    struct Case {
        FocusKey key;
        float iron, hope;
    };
    // As the card's swipe: left for the first option, right for the second.
    const Case cases[] = {{FocusKey::FirstOption, 90, 50},
                          {FocusKey::Left, 90, 50},
                          {FocusKey::SecondOption, 100, 40},
                          {FocusKey::Right, 100, 40}};
    // From 100 iron and 50 hope the first option costs 10 iron and the second 10 hope, so the
    // ledger shows which of the two was answered.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        NewGame();
        // Taken before the key, to be compared with the card dealt after it.
        SceneObject* card = Card();
        EXPECT_TRUE(focus.Handle(*scene, c.key));
        Frames(1);
        EXPECT_EQ(ledger().Time, 1);
        EXPECT_EQ(ledger().iron, c.iron);
        EXPECT_EQ(ledger().Hope, c.hope);
        EXPECT_NE(Card(), card) << "the next card is dealt";
    }
    // Enter on an option: the next card's option of the same name holds the ring, so day
    // after day is answered from the keyboard alone.
    NewGame();
    // Thirty steps are a limit and not a count: the number of stops before the option may change
    // without breaking the test.
    for (int i = 0; i < 30 && focus.Focused(*scene) != "Option2"; ++i) {
        focus.Handle(*scene, FocusKey::Next);
    }
    ASSERT_EQ(focus.Focused(*scene), "Option2");
    for (int day = 1; day <= 2; ++day) {
        focus.Handle(*scene, FocusKey::Press);
        Frames(30);
        EXPECT_EQ(ledger().Time, day);
        // The answered card is gone, so the ring has to find the option of that name on the new
        // card.
        EXPECT_EQ(focus.Focused(*scene), "Option2");
    }

    // From the row of panel buttons the arrows move the ring and leave the card alone.
    NewGame();
    for (int i = 0; i < 30 && focus.Focused(*scene) != "Buttons[0]"; ++i) {
        focus.Handle(*scene, FocusKey::Next);
    }
    ASSERT_EQ(focus.Focused(*scene), "Buttons[0]");
    // The same key that answered the card in the cases above now moves along the row, because the
    // ring is on a panel button.
    focus.Handle(*scene, FocusKey::Right);
    EXPECT_EQ(focus.Focused(*scene), "Buttons[1]");
    focus.Handle(*scene, FocusKey::Up);
    const std::string onCard = focus.Focused(*scene);
    // Either option will do: what matters is that Up left the row for the card.
    EXPECT_TRUE(onCard == "Option1" || onCard == "Option2") << onCard;
    focus.Handle(*scene, FocusKey::Left);
    Frames(1);
    EXPECT_EQ(ledger().Time, 1) << "on the card, left answers it";
    // 90 is the first option's price, so left chose the first option whichever one the ring was
    // on.
    EXPECT_EQ(ledger().iron, 90);

    // With an explanation over the card, the keys reach it no more than a finger does.
    store.DeleteAll();
    // The steps of NewGame without its click, so the explanation stays over the card.
    GameFixture::SetUp();
    StartGame();
    Frames(30);
    // False tells the caller that the key did nothing, and the day below stays at 0.
    EXPECT_FALSE(focus.Handle(*scene, FocusKey::FirstOption));
    Frames(1);
    EXPECT_EQ(ledger().Time, 0);
    // Enter puts the explanation away; the ring, with nothing under it, goes with it.
    KeyboardFocus fresh;
    fresh.Handle(*scene, FocusKey::Next);
    EXPECT_EQ(fresh.Focused(*scene), "ExplanationClose[6]");
    fresh.Handle(*scene, FocusKey::Press);
    Frames(30);
    EXPECT_EQ(fresh.Focused(*scene), "") << "not on the settings, where a second Enter would land";
}

// The same event is sent twice with the flag alone changed. A frame runs after each, because the
// press is only recorded on the keyboard until the game reads it.
TEST_F(KeyboardCardTest, TheKeysOfTestingReachTheColonyOnlyWhenTheWindowLetsThem) {
    NewGame();
    const float iron = ledger().iron;
    const SDL_KeyboardEvent space = KeyDown(SDLK_SPACE);
    PressGameKey(space, engine->keyboard(), false);
    Frames(1);
    EXPECT_EQ(ledger().iron, iron) << "Space in a player's window";
    PressGameKey(space, engine->keyboard(), true);
    Frames(1);
    EXPECT_EQ(ledger().iron, iron + 100) << "Space with --test-keys";
}

// Built by hand: what the focus skips, and what the arrows do on a slider.
TEST(KeyboardFocusTest, TheFocusSkipsWhatIsCoveredAndMovesASliderAStep) {
    test::TestScene t;
    // One counter for all the buttons, so a press that reached a second one would show in the
    // total.
    int pressed = 0;
    // Returns the button so that a caller can lock it in the same statement.
    auto button = [&](const std::string& name, Rect rect) -> PushButton& {
        SceneObject& o = t.Object(name);
        o.SetRect(rect);
        auto& b = o.AddComponent<PushButton>();
        b.AddListener([&pressed] { ++pressed; });
        return b;
    };
    button("Under", {100, 100, 300, 120});
    button("Locked", {100, 300, 300, 120}).SetInteractable(false);
    SceneObject& bar = t.Object("Workers");
    bar.SetRect({100, 500, 600, 80});
    // Range 0 to 20, starting at 5, in whole numbers.
    auto& slider = bar.AddComponent<ValueSlider>(0.0f, 20.0f, 5.0f, true);
    button("Last", {100, 700, 300, 120});
    // A panel's picture over the first button: a finger cannot reach it, nor can the keys.
    SceneObject& cover = t.Object("Cover");
    cover.SetRect({0, 0, 1080, 260});
    cover.AddComponent<ImageView>();
    t.Frames(1);

    KeyboardFocus focus;
    focus.Handle(*t.scene, FocusKey::Next);
    // Under is covered and Locked cannot be used, so the first stop is the third control down.
    EXPECT_EQ(focus.Focused(*t.scene), "Workers");
    focus.Handle(*t.scene, FocusKey::Right);
    focus.Handle(*t.scene, FocusKey::Right);
    focus.Handle(*t.scene, FocusKey::Left);
    // 5 + 1 + 1 - 1 = 6.
    EXPECT_EQ(slider.Value(), 6.0f) << "whole numbers move by one";
    EXPECT_EQ(focus.Focused(*t.scene), "Workers") << "the arrows move the slider, not the focus";
    // Up and down are not taken by the slider, so they are the arrows that lead off it.
    focus.Handle(*t.scene, FocusKey::Down);
    EXPECT_EQ(focus.Focused(*t.scene), "Last");
    focus.Handle(*t.scene, FocusKey::Press);
    EXPECT_EQ(pressed, 1);
    focus.Handle(*t.scene, FocusKey::Next);
    EXPECT_EQ(focus.Focused(*t.scene), "Workers") << "round again, past the covered and locked";
    Rect ring;
    // Ring returns whether there is one to draw and fills in its rectangle, here at the slider's
    // own y of 500.
    ASSERT_TRUE(focus.Ring(*t.scene, ring));
    EXPECT_EQ(ring.y, 500.0f);
}

}  // namespace
}  // namespace hope
