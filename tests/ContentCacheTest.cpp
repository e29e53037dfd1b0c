/*
 * Checks that content loaded through the cache equals content read from the YAML files, and that a
 * cache file is used just as long as it fits the content it was made from. Each test works on its
 * own copy of the shipped content, loads it, then edits the content, the cache or a seed and loads
 * again. ContentCache::FileFor tells which file belongs to the content as it stands, so a changed
 * name means the content counts as different. Whole contents are compared by their encoded bytes.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <algorithm>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/ContentCache.h"
#include "platform/CacheFiles.h"
#include "platform/Engine.h"
#include "platform/MemorySaveStore.h"
#include "platform/SceneDump.h"
#include "platform/ScriptRunner.h"
#include "scenes/SceneRegistry.h"

namespace hope {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own, named after the process and the test, so that runs side by
// side do not touch each other's files. The content in it is a copy because the tests break and
// rewrite it.
struct ContentCacheTest : ::testing::Test {
    fs::path root = fs::temp_directory_path() /
                    ("hope-contentcache-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path content = root / "content";
    fs::path cache = root / "cache";

    void SetUp() override {
        // Clears what an interrupted earlier run with the same name may have left.
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(HOPE_SOURCE_CONTENT_DIR, content, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(root); }

    // For tests that expect errors and look at them; LoadClean below is for loads that must have
    // none.
    Content Load(ContentErrors& errors) { return ContentCache::Load(content, errors, cache); }
    Content LoadClean() {
        ContentErrors errors;
        Content c = Load(errors);
        EXPECT_TRUE(errors.Empty()) << errors.Joined();
        return c;
    }
    void Append(const std::string& file, const std::string& text) {
        // The stream is a temporary, so the text is written and the file closed by the end of this
        // statement, before anything loads it.
        std::ofstream(content / file, std::ios::app) << text;
    }
};

// What the player meets built from the content: every object of a scene after a while.
std::string SceneFrom(const Content& content, const char* scene) {
    // An empty save and the same engine arguments for each call, so a difference between two dumps
    // comes from the content.
    MemorySaveStore store;
    Engine engine(store, 5);
    engine.log().SetEcho(false);
    engine.language().Load(content.texts);
    engine.language().SetLanguage("Turkish");
    RegisterScenes(engine.loader(), content);
    engine.LoadScene(scene);
    // Letting the scene run takes in objects that appear or move after the start, not only those
    // built at loading.
    for (int i = 0; i < 200; ++i) engine.Frame(ScriptRunner::kFrameTime);
    return DumpScene(*engine.CurrentScene()).dump();
}

TEST_F(ContentCacheTest, TheCachedContentIsTheCheckedContent) {
    ContentErrors errors;
    // Read without the cache, as the measure for the two loads below: the first fills the cache,
    // the second finds it filled.
    const Content fromYaml = Content::Load(content, errors);
    ASSERT_TRUE(errors.Empty()) << errors.Joined();
    const Content first = LoadClean();
    const fs::path file = ContentCache::FileFor(content, cache);
    ASSERT_TRUE(fs::is_regular_file(file)) << "checked content is kept";
    const Content cached = LoadClean();

    EXPECT_EQ(ContentCache::Encode(cached), ContentCache::Encode(fromYaml));
    EXPECT_EQ(cached.dir, content);
    EXPECT_EQ(cached.deck.base.size(), fromYaml.deck.base.size());
    EXPECT_EQ(cached.texts.entries.size(), fromYaml.texts.entries.size());
    // Equal bytes speak for the data; playing the scenes also shows that the game builds the same
    // objects from it.
    for (const char* scene : {"MainMenu", "Game", "Intro"}) {
        EXPECT_EQ(SceneFrom(cached, scene), SceneFrom(fromYaml, scene)) << scene;
    }
    // The weather as authored: a warm start once turned every flake any way up, a copy
    // the software renderer draws at many times the cost of an unturned one.
    ASSERT_EQ(cached.effects.size(), fromYaml.effects.size());
    // With the sizes equal, looking up each authored name in the cached effects also proves that
    // the names are the same; a missing one makes at() throw.
    for (const auto& [name, authored] : fromYaml.effects) {
        const ParticleSettings& kept = cached.effects.at(name);
        EXPECT_EQ(kept.rotation, authored.rotation) << name;
        EXPECT_EQ(kept.rotationSpread, authored.rotationSpread) << name;
        EXPECT_EQ(kept.spin, authored.spin) << name;
        EXPECT_EQ(kept.rate, authored.rate) << name;
        EXPECT_EQ(kept.startSize, authored.startSize) << name;
    }
}

// A start from the cache deals the same remembering deck as one from the files.
TEST_F(ContentCacheTest, TheDecksRulesComeBackFromTheCache) {
    // Does nothing if the folder is already there, as it may be in the copied content.
    fs::create_directories(content / "cards");
    // The two cards use the rules a card can carry here: day and path limits, flags set, cleared
    // and forbidden, a person present, stock and hope bounds, and a follow-up. The first card
    // refers to the second, which stands later in the file.
    std::ofstream(content / "cards" / "memory.yaml")
        << "flags:\n  - nets_mended  # the fishers' nets are whole again\n"
           "base:\n"
           "  - id: nets_offer\n"
           "    once: true\n"
           "    when: {days: [10, 200], path: [0, 1], notFlags: [nets_mended], present: "
           "[harrow], stockAtLeast: {iron: 30}, hopeAtMost: 90}\n"
           "    speaker: {Turkish: Balıkçı, English: Fisher}\n"
           "    person: {sex: male, age: adult}\n"
           "    request: {Turkish: Ağlar yırtık., English: The nets are torn.}\n"
           "    options:\n"
           "      - text: {Turkish: Onar, English: Mend them}\n"
           "        effects: {iron: -30, water: 0, oil: 0, food: 0, hope: 1, richAndPoor: 0, "
           "adults: 0, children: 0}\n"
           "        sets: [nets_mended]\n"
           "        followUp: {card: nets_full, days: 14}\n"
           "      - text: {Turkish: Bekle, English: Wait}\n"
           "        effects: {iron: 0, water: 0, oil: 0, food: 0, hope: -1, richAndPoor: 0, "
           "adults: 0, children: 0}\n"
           "  - id: nets_full\n"
           "    followUpOnly: true\n"
           "    when: {flags: [nets_mended]}\n"
           "    speaker: {Turkish: Balıkçı, English: Fisher}\n"
           "    person: {sex: male, age: adult}\n"
           "    request: {Turkish: Ağlar dolu., English: The nets are full.}\n"
           "    options:\n"
           "      - text: {Turkish: Paylaş, English: Share it}\n"
           "        effects: {iron: 0, water: 0, oil: 0, food: 40, hope: 1, richAndPoor: 0, "
           "adults: 0, children: 0}\n"
           "        clears: [nets_mended]\n"
           "      - text: {Turkish: Sakla, English: Store it}\n"
           "        effects: {iron: 0, water: 0, oil: 0, food: 60, hope: -1, richAndPoor: 0, "
           "adults: 0, children: 0}\n";
    ContentErrors errors;
    const Content fromYaml = Content::Load(content, errors);
    ASSERT_TRUE(errors.Empty()) << errors.Joined();
    // This load writes the cache file that the next one is meant to read.
    LoadClean();
    const Content cached = LoadClean();
    EXPECT_EQ(ContentCache::Encode(cached), ContentCache::Encode(fromYaml));
    // Returns a reference into the content passed in, which therefore has to outlive it.
    const auto card = [](const Content& c, const std::string& id) -> const CardContent& {
        for (const CardContent& card : c.deck.base) {
            if (card.id == id) return card;
        }
        // ADD_FAILURE records the failure without leaving the function, so some card still has to
        // be returned.
        ADD_FAILURE() << id;
        return c.deck.base.front();
    };
    const CardContent& offer = card(cached, "nets_offer");
    EXPECT_TRUE(offer.once);
    EXPECT_EQ(offer.when.firstDay, 10);
    EXPECT_EQ(offer.when.lastDay, 200);
    EXPECT_EQ(offer.when.paths, (std::vector<int>{0, 1}));
    EXPECT_EQ(offer.when.notFlags.at(0).name, "nets_mended");
    EXPECT_EQ(offer.when.present.at(0).name, "harrow");
    // Index 0 is iron, the one store the card's condition names.
    EXPECT_EQ(offer.when.stockAtLeast[0], 30.0f);
    EXPECT_EQ(offer.when.hopeAtMost, 90.0f);
    EXPECT_EQ(offer.options[0].sets.at(0).name, "nets_mended");
    EXPECT_EQ(offer.options[0].followUp.card.name, "nets_full");
    EXPECT_EQ(offer.options[0].followUp.days, 14);
    // A card from the cache still knows the YAML file it was written in.
    EXPECT_EQ(offer.place.file, (content / "cards" / "memory.yaml").string());
    const CardContent& full = card(cached, "nets_full");
    EXPECT_TRUE(full.followUpOnly);
    EXPECT_EQ(full.options[0].clears.at(0).name, "nets_mended");
    // The shipped card files declare flags of their own, before and after this file's.
    const auto& flags = cached.deck.flags;
    EXPECT_TRUE(std::any_of(flags.begin(), flags.end(),
                            [](const auto& flag) { return flag.name == "nets_mended"; }));
    // The conditions on people come back too: the same name and last argument give different
    // answers for 1 and 2.
    EXPECT_FALSE(cached.people.Present("harrow", 1, 300));
    EXPECT_TRUE(cached.people.Present("harrow", 2, 300));
    EXPECT_FALSE(cached.people.Present(kLeader, 4, 301));
}

TEST_F(ContentCacheTest, ChangedContentIsReadAgainAndItsErrorsNameTheirPlace) {
    LoadClean();
    // Remembered before the edit, to show afterwards that the changed content has a file of its
    // own.
    const fs::path kept = ContentCache::FileFor(content, cache);

    Append("texts.yaml", "cache.probe:\n  Turkish: \"Yeni\"\n  English: \"New\"\n");
    const Content changed = LoadClean();
    ASSERT_EQ(changed.texts.entries.count("cache.probe"), 1u) << "the edit is seen";
    EXPECT_NE(ContentCache::FileFor(content, cache), kept);
    EXPECT_TRUE(fs::exists(ContentCache::FileFor(content, cache)));

    Append("texts.yaml", "broken.key:\n  Turkish: \"Yalnız Türkçe\"\n");
    // Asked before loading, since this is where the broken content would have been kept.
    const fs::path broken = ContentCache::FileFor(content, cache);
    ContentErrors errors;
    Load(errors);
    ASSERT_EQ(errors.Count(), 1u);
    const std::string line = errors.Lines()[0];
    // rfind with position 0 can match at the very start only, so the line has to begin with the
    // file's path and a colon.
    EXPECT_EQ(line.rfind((content / "texts.yaml").string() + ":", 0), 0u) << line;
    EXPECT_NE(line.find("\"broken.key\" has no English text"), std::string::npos) << line;
    EXPECT_FALSE(fs::exists(broken)) << "content with errors is never kept";

    // A picture that goes missing changes the key too: the intro checks its pictures.
    fs::remove_all(content / "texts.yaml");
    fs::copy_file(HOPE_SOURCE_CONTENT_DIR "/texts.yaml", content / "texts.yaml");
    LoadClean();
    const fs::path whole = ContentCache::FileFor(content, cache);
    // Nothing is loaded after this; the missing picture alone has to change the file's name.
    fs::rename(content / "art/scene/bird.svg", root / "bird.svg");
    EXPECT_NE(ContentCache::FileFor(content, cache), whole);
}

// Switching between contents (two checkouts, a modder's folder) reads none of them again:
// four are kept, and the one used least recently makes room for a fifth.
TEST_F(ContentCacheTest, AFewContentsAreKeptAndTheLeastRecentlyUsedGoes) {
    // The untouched text is kept in memory so that each version starts from the same bytes.
    std::string texts;
    ASSERT_TRUE(ReadWholeFile(content / "texts.yaml", texts));
    // Writes version v of the content, loads it and returns its cache file. Version 0 is the text
    // unchanged, so asking for it twice writes the same bytes and has to lead to the same file,
    // although texts.yaml itself has been written anew.
    auto version = [&](int v) {
        std::string edited = texts;
        if (v > 0) {
            const std::string n = std::to_string(v);
            edited += "cache.v" + n + ":\n  Turkish: \"" + n + "\"\n  English: \"" + n + "\"\n";
        }
        EXPECT_TRUE(WriteFileAtomically(content / "texts.yaml", edited));
        LoadClean();
        return ContentCache::FileFor(content, cache);
    };
    // Written minutes apart, as a player switches between them: a file system that keeps
    // times to the second (the browser's) must still tell them apart.
    auto aged = [](const fs::path& file, int minutesAgo) {
        fs::last_write_time(file,
                            fs::file_time_type::clock::now() - std::chrono::minutes(minutesAgo));
        return file;
    };
    // The ages run 40, 30, 20 and 10 minutes, so at this point the first is the oldest.
    const fs::path first = aged(version(0), 40);
    const fs::path second = aged(version(1), 30);
    const fs::path third = aged(version(2), 20);
    const fs::path fourth = aged(version(3), 10);
    for (const fs::path& kept : {first, second, third, fourth}) EXPECT_TRUE(fs::exists(kept));
    // Reading a kept file has to renew its time. The first then becomes the newest and the second,
    // 30 minutes old, the oldest; without the renewal the fifth would push out the first instead.
    EXPECT_EQ(version(0), first) << "the first, used again";
    const fs::path fifth = version(4);
    for (const fs::path& kept : {first, third, fourth, fifth}) EXPECT_TRUE(fs::exists(kept));
    EXPECT_FALSE(fs::exists(second)) << "the least recently used goes";
}

// The checked content made when the game was built is read by a first start, whose cache
// is empty; a seed of other content or a damaged one is not, and the seed is never written.
TEST_F(ContentCacheTest, AFirstStartReadsTheSeedOfItsOwnContentOnly) {
    const fs::path seed = root / "seed";
    ContentErrors errors;
    // A seed is made by loading with the seed folder in the place of the cache, so it has the same
    // form and the same file name as a cache file.
    const std::string good = ContentCache::Encode(ContentCache::Load(content, errors, seed));
    ASSERT_TRUE(errors.Empty()) << errors.Joined();
    const fs::path seeded = ContentCache::FileFor(content, seed);
    ASSERT_TRUE(fs::exists(seeded));

    // Seeded content that differs from the YAML shows where the start took it from.
    Content marked = LoadClean();
    // The load above filled the cache, which would answer before the seed was ever looked at.
    fs::remove_all(cache);
    marked.texts.entries["seeded"] = {"tohumdan", "from the seed"};
    std::string bytes = ContentCache::Encode(marked);
    // A kept file is the encoded content followed by a 64-bit hash of those bytes. The marked
    // content needs a matching hash, or it would be turned away as damaged.
    const std::uint64_t hash = HashBytes(bytes);
    bytes.append(reinterpret_cast<const char*>(&hash), sizeof hash);
    ASSERT_TRUE(WriteFileAtomically(seeded, bytes));
    // The entry "seeded" exists nowhere in the YAML, so finding it proves that the seed was read.
    const auto fromSeed = [&] {
        ContentErrors e;
        const Content c = ContentCache::Load(content, e, cache, seed);
        EXPECT_TRUE(e.Empty()) << e.Joined();
        return c.texts.entries.count("seeded") == 1;
    };
    EXPECT_TRUE(fromSeed());
    EXPECT_FALSE(fs::exists(ContentCache::FileFor(content, cache))) << "nothing to write";

    std::string damaged = bytes;
    // One flipped bit in the middle is enough: the hash at the end no longer matches, and the
    // start falls back to the YAML.
    damaged[damaged.size() / 2] ^= 0x01;
    ASSERT_TRUE(WriteFileAtomically(seeded, damaged));
    EXPECT_FALSE(fromSeed()) << "a damaged seed";
    EXPECT_EQ(ContentCache::Encode(LoadClean()), good);
    std::string kept;
    ASSERT_TRUE(ReadWholeFile(seeded, kept));
    EXPECT_EQ(kept, damaged) << "the seed is only read";

    // Puts the whole seed back and empties the cache, so that the change below is the one thing
    // left to keep the seed from being used.
    ASSERT_TRUE(WriteFileAtomically(seeded, bytes));
    fs::remove_all(cache);
    // An empty line changes no text in the game, yet it changes the content's bytes and with them
    // the file name that is looked for.
    Append("texts.yaml", "\n");
    EXPECT_FALSE(fromSeed()) << "the seed is of the content before the change";
}

TEST_F(ContentCacheTest, ADamagedCacheIsIgnoredAndWrittenAgain) {
    const std::string good = ContentCache::Encode(LoadClean());
    const fs::path file = ContentCache::FileFor(content, cache);
    std::string whole;
    ASSERT_TRUE(ReadWholeFile(file, whole));
    // An empty file, one cut in half, one lacking its last byte, and one of full length with a
    // single bit flipped. The last cannot be told from a good file by its size.
    const std::string damaged[] = {
        "",
        whole.substr(0, whole.size() / 2),
        whole.substr(0, whole.size() - 1),
        [&] {
            std::string s = whole;
            s[s.size() / 2] ^= 0x01;
            return s;
        }(),
    };
    // Each round damages the file afresh. The load has to give the right content and also mend the
    // file, and the mended bytes equal the first ones because the same content encodes the same
    // way each time.
    for (const std::string& bytes : damaged) {
        ASSERT_TRUE(WriteFileAtomically(file, bytes));
        EXPECT_EQ(ContentCache::Encode(LoadClean()), good) << bytes.size() << " bytes";
        std::string again;
        ASSERT_TRUE(ReadWholeFile(file, again));
        EXPECT_EQ(again, whole) << "written again";
    }
    // Bytes that hold together but are not content are refused too.
    Content out;
    // Decode takes the encoded content without the hash, so it has to notice by itself that bytes
    // are missing or left over: 4 too few and 1 too many are both refused.
    EXPECT_FALSE(ContentCache::Decode(good.substr(0, good.size() - 4), out));
    EXPECT_FALSE(ContentCache::Decode(good + "x", out));
    EXPECT_TRUE(ContentCache::Decode(good, out));
}

}  // namespace
}  // namespace hope
