/*
 * Checks that keeping rasterized SVG pictures on disk changes the work done but not the pixels
 * seen. The first tests take the parts alone: reading a picture's size from its text, storing and
 * loading pixels, the read-only seed folder and the pruning of old files. The last two draw whole
 * scenes into an offscreen surface, with and without a cache folder, and compare frames byte for
 * byte while counting the SVGs drawn and the picture bytes held. Tests that need a cache folder
 * make one of their own and remove it at the end.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "frontend/sdl/OffscreenCapture.h"
#include "frontend/sdl/PictureDiskCache.h"
#include "frontend/sdl/SceneRenderer.h"
#include "frontend/sdl/SdlSession.h"
#include "frontend/sdl/SvgSize.h"
#include "platform/CacheFiles.h"
#include "platform/Engine.h"
#include "platform/MemorySaveStore.h"
#include "platform/ScriptRunner.h"
#include "scenes/SceneRegistry.h"
#include "support/FreshDir.h"
#include "support/OffscreenDrawing.h"
#include "support/ShippedContent.h"

namespace hope {
namespace {

namespace fs = std::filesystem;

using test::FreshDir;

// The size the rasterizer gives an SVG drawn by itself.
bool RasterSize(const std::string& svg, int& w, int& h) {
    // This only wraps the string's bytes without copying them, so svg has to outlive rw.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = IMG_LoadSVG_RW(rw);
    // Closed before the null check, so the failure path does not leak it. On failure w and h keep
    // the caller's values.
    SDL_RWclose(rw);
    if (s == nullptr) return false;
    w = s->w;
    h = s->h;
    SDL_FreeSurface(s);
    return true;
}

TEST(SvgSizeTest, ReadsTheSizeTheRasterizerDrawsAtOrDeclinesToGuess) {
    struct Case {
        const char* what;
        const char* svg;
        bool read;
        int w, h;
    };
    // Fractions go up: 10.2 by 7.5 reads as 11 by 8. Without width and height the last two numbers
    // of the view box count, so "-5,-5 120 80" gives 120 by 80. A percentage is declined even when
    // a view box is there, and an <svg> inside a comment must be passed over.
    const Case cases[] = {
        {"width and height", R"(<svg xmlns="x" width="64" height="32"></svg>)", true, 64, 32},
        {"pixels, fractions rounded up",
         "<?xml version='1.0'?>\n<!-- a <svg> in a comment -->\n"
         "<svg\n  width='10.2px' height=\"7.5\" viewBox='0 0 1 1'>",
         true, 11, 8},
        {"only a view box", R"(<svg viewBox="-5,-5 120 80">)", true, 120, 80},
        {"another unit", R"(<svg width="2cm" height="1cm">)", false, 0, 0},
        {"a percentage", R"(<svg width="100%" height="50%" viewBox="0 0 10 10">)", false, 0, 0},
        {"no size at all", R"(<svg xmlns="x"><rect/></svg>)", false, 0, 0},
        {"not an SVG", "PNG\x1a", false, 0, 0},
        {"no size", "", false, 0, 0},
    };
    for (const Case& c : cases) {
        int w = 0;
        int h = 0;
        EXPECT_EQ(ReadSvgSize(c.svg, w, h), c.read) << c.what;
        // When the reader declines, only its answer is checked; what it leaves in w and h is not
        // part of the promise.
        if (c.read) {
            EXPECT_EQ(w, c.w) << c.what;
            EXPECT_EQ(h, c.h) << c.what;
        }
    }

    // Every picture of the game: read without drawing, it is the size drawing gives.
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(HOPE_SOURCE_CONTENT_DIR)) {
        if (entry.path().extension() != ".svg") continue;
        std::string svg;
        ASSERT_TRUE(ReadWholeFile(entry.path(), svg));
        int w = 0;
        int h = 0;
        int rw = 0;
        int rh = 0;
        ASSERT_TRUE(ReadSvgSize(svg, w, h)) << entry.path();
        ASSERT_TRUE(RasterSize(svg, rw, rh)) << entry.path();
        EXPECT_EQ(w, rw) << entry.path();
        EXPECT_EQ(h, rh) << entry.path();
        ++checked;
    }
    // Guards against a wrong or empty folder, where the loop above would check nothing and still
    // pass.
    EXPECT_GT(checked, 20);
}

TEST(PictureDiskCacheTest, KeepsPixelsForTheirContentAndSizeAndTrustsNothingDamaged) {
    const fs::path dir = FreshDir("pixels");
    const PictureDiskCache cache(dir);
    const std::string svg = R"(<svg width="3" height="2"></svg>)";
    // Rows padded to 16 bytes: what is kept has none.
    std::vector<unsigned char> padded(16 * 2, 0xee);
    // A row has 3 pixels of 4 bytes, so 12 bytes of picture and 4 of 0xee padding. The first row
    // counts 0 to 11 and the second 100 to 111, so a byte's value tells where it came from.
    for (int i = 0; i < 12; ++i) {
        padded[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
        padded[static_cast<std::size_t>(16 + i)] = static_cast<unsigned char>(100 + i);
    }
    cache.Store(svg, 3, 0, padded.data(), 3, 2, 16);

    PictureDiskCache::Pixels got;
    ASSERT_TRUE(cache.Load(svg, 3, 0, got));
    EXPECT_EQ(got.width, 3);
    EXPECT_EQ(got.height, 2);
    // 3 x 2 pixels of 4 bytes. Byte 11 ends the first row and byte 12 must already be the 100 that
    // starts the second; 0xee there would mean the padding had been kept.
    ASSERT_EQ(got.rgba.size(), 24u);
    EXPECT_EQ(got.rgba[11], 11);
    EXPECT_EQ(got.rgba[12], 100);
    EXPECT_EQ(got.rgba[23], 111);

    // The size asked for is part of the key: a request for 0 by 2 misses, although the kept
    // picture is 2 high. One added space in the SVG's text is enough to make it another picture.
    EXPECT_FALSE(cache.Load(svg, 0, 2, got)) << "another size";
    EXPECT_FALSE(cache.Load(R"(<svg width="3" height="2"> </svg>)", 3, 0, got)) << "other content";
    EXPECT_FALSE(PictureDiskCache({}).Load(svg, 3, 0, got)) << "no folder keeps nothing";

    // The same raster stretched to another size is kept beside it, found only as such.
    const PictureDiskCache::Stretch wider{4, 2};
    PictureDiskCache::File found;
    EXPECT_FALSE(cache.Find(svg, 3, 0, found, wider)) << "not stretched yet";
    // 4 x 2 pixels of 4 bytes make 32 bytes, with a row length of 16 and so no padding this time.
    const std::vector<unsigned char> stretched(4 * 2 * 4, 0x5a);
    cache.Store(svg, 3, 0, stretched.data(), 4, 2, 16, wider);
    ASSERT_TRUE(cache.Find(svg, 3, 0, found, wider));
    // Decode writes into memory the caller provides, so the buffer must be large enough
    // beforehand: here two rows of 16 bytes.
    std::vector<unsigned char> back(stretched.size());
    ASSERT_TRUE(PictureDiskCache::Decode(found, back.data(), 16));
    EXPECT_EQ(back, stretched);
    EXPECT_FALSE(cache.Find(svg, 3, 0, found, {5, 2})) << "another stretch";
    ASSERT_TRUE(cache.Load(svg, 3, 0, got)) << "the raster itself stays";
    EXPECT_EQ(got.width, 3);
    // Puts the raster's valid file where the stretched copy belongs. Find must still refuse it, so
    // a file has to be recognised by what it holds and not by its name alone.
    std::string raster;
    ASSERT_TRUE(ReadWholeFile(cache.FileFor(svg, 3, 0), raster));
    ASSERT_TRUE(WriteFileAtomically(cache.FileFor(svg, 3, 0, wider), raster));
    EXPECT_FALSE(cache.Find(svg, 3, 0, found, wider))
        << "the raster's file under the stretch's name";

    // Damage of every kind: the file is ignored, and storing again mends it.
    const fs::path file = cache.FileFor(svg, 3, 0);
    std::string whole;
    ASSERT_TRUE(ReadWholeFile(file, whole));
    // An empty file, one cut to 20 bytes, one missing its last 3 bytes, one with a flipped bit
    // near the end and one with a changed header byte. The lambdas are called on the spot, and
    // each works on its own copy of the undamaged bytes.
    const std::vector<std::string> damaged = {
        "",
        whole.substr(0, 20),
        whole.substr(0, whole.size() - 3),
        [&] {
            std::string s = whole;
            s[s.size() - 6] ^= 0x40;  // in the compressed pixels or their checksum
            return s;
        }(),
        [&] {
            std::string s = whole;
            s[32] = 9;  // the width in the header
            return s;
        }(),
    };
    for (const std::string& bytes : damaged) {
        ASSERT_TRUE(WriteFileAtomically(file, bytes));
        EXPECT_FALSE(cache.Load(svg, 3, 0, got)) << bytes.size() << " bytes";
    }
    // The last damaged file is still in place here, so this store has to replace it for the load
    // to succeed.
    cache.Store(svg, 3, 0, padded.data(), 3, 2, 16);
    EXPECT_TRUE(cache.Load(svg, 3, 0, got));
    fs::remove_all(dir);
}

// A new install's first start reads the pictures made when the game was built, and keeps
// its own beside them: the seed is only ever read, and a picture kept there damaged is
// drawn afresh.
TEST(PictureDiskCacheTest, AFirstStartReadsTheSeedAndNeverWritesIntoIt) {
    const fs::path seedDir = FreshDir("seed");
    const fs::path ownDir = FreshDir("own");
    const std::string svg = R"(<svg width="2" height="1"></svg>)";
    const std::vector<unsigned char> pixels = {1, 2, 3, 4, 5, 6, 7, 8};
    // Plays the part of the build by filling the seed folder through a short-lived cache; two
    // pixels of 4 bytes give the row length of 8.
    PictureDiskCache(seedDir).Store(svg, 2, 0, pixels.data(), 2, 1, 8);

    PictureDiskCache cache(ownDir);
    PictureDiskCache::Pixels got;
    EXPECT_FALSE(cache.Load(svg, 2, 0, got)) << "no seed yet";
    cache.SeedFrom(seedDir);
    ASSERT_TRUE(cache.Load(svg, 2, 0, got));
    EXPECT_EQ(got.rgba, pixels);
    EXPECT_FALSE(cache.Load(svg, 0, 1, got)) << "the seed holds that size only";

    const std::string other = R"(<svg width="1" height="1"></svg>)";
    // Reads only the first 4 of the 8 bytes, for a single pixel. The file must turn up in the
    // cache's own folder and not in the seed.
    cache.Store(other, 1, 0, pixels.data(), 1, 1, 4);
    EXPECT_TRUE(fs::exists(cache.FileFor(other, 1, 0)));
    EXPECT_FALSE(fs::exists(PictureDiskCache(seedDir).FileFor(other, 1, 0)));

    const fs::path seeded = PictureDiskCache(seedDir).FileFor(svg, 2, 0);
    std::string whole;
    ASSERT_TRUE(ReadWholeFile(seeded, whole));
    // Flips one bit of the seed's file. The load must now fail, which also shows that the earlier
    // load from the seed left no copy in the cache's own folder, as that copy would still be
    // found.
    whole[whole.size() - 3] ^= 0x40;
    ASSERT_TRUE(WriteFileAtomically(seeded, whole));
    EXPECT_FALSE(cache.Load(svg, 2, 0, got));
    // A game without a cache of its own keeps nothing and reads nothing.
    PictureDiskCache none({});
    none.SeedFrom(seedDir);
    EXPECT_FALSE(none.Load(other, 1, 0, got));
    fs::remove_all(seedDir);
    fs::remove_all(ownDir);
}

TEST(PictureDiskCacheTest, PastItsLimitTheFilesWrittenLongestAgoGo) {
    const fs::path dir = FreshDir("prune");
    std::vector<fs::path> files;
    for (int i = 0; i < 8; ++i) {
        files.push_back(dir / ("old" + std::to_string(i)));
        ASSERT_TRUE(WriteFileAtomically(files.back(), std::string(1000, 'x')));
        // The files are written within moments of each other, so their ages are set by hand: old0
        // is 8 hours old and old7 is 1 hour old.
        fs::last_write_time(files.back(),
                            fs::file_time_type::clock::now() - std::chrono::hours(8 - i));
    }
    // Constructing the cache is enough to prune the folder, so the object itself is thrown away.
    // The eight files of 1000 bytes come to exactly 8000.
    PictureDiskCache(dir, 8000);
    EXPECT_EQ(
        std::count_if(files.begin(), files.end(), [](const fs::path& f) { return fs::exists(f); }),
        8)
        << "at the limit nothing goes";
    // Removing one file would already bring the total down to 7000, yet the three oldest go and
    // 5000 bytes stay: once over the limit, pruning continues to some way below it.
    PictureDiskCache(dir, 7000);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(fs::exists(files[static_cast<std::size_t>(i)]), i >= 3) << i;
    }
    fs::remove_all(dir);
}

// The game's scenes drawn with pictures from the disk cache, first filling it and then
// reading it back, are the same pixels as the same scenes with every picture rasterized
// afresh.
TEST(PictureDiskCacheTest, ScenesLookTheSameFromTheCacheAsDrawnAfresh) {
    test::OffscreenDrawing drawing;
    ASSERT_TRUE(drawing.Ready()) << drawing.error;
    const FontFiles& fonts = drawing.fonts;
    const Content& content = test::ShippedContent();
    const fs::path dir = FreshDir("pictures");

    for (const char* scene : {"MainMenu", "Game"}) {
        test::SceneEngine game(content, 11);
        Engine& engine = game.engine;
        engine.LoadScene(scene);
        // The frames are run before any drawing and none between the captures below, so all three
        // show the scene at the same moment.
        for (int i = 0; i < 40; ++i) engine.Frame(ScriptRunner::kFrameTime);

        std::vector<std::vector<unsigned char>> frames;
        std::vector<std::size_t> drawn;
        // A folder for each scene, so that the second scene also starts with an empty cache and
        // has to fill it.
        const fs::path own = dir / scene;
        // No cache at all, then an empty folder to fill, then the same folder filled. Each round
        // makes a new capture, so pictures held in memory by the last one cannot help the next.
        for (const fs::path& cache : {fs::path{}, own, own}) {
            OffscreenCapture capture(fonts, content.dir, engine.log(), cache);
            ASSERT_TRUE(capture.Ok()) << capture.Error();
            capture.Render(engine.CurrentScene());
            const SDL_Surface* s = capture.Surface();
            const auto* pixels = static_cast<const unsigned char*>(s->pixels);
            // The pitch times the height covers the whole surface, including any padding at the
            // ends of rows.
            frames.emplace_back(pixels, pixels + static_cast<std::size_t>(s->pitch) * s->h);
            drawn.push_back(capture.Renderer().SvgsDrawn());
        }
        EXPECT_GT(drawn[0], 5u) << scene;
        EXPECT_GT(drawn[1], 5u) << scene << ": the first run fills the cache";
        EXPECT_LE(drawn[1], drawn[0]) << scene;
        EXPECT_EQ(drawn[2], 0u) << scene << ": the next draws no SVG";
        EXPECT_TRUE(frames[1] == frames[0]) << scene << ": filling the cache";
        EXPECT_TRUE(frames[2] == frames[0]) << scene << ": from the cache";
    }
    fs::remove_all(dir);
}

// A window draws its large pictures stretched to their rectangles, from copies stretched
// once. The pictures those copies were made from are not kept beside them, nor read at all
// once the disk holds the copies, and every frame stays the same pixels.
TEST(PictureDiskCacheTest, AStretchedPictureIsHeldOnceAndLooksTheSame) {
    test::OffscreenDrawing drawing;
    ASSERT_TRUE(drawing.Ready()) << drawing.error;
    const FontFiles& fonts = drawing.fonts;
    const Content& content = test::ShippedContent();
    const fs::path dir = FreshDir("stretched");
    test::SceneEngine game(content, 11);
    Engine& engine = game.engine;
    engine.LoadScene("Game");
    for (int i = 0; i < 40; ++i) engine.Frame(ScriptRunner::kFrameTime);

    const auto pixelsOf = [](const OffscreenCapture& capture) {
        const SDL_Surface* s = capture.Surface();
        const auto* pixels = static_cast<const unsigned char*>(s->pixels);
        return std::vector<unsigned char>(pixels,
                                          pixels + static_cast<std::size_t>(s->pitch) * s->h);
    };
    std::vector<unsigned char> first;
    std::size_t held = 0;
    {
        // The block destroys this capture before the next is made, so the later one has only the
        // folder to start from.
        OffscreenCapture capture(fonts, content.dir, engine.log(), dir);
        ASSERT_TRUE(capture.Ok()) << capture.Error();
        capture.Render(engine.CurrentScene());
        first = pixelsOf(capture);
        // After one frame the pictures that the stretched copies were made from still count. The
        // following frames must let them go without changing a pixel.
        const std::size_t firstFrame = capture.Renderer().PictureBytes();
        for (int frame = 2; frame <= 4; ++frame) {
            capture.Render(engine.CurrentScene());
            EXPECT_TRUE(pixelsOf(capture) == first) << "frame " << frame;
        }
        held = capture.Renderer().PictureBytes();
        EXPECT_LT(held, firstFrame) << "the pictures only stretched copies draw have gone";
    }
    // The next start reads the stretched copies, and nothing they were made from.
    OffscreenCapture capture(fonts, content.dir, engine.log(), dir);
    ASSERT_TRUE(capture.Ok()) << capture.Error();
    capture.Render(engine.CurrentScene());
    EXPECT_TRUE(pixelsOf(capture) == first);
    EXPECT_EQ(capture.Renderer().SvgsDrawn(), 0u);
    // Reached after a single frame this time, since the copies come straight from disk and their
    // sources are never loaded.
    EXPECT_EQ(capture.Renderer().PictureBytes(), held);
    capture.Render(engine.CurrentScene());
    EXPECT_TRUE(pixelsOf(capture) == first);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace hope
