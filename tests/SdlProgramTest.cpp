#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "frontend/sdl/MixerAudioOutput.h"
#include "frontend/sdl/SdlSession.h"
#include "platform/Log.h"
#include "support/FreshDir.h"

namespace hope {
namespace {

namespace fs = std::filesystem;

using test::FreshDir;

// Gives the exit code, or -1 when the shell did not exit normally. A real exit code is not
// negative, so -1 cannot be taken for success.
int ExitStatusOf(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string,
// which the callers' checks on size or content then catch.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Builds the number from its most significant byte down, as PNG stores it: 00 00 04 38 gives
// 0x438, which is 1080. The cast to unsigned char keeps bytes from 0x80 up from being
// sign-extended over the others. Four bytes must exist from the given position.
std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

TEST(SdlProgramTest, ScreenshotsAreLogicalSizePngsOfTheScene) {
    const fs::path dir = FreshDir("shot");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the game reads it.
    std::ofstream(dir / "shot.txt")
        << "wait 0.1\nscreenshot " << (dir / "script.png").string() << "\n";
    const std::string exe =
        std::string(HOPE_EXECUTABLE) + " --lang English --save " + (dir / "save.db").string();
    struct Case {
        const char* what;
        std::string args;
        fs::path png;
    };
    const Case cases[] = {
        {"--screenshot", " --scene Loading --screenshot " + (dir / "first.png").string(),
         dir / "first.png"},
        {"a headless script", " --headless --scene Loading --script " + (dir / "shot.txt").string(),
         dir / "script.png"},
    };
    SdlSession session{SdlSession::Mode::Offscreen};
    ASSERT_TRUE(session.Ok()) << session.Error();
    for (const Case& c : cases) {
        // No display: the pictures are drawn without one.
        ASSERT_EQ(ExitStatusOf("env -u DISPLAY -u WAYLAND_DISPLAY " + exe + c.args + " 2>" +
                               (dir / "err.txt").string()),
                  0)
            << c.what << ": " << ReadFile(dir / "err.txt");
        const std::string png = ReadFile(c.png);
        // A PNG begins with an 8-byte signature, a 4-byte chunk length and the type IHDR, then the
        // width at byte 16 and the height at byte 20. The reads below therefore need 24 bytes, and
        // the assertion stops the test before they run past a shorter file.
        ASSERT_GE(png.size(), 24u) << c.what;
        EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << c.what;
        EXPECT_EQ(png.substr(12, 4), "IHDR") << c.what;
        EXPECT_EQ(BigEndian(png, 16), 1080u) << c.what;
        EXPECT_EQ(BigEndian(png, 20), 1920u) << c.what;

        // The loading panel's word is on it, whatever pictures exist yet.
        SDL_Surface* loaded = IMG_Load(c.png.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        // Converting to RGBA32 puts red, green, blue and alpha in that byte order whatever format
        // the loader chose, so the loop can index the channels directly.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        int bright = 0;
        for (int y = 0; y < rgba->h; ++y) {
            const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x) {
                // The three channels add up to at most 765, so a dark background stays under 300
                // while light lettering passes it.
                if (row[x * 4] + row[x * 4 + 1] + row[x * 4 + 2] > 300) ++bright;
            }
        }
        EXPECT_GT(bright, 500) << c.what;
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(loaded);
    }
    fs::remove_all(dir);
}

// The same seed and the same script give the same pictures, byte for byte: nothing drawn
// depends on the clock or on which band thread finished first, weather included.
TEST(SdlProgramTest, TheSameSeedAndScriptGiveTheSamePictures) {
    const fs::path dir = FreshDir("same");
    // The test key W brings an episode's conversation in, words typed out over the frames.
    std::ofstream(dir / "play.txt")
        << "wait 1.5\nscreenshot " << (dir / "a.png").string() << "\nkey W\nwait 2\nscreenshot "
        << (dir / "b.png").string() << "\n";
    std::string shots[2][2];
    for (int run = 0; run < 2; ++run) {
        const fs::path save = dir / ("save" + std::to_string(run) + ".db");
        ASSERT_EQ(ExitStatusOf("env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(HOPE_EXECUTABLE) +
                               " --headless --scene Game --seed 11 --lang English --save " +
                               save.string() + " --script " + (dir / "play.txt").string() + " 2>" +
                               (dir / "err.txt").string()),
                  0)
            << ReadFile(dir / "err.txt");
        shots[run][0] = ReadFile(dir / "a.png");
        shots[run][1] = ReadFile(dir / "b.png");
    }
    for (int shot = 0; shot < 2; ++shot) {
        ASSERT_GT(shots[0][shot].size(), 1000u);
        EXPECT_TRUE(shots[0][shot] == shots[1][shot]) << "screenshot " << shot;
    }
    EXPECT_FALSE(shots[0][0] == shots[0][1]) << "the scene moved between the two";
    fs::remove_all(dir);
}

TEST(SdlProgramTest, WithoutADisplayTheWindowSaysHowToTakeAPictureInstead) {
    const fs::path dir = FreshDir("nodisplay");
    // SDL_VIDEODRIVER is cleared as well: a driver inherited from the environment, such as SDL's
    // dummy one, could let a window open without a display.
    const int status = ExitStatusOf(
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + std::string(HOPE_EXECUTABLE) +
        " --save " + (dir / "save.db").string() + " 2>" + (dir / "err.txt").string());
    EXPECT_EQ(status, 1);
    const std::string err = ReadFile(dir / "err.txt");
    EXPECT_NE(err.find("--screenshot"), std::string::npos) << err;
    // One newline means the advice is a single, finished line: a longer report, or a line left
    // without its end, fails here.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    fs::remove_all(dir);
}

// A simulated game and the content check need no screen and no speaker: with drivers
// named that no SDL has, they run as ever, while the window, which does start SDL's video,
// cannot.
TEST(SdlProgramTest, SimulatedGamesAndTheCheckStartNoWindowAndNoSound) {
    const fs::path dir = FreshDir("nowindow");
    const std::string env =
        "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=no-such-video "
        "SDL_AUDIODRIVER=no-such-sound XDG_STATE_HOME=" +
        dir.string() + " XDG_CACHE_HOME=" + dir.string() + " ";
    struct Case {
        const char* what;
        std::string args;
        int status;
        std::string output;  // the start of what it prints
    };
    const Case cases[] = {
        {"simulated games", " --simulate 2 --days 5 --strategy careful", 0,
         "seed,strategy,days,end\n1,careful,5,"},
        {"the content check", " --check-content", 0, "Content in "},
        {"the window", " --save " + (dir / "save.db").string(), 1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExitStatusOf(env + HOPE_EXECUTABLE + c.args + " >" + (dir / "out.txt").string() +
                               " 2>" + (dir / "err.txt").string()),
                  c.status)
            << c.what << ": " << ReadFile(dir / "err.txt");
        const std::string out = ReadFile(dir / "out.txt");
        EXPECT_EQ(out.substr(0, c.output.size()), c.output) << c.what << ": " << out;
        if (c.status == 0) {
            EXPECT_EQ(ReadFile(dir / "err.txt"), "") << c.what;
        } else {
            EXPECT_NE(ReadFile(dir / "err.txt").find("SDL could not start"), std::string::npos)
                << c.what << ": " << ReadFile(dir / "err.txt");
        }
    }
    fs::remove_all(dir);
}

// Starts the game with the arguments, sends it a signal after a while, and gives how it
// ended and how long the signal took to end it.
struct Ending {
    // The raw status from waitpid, to be read with the WIF macros; it is not an exit code.
    int status = 0;
    double seconds = 0;
};
// The arguments are taken by value because argv needs pointers to writable characters, which the
// child takes from its own copies of the strings.
Ending SignalAfter(std::vector<std::string> args, int signal, int waitMs) {
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(HOPE_EXECUTABLE));
        for (std::string& a : args) argv.push_back(a.data());
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 2);
        execv(HOPE_EXECUTABLE, argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied
        // from the test process, and 127 matches neither ending that the test accepts.
        _exit(127);
    }
    // Gives the game time to get into its work, so that the signal interrupts the work and not the
    // start.
    std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
    const auto sent = std::chrono::steady_clock::now();
    kill(child, signal);
    Ending ending;
    // A run that ignores the signal is ended after 20 s, so the test fails instead of hanging.
    for (int i = 0; i < 2000; ++i) {
        // WNOHANG makes this a poll: it returns at once while the child still runs. The measured
        // time is therefore exact only to about the 10 ms slept between polls.
        if (waitpid(child, &ending.status, WNOHANG) == child) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The last of 2000 rounds of 10 ms. The blocking wait after SIGKILL collects the child, so
        // no zombie is left, and the time recorded is then far over the limit the test sets.
        if (i == 1999) {
            kill(child, SIGKILL);
            waitpid(child, &ending.status, 0);
        }
    }
    ending.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
    return ending;
}

TEST(SdlProgramTest, SignalsEndEveryKindOfRun) {
    const fs::path dir = FreshDir("signal");
    // A picture the loading screen draws that takes minutes: tens of thousands of shapes.
    fs::copy(HOPE_SOURCE_CONTENT_DIR, dir / "content", fs::copy_options::recursive);
    {
        // The stream lives in a block of its own, so the whole picture is on disk before the game
        // is started.
        std::ofstream sky(dir / "content/art/scene/sky_night.svg");
        sky << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1080\" height=\"1920\">\n";
        for (int i = 0; i < 60000; ++i) {
            // The factors and remainders scatter the circles over the picture: circle 100 has its
            // centre at (460, 1460) and a radius of 300. They are large and half transparent, so
            // they overlap and have to be blended.
            sky << "<circle cx=\"" << (i * 37) % 1080 << "\" cy=\"" << (i * 53) % 1920 << "\" r=\""
                << 200 + i % 700 << "\" fill=\"#40608080\"/>\n";
        }
        sky << "</svg>\n";
    }
    {
        // Game time runs fast without a window: many hours of it, to be sure to outlast the wait.
        std::ofstream script(dir / "long.txt");
        // 5000 waits of 3600 seconds are 5000 hours of game time.
        for (int i = 0; i < 5000; ++i) script << "wait 3600\n";
    }
    const std::string save = (dir / "save.db").string();
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int signal;
    };
    const Case cases[] = {
        {"a screenshot drawing a slow picture",
         {"--content", (dir / "content").string(), "--scene", "Loading", "--save", save,
          "--screenshot", (dir / "shot.png").string()},
         SIGTERM},
        {"a long headless script",
         {"--headless", "--scene", "Game", "--save", save, "--script", (dir / "long.txt").string()},
         SIGINT},
    };
    for (const Case& c : cases) {
        const Ending ending = SignalAfter(c.args, c.signal, 1500);
        // Two endings count as obeying the signal: being killed by it, or catching it and exiting
        // with 128 plus its number, which is 143 for SIGTERM and 130 for SIGINT. An ordinary exit
        // with 0 fails, since it would mean the run was over before the signal came.
        const bool bySignal = WIFSIGNALED(ending.status) && WTERMSIG(ending.status) == c.signal;
        const bool byStatus =
            WIFEXITED(ending.status) && WEXITSTATUS(ending.status) == 128 + c.signal;
        EXPECT_TRUE(bySignal || byStatus) << c.what << ": status " << ending.status;
        EXPECT_LT(ending.seconds, 5.0) << c.what;
    }
    fs::remove_all(dir);
}

// A short mono WAV of silence.
void WriteWav(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    // WAV numbers are little-endian, so the low byte goes out first whatever the machine's own
    // order is.
    auto u32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&out](std::uint16_t v) {
        out.put(static_cast<char>(v & 0xff));
        out.put(static_cast<char>(v >> 8));
    };
    // A tenth of a second at 44100 samples a second: long enough to be caught playing, short
    // enough to wait for.
    const std::uint32_t samples = 4410;
    out << "RIFF";
    // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the format chunk, 8 for the
    // data chunk's header, and the samples. Here that is 36 + 8820 = 8856.
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    // The format chunk's 16 bytes: PCM, one channel, the sample rate, 88200 bytes a second, 2
    // bytes a sample frame and 16 bits a sample. These have to agree with the samples written
    // below.
    u32(16);
    u16(1);
    u16(1);
    u32(44100);
    u32(44100 * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) u16(0);
}

// Looks only at captured lines, which is why the tests turn capture on before they open the audio.
std::size_t Warnings(const Log& log) {
    return static_cast<std::size_t>(std::count_if(log.Captured().begin(), log.Captured().end(),
                                                  [](const Log::Line& l) { return l.warning; }));
}

TEST(SdlAudioTest, ClipsAreReadOnceEvenWhenMadeReadyAheadAndMissingOnesReportedOnce) {
    const fs::path content = FreshDir("audio");
    WriteWav(content / "sounds/click.wav");
    Log log;
    log.SetEcho(false);
    log.SetCapture(true);
    {
        MixerAudioOutput audio(content);
        ASSERT_TRUE(audio.Open(log)) << "the dummy audio driver opens";
        // Made ready before a scene needs it: read then, and not again when it plays.
        audio.Prepare(SoundClip{"sounds/click.wav"});
        EXPECT_EQ(audio.Loaded(), 1u);
        for (int i = 0; i < 3; ++i) audio.Play(SoundClip{"sounds/click.wav"}, 0.5f);
        EXPECT_EQ(audio.Loaded(), 1u);
        EXPECT_EQ(Warnings(log), 0u);
        audio.Play(SoundClip{"sounds/none.wav"}, 1.0f);
        audio.Play(SoundClip{"sounds/none.wav"}, 1.0f);
        ASSERT_EQ(Warnings(log), 1u);
        EXPECT_NE(log.Captured().back().text.find("sounds/none.wav"), std::string::npos);
    }
    fs::remove_all(content);
}

TEST(SdlAudioTest, TheGamesMusicLoopsCrossFadesAndKeepsItsChannelsFromTheEffects) {
    Log log;
    log.SetEcho(false);
    log.SetCapture(true);
    MixerAudioOutput audio(HOPE_SOURCE_CONTENT_DIR);
    ASSERT_TRUE(audio.Open(log));
    using Layer = AudioOutput::Layer;
    audio.PlayLoop(Layer::Music, SoundClip{"music/calm.ogg"}, 0.5f, 0.0f);
    audio.PlayLoop(Layer::Ambience, SoundClip{"ambience/sea.ogg"}, 0.3f, 0.0f);
    EXPECT_EQ(Warnings(log), 0u) << "the OGGs decode";
    // Music uses channels 0 and 1, and ambience 2 and 3. Two channels let a layer's old piece fade
    // out under its new one; Mix_Playing gives 1 for a channel in use, so the sum counts the
    // pieces heard.
    const auto playing = [] { return Mix_Playing(0) + Mix_Playing(1); };
    EXPECT_EQ(playing(), 1);
    EXPECT_EQ(Mix_Playing(2) + Mix_Playing(3), 1);
    // Forty clicks at once are more than the eight channels SDL_mixer starts with. Effects that
    // took any free or oldest channel could cut the music off.
    for (int i = 0; i < 40; ++i) audio.Play(SoundClip{"sounds/click.wav"}, 1.0f);
    EXPECT_EQ(playing(), 1) << "a burst of effects leaves the music playing";
    audio.PlayLoop(Layer::Music, SoundClip{"music/calm.ogg"}, 0.2f, 2.0f);
    EXPECT_EQ(playing(), 1) << "the same piece only changes its volume";
    audio.PlayLoop(Layer::Music, SoundClip{"music/tense.ogg"}, 0.5f, 2.0f);
    EXPECT_EQ(playing(), 2) << "one fades out while the next fades in";
    // An empty clip asks the layer for silence. One channel is still busy right afterwards, so the
    // call does not cut short what was already fading.
    audio.PlayLoop(Layer::Music, SoundClip{}, 0.5f, 0.0f);
    EXPECT_EQ(playing(), 1) << "silence: the last piece fades, the older one goes on fading";
    // Calm, sea, click and tense: repeats are not read again, and the empty clip adds nothing.
    EXPECT_EQ(audio.Loaded(), 4u);
}

// The loops are kept as their files and decoded as they play: what reaches the mix is the
// very samples of the piece decoded whole, round again from its first one after its last.
TEST(SdlAudioTest, ALoopDecodedAsItPlaysSoundsAsTheWholePieceAndHoldsOnlyItsFile) {
    Log log;
    log.SetEcho(false);
    log.SetCapture(true);
    MixerAudioOutput audio(HOPE_SOURCE_CONTENT_DIR);
    ASSERT_TRUE(audio.Open(log));
    const std::string piece = "sounds/bell.ogg";  // short, so that it goes round soon
    Mix_Chunk* whole = Mix_LoadWAV((fs::path(HOPE_SOURCE_CONTENT_DIR) / piece).c_str());
    ASSERT_NE(whole, nullptr) << Mix_GetError();
    const std::vector<Uint8> expected(whole->abuf, whole->abuf + whole->alen);
    Mix_FreeChunk(whole);

    struct Heard {
        std::mutex lock;
        std::vector<Uint8> bytes;
    } heard;
    Mix_SetPostMix(
        [](void* into, Uint8* stream, int len) {
            auto& h = *static_cast<Heard*>(into);
            const std::lock_guard<std::mutex> hold(h.lock);
            h.bytes.insert(h.bytes.end(), stream, stream + len);
        },
        &heard);
    audio.PlayLoop(AudioOutput::Layer::Music, SoundClip{piece}, 1.0f, 0.0f);
    const auto heardSoFar = [&heard] {
        const std::lock_guard<std::mutex> hold(heard.lock);
        return heard.bytes.size();
    };
    // Mixed by the dummy driver in real time: twice round and a little more.
    for (int i = 0; i < 800 && heardSoFar() < expected.size() * 2 + 65536; ++i) SDL_Delay(10);
    Mix_SetPostMix(nullptr, nullptr);
    EXPECT_LT(audio.HeldBytes(), expected.size()) << "the file, not its samples";
    EXPECT_EQ(Warnings(log), 0u);

    const auto sound = [](const std::vector<Uint8>& v) {
        return static_cast<std::size_t>(
            std::find_if(v.begin(), v.end(), [](Uint8 b) { return b != 0; }) - v.begin());
    };
    const std::size_t from = sound(expected);
    const std::size_t start = sound(heard.bytes);
    ASSERT_LT(from, expected.size());
    ASSERT_GE(heard.bytes.size(), start + (expected.size() - from) + expected.size())
        << "the mix ran too slowly to hear it twice";
    const auto at = heard.bytes.begin() + static_cast<std::ptrdiff_t>(start);
    // Where the piece's rate is not the device's, the resampler reads a few samples across
    // its end into its start again, as the piece decoded whole reads into silence there.
    const std::ptrdiff_t seam = 256;
    const auto begin = expected.begin() + static_cast<std::ptrdiff_t>(from);
    EXPECT_TRUE(std::equal(begin, expected.end() - seam, at)) << "the first time round";
    const auto again = at + (expected.end() - begin);
    EXPECT_TRUE(std::equal(expected.begin() + seam, expected.end() - seam, again + seam))
        << "the second time round";
}

TEST(SdlAudioTest, EverySoundEffectTheGameShipsDecodes) {
    Log log;
    log.SetEcho(false);
    log.SetCapture(true);
    MixerAudioOutput audio(HOPE_SOURCE_CONTENT_DIR);
    ASSERT_TRUE(audio.Open(log));
    std::size_t files = 0;
    // Whatever lies in the folder is played as a clip, so a file there that is not a sound fails
    // the test.
    for (const auto& entry : fs::directory_iterator(fs::path(HOPE_SOURCE_CONTENT_DIR) / "sounds")) {
        audio.Play(SoundClip{"sounds/" + entry.path().filename().string()}, 1.0f);
        ++files;
    }
    EXPECT_EQ(Warnings(log), 0u) << (log.Captured().empty() ? "" : log.Captured().back().text);
    EXPECT_EQ(audio.Loaded(), files) << "WAV and OGG alike";
}

// Silence lets go of the device, a sound takes it again, and a sound still playing keeps
// it: the clips read before are played without being read again.
TEST(SdlAudioTest, TheDeviceRestsWhileNothingPlays) {
    const fs::path content = FreshDir("rest");
    WriteWav(content / "sounds/click.wav");
    Log log;
    log.SetEcho(false);
    log.SetCapture(true);
    {
        // With 0 as the second argument, Rest() lets go of the device as soon as nothing is
        // playing.
        MixerAudioOutput audio(content, 0);
        ASSERT_TRUE(audio.Open(log));
        audio.Rest();
        EXPECT_FALSE(audio.DeviceOpen()) << "nothing played yet";
        audio.Play(SoundClip{"sounds/click.wav"}, 1.0f);
        EXPECT_TRUE(audio.DeviceOpen());
        audio.Rest();
        EXPECT_TRUE(audio.DeviceOpen()) << "the click is still playing";
        // The tenth of a second of the click, mixed by the dummy driver in real time.
        for (int i = 0; i < 200 && audio.DeviceOpen(); ++i) {
            // At most 200 rounds of 10 ms, so two seconds for a click of a tenth of a second; the
            // loop ends once Rest() has closed the device.
            SDL_Delay(10);
            audio.Rest();
        }
        EXPECT_FALSE(audio.DeviceOpen()) << "the click has ended";
        audio.Play(SoundClip{"sounds/click.wav"}, 1.0f);
        EXPECT_TRUE(audio.DeviceOpen());
        // Still one: the clip stayed in memory while the device was closed and opened again.
        EXPECT_EQ(audio.Loaded(), 1u);
        EXPECT_EQ(Warnings(log), 0u);
    }
    fs::remove_all(content);
}

// A volume of nothing is silence: the music stops and the device can rest, and neither a
// mute click nor a mute loop takes it again; the music comes back with its volume.
TEST(SdlAudioTest, SoundsTurnedAllTheWayDownLetTheDeviceRest) {
    Log log;
    log.SetEcho(false);
    log.SetCapture(true);
    MixerAudioOutput audio(HOPE_SOURCE_CONTENT_DIR, 0);
    ASSERT_TRUE(audio.Open(log));
    using Layer = AudioOutput::Layer;
    const auto music = [] { return Mix_Playing(0) + Mix_Playing(1); };
    audio.PlayLoop(Layer::Music, SoundClip{"music/calm.ogg"}, 0.5f, 0.0f);
    ASSERT_EQ(music(), 1);
    audio.PlayLoop(Layer::Music, SoundClip{"music/calm.ogg"}, 0.0f, 0.0f);
    EXPECT_EQ(music(), 0) << "the same piece at no volume stops";
    audio.Rest();
    EXPECT_FALSE(audio.DeviceOpen());
    // SDL_WasInit reports the subsystem, not the device, so this also catches an audio subsystem
    // left initialised after the device is closed.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "nor is SDL's audio left running";
    audio.Play(SoundClip{"sounds/click.wav"}, 0.0f);
    audio.PlayLoop(Layer::Ambience, SoundClip{"ambience/sea.ogg"}, 0.0f, 2.0f);
    audio.PlayLoop(Layer::Music, SoundClip{"music/tense.ogg"}, 0.0f, 2.0f);
    EXPECT_FALSE(audio.DeviceOpen()) << "nothing audible was asked for";
    // The layer was already given this piece at no volume. Asking for it again must start it, not
    // just change the volume of something that is not playing.
    audio.PlayLoop(Layer::Music, SoundClip{"music/tense.ogg"}, 0.4f, 0.0f);
    EXPECT_TRUE(audio.DeviceOpen());
    EXPECT_EQ(music(), 1) << "the piece plays again once it can be heard";
    EXPECT_EQ(Warnings(log), 0u);
}

TEST(SdlAudioTest, WithoutAnAudioDeviceTheGameIsSilentWithOneWarning) {
    const fs::path content = FreshDir("silent");
    WriteWav(content / "sounds/click.wav");
    Log log;
    log.SetEcho(false);
    log.SetCapture(true);
    // Override priority is needed because an SDL_AUDIODRIVER environment variable wins over a hint
    // of normal priority.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    {
        MixerAudioOutput audio(content);
        EXPECT_FALSE(audio.Open(log));
        audio.Play(SoundClip{"sounds/click.wav"}, 1.0f);
        audio.Play(SoundClip{"sounds/click.wav"}, 1.0f);
        EXPECT_EQ(audio.Loaded(), 0u);
    }
    // Hints belong to the whole process, so leaving this one set would silence the audio tests
    // that run after it.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    // The failed opening and the two plays share this one warning.
    EXPECT_EQ(Warnings(log), 1u);
    fs::remove_all(content);
}

}  // namespace
}  // namespace hope
