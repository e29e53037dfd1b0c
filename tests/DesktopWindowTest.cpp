/*
 * Checks how the game's window chooses, keeps and restores its place. The first tests call
 * WindowPlace alone with made-up display areas, so they need no window. The fixture's tests open a
 * GameWindow on SDL's offscreen driver, push events, run the window until it quits, and read the
 * place back from the in-memory store. The last test starts the built game under a virtual X
 * server and reads the place from the save it leaves on disk.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "frontend/sdl/FontLocator.h"
#include "frontend/sdl/GameWindow.h"
#include "frontend/sdl/SdlSession.h"
#include "frontend/sdl/WindowPlace.h"
#include "game/saving/Settings.h"
#include "platform/Engine.h"
#include "platform/MemorySaveStore.h"
#include "platform/SqliteSaveStore.h"
#include "support/FreshDir.h"

namespace hope {
namespace {

// Edges that touch count as inside: a window ending at 768 fits an area of y 27 and height 741,
// since 27 + 741 = 768.
bool Inside(const ScreenArea& a, const ScreenArea& within) {
    return a.x >= within.x && a.y >= within.y && a.x + a.w <= within.x + within.w &&
           a.y + a.h <= within.y + within.h;
}

TEST(WindowPlaceTest, TheFirstWindowFitsTheUsableAreaOfAnyDisplayInItsShape) {
    struct Case {
        const char* display;
        ScreenArea usable;
    };
    const Case cases[] = {
        {"a 1366x768 laptop under a 27-point panel", {0, 27, 1366, 741}},
        {"1920x1080 with a dock at the bottom", {0, 0, 1920, 1032}},
        {"3840x2160 at 200%: 1920x1080 points", {0, 0, 1920, 1053}},
        {"a second display to the right", {1920, 0, 2560, 1400}},
        {"a portrait display", {0, 0, 1080, 1880}},
        {"a narrow one, the width the limit", {0, 0, 500, 1900}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        const ScreenArea w = WindowPlace::First(c.usable).area;
        EXPECT_TRUE(Inside(w, c.usable)) << w.x << " " << w.y << " " << w.w << "x" << w.h;
        EXPECT_NEAR(static_cast<double>(w.h) / w.w, 16.0 / 9.0, 0.02) << "the phone's shape";
        // Just one side can be the limit. On the 500x1900 display a 16:9 window of full width is
        // about 889 high, far below 80% of 1900, so there the width must reach 85%, which is 425.
        EXPECT_TRUE(w.h >= c.usable.h * 0.8 || w.w >= c.usable.w * 0.85)
            << "as large as the display allows: " << w.w << "x" << w.h;
        EXPECT_NEAR(w.x + w.w / 2.0, c.usable.x + c.usable.w / 2.0, 1.0) << "centred";
    }
    // Too low for the smallest window: the smallest, from the top, centred where it fits.
    const ScreenArea tiny = WindowPlace::First({0, 0, 320, 400}).area;
    EXPECT_EQ(tiny, (ScreenArea{25, 0, WindowPlace::kMinimumWidth, WindowPlace::kMinimumHeight}));
}

TEST(WindowPlaceTest, TheRememberedPlaceIsKeptOnADisplayThatIsStillThere) {
    // Two displays side by side; the second runs from x 1366 to 3286, so a window at 2000 lies on
    // it and one at 4000 lies on neither.
    const std::vector<ScreenArea> displays = {{0, 27, 1366, 741}, {1366, 0, 1920, 1080}};
    struct Case {
        const char* what;
        ScreenArea kept;
        std::optional<ScreenArea> opened;
    };
    const Case cases[] = {
        {"where it was", {100, 60, 400, 700}, ScreenArea{100, 60, 400, 700}},
        {"on the second display", {2000, 100, 500, 900}, ScreenArea{2000, 100, 500, 900}},
        {"half off the top: moved down under the panel",
         {100, 0, 400, 700},
         ScreenArea{100, 27, 400, 700}},
        {"taller than the laptop now is: shrunk",
         {100, 27, 400, 1000},
         ScreenArea{100, 27, 400, 741}},
        {"on a display that has gone", {4000, 100, 400, 700}, std::nullopt},
        {"too small to be a window", {100, 100, 20, 30}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto place = WindowPlace::Remembered({c.kept, false}, displays);
        ASSERT_EQ(place.has_value(), c.opened.has_value());
        if (place) {
            EXPECT_EQ(place->area, *c.opened);
        }
    }
    // The text must come back unchanged, including a negative x, which a display left of the main
    // one gives, and the last word for a window that filled the screen.
    for (const std::string text : {"100 60 400 700", "-1366 0 540 960 fullscreen"}) {
        const auto place = WindowPlace::FromText(text);
        ASSERT_TRUE(place) << text;
        EXPECT_EQ(place->ToText(), text);
    }
    // Too few numbers, an unknown last word and words for numbers are each refused whole, with no
    // place made from the readable part.
    for (const std::string bad : {"", "100 60 400", "100 60 400 700 maximized", "a b c d"}) {
        EXPECT_FALSE(WindowPlace::FromText(bad)) << bad;
    }
}

// A window of SDL's offscreen driver, whose one display is 1024x768: smaller than the
// window the game used to open.
class DesktopWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL reads the driver name when its video starts, so the variable is set before the
        // session is made. It stays set for the rest of the process.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        session.emplace(SdlSession::Mode::Window);
        ASSERT_TRUE(session->Ok()) << session->Error();
        std::string error;
        ASSERT_TRUE(FontLocator::Find(fonts, error)) << error;
        engine.log().SetEcho(false);
    }
    void Push(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = sym;
        event.key.keysym.mod = mod;
        SDL_PushEvent(&event);
    }
    // Runs the window until the events pushed so far are handled.
    void Run(GameWindow& window) {
        // The queue is first in, first out, so a quit pushed last is reached after the events
        // pushed before it.
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        window.Run([] { return false; });
    }
    // Optional so that SetUp can make it after choosing the driver. Members are destroyed in
    // reverse order, so the session outlives the engine below it.
    std::optional<SdlSession> session;
    FontFiles fonts;
    MemorySaveStore store;
    Engine engine{store, 1};
};

TEST_F(DesktopWindowTest, TheFirstWindowFitsTheDisplayAndF11OrAltEnterFillIt) {
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    for (const Uint16 alt : {Uint16{KMOD_NONE}, Uint16{KMOD_LALT}}) {
        SCOPED_TRACE(alt != 0 ? "Alt+Enter" : "F11");
        // The first pass leaves a fullscreen place behind; with the store cleared, the second pass
        // opens a first window again.
        store.DeleteAll();
        {
            GameWindow window(engine, fonts, HOPE_SOURCE_CONTENT_DIR);
            ASSERT_TRUE(window.Ok()) << window.Error();
            const ScreenArea first = window.Place();
            EXPECT_TRUE(Inside(first, {usable.x, usable.y, usable.w, usable.h}))
                << first.x << " " << first.y << " " << first.w << "x" << first.h;
            EXPECT_EQ(first, WindowPlace::First({usable.x, usable.y, usable.w, usable.h}).area);
            EXPECT_FALSE(window.Fullscreen());
            EXPECT_TRUE(window.SetIcon(HOPE_SOURCE_ICON)) << "the lantern in the title bar";
            EXPECT_FALSE(window.SetIcon(std::string(HOPE_SOURCE_ICON) + ".gone"));
            Push(alt != 0 ? SDLK_RETURN : SDLK_F11, alt);
            Run(window);
            EXPECT_TRUE(window.Fullscreen());
        }
        // Closed filling the screen, it opens filling it, and comes back to its place.
        const auto kept = WindowPlace::FromText(store.GetString(settings::WindowPlace));
        ASSERT_TRUE(kept);
        EXPECT_TRUE(kept->fullscreen);
        GameWindow again(engine, fonts, HOPE_SOURCE_CONTENT_DIR);
        EXPECT_TRUE(again.Fullscreen());
        again.ToggleFullscreen();
        EXPECT_FALSE(again.Fullscreen());
        // The area stored beside the fullscreen word is the one the window takes again once it
        // stops filling the screen.
        EXPECT_EQ(again.Place(), kept->area);
    }
}

TEST_F(DesktopWindowTest, ItOpensWhereThePlayerLeftIt) {
    store.SetString(settings::WindowPlace, "40 20 300 540");
    {
        GameWindow window(engine, fonts, HOPE_SOURCE_CONTENT_DIR);
        ASSERT_TRUE(window.Ok()) << window.Error();
        int x = 0, y = 0, w = 0, h = 0;
        SDL_Window* sdl = SDL_GetWindowFromID(1);
        // The id SDL gave the window is not known here, so ids up to 15 are tried until one names
        // a window.
        for (Uint32 id = 1; sdl == nullptr && id < 16; ++id) sdl = SDL_GetWindowFromID(id);
        ASSERT_NE(sdl, nullptr);
        SDL_GetWindowPosition(sdl, &x, &y);
        SDL_GetWindowSize(sdl, &w, &h);
        EXPECT_EQ((ScreenArea{x, y, w, h}), (ScreenArea{40, 20, 300, 540}));
        SDL_SetWindowSize(sdl, 360, 640);
        Run(window);
    }
    EXPECT_EQ(store.GetString(settings::WindowPlace), "40 20 360 640")
        << "the new size is kept for the next start";
}

// The game in a real X server's window on a 1366x768 screen: it must open whole on it.
TEST(DesktopScreenTest, OnA1366By768ScreenTheWindowOpensWholeOnIt) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/debian-packages.txt has it)";
    }
    const auto dir = test::FreshDir("screen");
    const auto save = dir / "save.db";
    // The driver and Wayland variables are removed because the child inherits them and SDL could
    // then pass over the X server; the fixture above sets the driver in this same process. timeout
    // sends TERM after four seconds, so the game must have stored its place by the time it ends
    // that way.
    const std::string command =
        "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_STATE_HOME=" + dir.string() +
        " xvfb-run -a -s '-screen 0 1366x768x24' timeout -s TERM 4 " + HOPE_EXECUTABLE +
        " --scene MainMenu --save " + save.string() + " >/dev/null 2>" + (dir / "err.txt").string();
    const int status = std::system(command.c_str());
    // Only asks that the shell ended by itself. The exit code is left alone, since timeout reports
    // 124 when it had to stop the game.
    ASSERT_TRUE(WIFEXITED(status));
    auto store = SqliteSaveStore::Open(save, [](const std::string&) {});
    const auto place = WindowPlace::FromText(store->GetString(settings::WindowPlace));
    ASSERT_TRUE(place) << "\"" << store->GetString(settings::WindowPlace) << "\"";
    EXPECT_TRUE(Inside(place->area, {0, 0, 1366, 768}))
        << place->area.x << " " << place->area.y << " " << place->area.w << "x" << place->area.h;
    EXPECT_GE(place->area.h, 600) << "as large as the screen allows";
    // Reached only when the asserts above held; after a failed one the directory stays, with the
    // game's messages in err.txt.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hope
