/*
 * Writes small, mostly broken content files into a temporary folder and checks the messages the
 * loaders collect about them. A case usually writes a file, runs a loader with a fresh
 * ContentErrors and looks for a fragment of the expected message, so the wording, and in places
 * the line and column, is part of what the tests pin down. Loaders report through that list and do
 * not stop the test, which is why one case can call two of them and count the errors afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/Content.h"
#include "content/EffectsContent.h"
#include "content/IntroContent.h"
#include "content/LinksContent.h"

namespace hope {
namespace {

namespace fs = std::filesystem;

// A content folder of its own, with one small picture in it.
struct ContentFilesTest : ::testing::Test {
    fs::path dir;

    void SetUp() override {
        // The process id and the test's name make up the path, so two test processes running at
        // once do not share a folder. The removal before the creation clears what an aborted run
        // with the same id may have left.
        dir = fs::temp_directory_path() /
              ("hope-files-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "art");
        Write("art/dot.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>\n");
    }
    void TearDown() override { fs::remove_all(dir); }

    void Write(const std::string& name, const std::string& text) {
        fs::create_directories((dir / name).parent_path());
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before a loader opens it. Binary mode and std::string keep bytes such as a NUL or a torn
        // UTF-8 sequence exactly as the case gives them.
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    // Every effect but one as its defaults, and that one as given.
    std::string Effects(const std::string& name, const std::string& settings) {
        // A name that is not in kEffectNames would match nothing here and leave a file of
        // defaults, so a misspelt effect makes a case test nothing.
        std::string text;
        for (const char* effect : kEffectNames) {
            text += std::string(effect) + ": " + (effect == name ? settings : "{}") + "\n";
        }
        return text;
    }
    std::string Joined(const ContentErrors& errors) { return errors.Joined(); }
};

TEST_F(ContentFilesTest, EffectSettingsAreFiniteNumbersInTheirRanges) {
    struct Case {
        const char* settings;
        const char* error;  // empty: accepted
    };
    // Ranges are tried from outside (1e9 against 1000, -4 against 0), values that are not finite
    // are refused as not being numbers, and 2.5 fails for a field that counts. The last row is
    // refused for a product: rate times lifetime, 1000 × 60 = 60000.
    const Case cases[] = {
        {"{rate: 60, burst: 3, lifetime: 1.5, picture: art/dot.svg}", ""},
        {"{burst: 1e9}", "\"burst\" of \"rain\" must be from 0 to 1000, not \"1e9\""},
        {"{rate: 1e9}", "\"rate\" of \"rain\" must be from 0 to 1000, not \"1e9\""},
        {"{burst: 1e30}", "\"burst\" of \"rain\" must be from 0 to 1000"},
        {"{burst: .nan}", "\"burst\" of \"rain\" must be a number"},
        {"{rate: .inf}", "\"rate\" of \"rain\" must be a number"},
        {"{speed: -.inf}", "\"speed\" of \"rain\" must be a number"},
        {"{gravity: [0, .nan]}", "\"gravity\" of \"rain\" must be a number"},
        {"{size: [-4, 8]}", "\"size\" of \"rain\" must be from 0 to 1000, not \"-4\""},
        {"{burst: 2.5}", "\"burst\" of \"rain\" must be a whole number"},
        {"{rate: 1000, lifetime: 60}",
         "the effect \"rain\" would keep up to 60000 particles alive at once"},
    };
    for (const Case& c : cases) {
        Write("effects.yaml", Effects("rain", c.settings));
        ContentErrors errors;
        std::map<std::string, ParticleSettings> effects;
        LoadEffects(dir, errors, effects);
        // An empty error text marks a row that must load without errors. The check after it
        // expects burst 3, so another accepted row has to set burst to 3 as well.
        if (std::string(c.error).empty()) {
            EXPECT_TRUE(errors.Empty()) << c.settings << "\n" << Joined(errors);
            EXPECT_EQ(effects["rain"].burst, 3);
        } else {
            EXPECT_NE(Joined(errors).find(c.error), std::string::npos) << c.settings << "\n"
                                                                       << Joined(errors);
        }
    }
}

TEST_F(ContentFilesTest, PicturesStayInsideTheContentFolderAndAreWholePictures) {
    Write("art/empty.svg", "");
    Write("art/torn.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" wid");
    // 300 × 1024 spaces and the 11 characters of the two tags make 307211 bytes, above the 262144
    // named in the message. The tags are complete, so the size is the only thing to refuse here.
    Write("art/huge.svg", "<svg>" + std::string(300 * 1024, ' ') + "</svg>");
    Write("art/fake.png", "not a png");
    Write("notes.txt", "a note");
    struct Case {
        std::string picture;
        const char* error;
    };
    const Case cases[] = {
        {"/etc/passwd", "must be a path inside the content folder, not an absolute one"},
        {"../content/art/dot.svg", "must stay inside the content folder (no \"..\")"},
        {"art/../../x.svg", "must stay inside the content folder (no \"..\")"},
        {"notes.txt", "must be an .svg or .png picture"},
        {"art/none.svg", "is missing"},
        {"art", "must be an .svg or .png picture"},
        {"art/empty.svg", "is empty"},
        {"art/torn.svg", "is not a whole SVG picture"},
        {"art/huge.svg", "bytes; at most 262144 are drawn in time"},
        {"art/fake.png", "is not a PNG picture"},
    };
    for (const Case& c : cases) {
        // The same path goes into both files, since effects and intro slides each name a picture.
        // Both loaders report into one list, so a refused path gives exactly two errors, and both
        // must carry the same explanation.
        Write("effects.yaml", Effects("birds", "{picture: \"" + c.picture + "\"}"));
        Write("intro.yaml", "- Turkish: Bir\n  English: One\n  picture: \"" + c.picture + "\"\n");
        ContentErrors errors;
        std::map<std::string, ParticleSettings> effects;
        IntroSlides intro;
        LoadEffects(dir, errors, effects);
        LoadIntro(dir, errors, intro);
        ASSERT_EQ(errors.Count(), 2u) << c.picture << "\n" << Joined(errors);
        for (const std::string& line : errors.Lines()) {
            EXPECT_NE(line.find(c.error), std::string::npos) << c.picture << "\n" << line;
        }
        EXPECT_TRUE(effects["birds"].picture.Empty()) << "a refused picture is never opened";
    }
}

TEST_F(ContentFilesTest, FilesThatCannotBeReadAsOneDocumentOfTextAreClearErrors) {
    struct Case {
        std::string text;
        const char* error;
    };
    // Columns count from 1. In the third row the lone byte 0xC3 follows four characters of YAML
    // and three letters, so it is column 8; it opens a two-byte sequence that the closing quote
    // cannot finish. The bytes 0xC0 0xAF are not valid UTF-8 either. The row with a NUL passes its
    // length, 7, because a std::string built from the bare literal would end at the NUL.
    const Case cases[] = {
        {"a: 1\n---\nb: 2\n",
         "t.yaml:2:1: error: a second document begins here; a content file holds one"},
        // Found by the fuzzer: on a stray comma yaml-cpp finds empty documents without end.
        {",\n", "error: a second document begins here; a content file holds one"},
        {"a: \"caf\xc3\"\n", "t.yaml:1:8: error: the file is not UTF-8 text"},
        {"a: \"\xc0\xaf\"\n", "t.yaml:1:5: error: the file is not UTF-8 text"},
        {std::string("a: b\0c\n", 7), "t.yaml:1:5: error: the file holds a control character"},
        {"a: " + std::string(3000, '[') + std::string(3000, ']') + "\n",
         "error: the file nests maps and lists too deep to read"},
    };
    for (const Case& c : cases) {
        Write("t.yaml", c.text);
        ContentErrors errors;
        YAML::Node root;
        EXPECT_FALSE(LoadYamlFile(dir / "t.yaml", "t.yaml", errors, root));
        // Exactly one error: a reader that reported the problem and then went on parsing, adding
        // errors that follow from the first, would fail here.
        ASSERT_EQ(errors.Count(), 1u) << Joined(errors);
        EXPECT_NE(errors.Lines()[0].find(c.error), std::string::npos) << errors.Lines()[0];
    }

    // A file whose reading fails half-way: a regular file that gives an error when read.
    fs::create_symlink("/proc/self/mem", dir / "mem.yaml");
    ContentErrors errors;
    YAML::Node root;
    // The file opens, but reading it from the start fails, as nothing is mapped at address 0. The
    // failed read must not pass for an empty document.
    EXPECT_FALSE(LoadYamlFile(dir / "mem.yaml", "mem.yaml", errors, root));
    ASSERT_EQ(errors.Count(), 1u);
    EXPECT_EQ(errors.Lines()[0].rfind("mem.yaml:1:1: error: the file cannot be read", 0), 0u)
        << errors.Lines()[0];
}

TEST_F(ContentFilesTest, ErrorsQuoteContentOnOneLineWithItsControlCharactersWrittenOut) {
    // A key with a line break that would print a line of its own, and a terminal escape.
    Write("texts.yaml",
          "\"menu.x\\n/etc/x.yaml:1:1: error: fake\": {Turkish: Bir}\n"
          "\"menu.\\e[2J\": {Turkish: \"a\\0b\", English: \"c\\x07d\"}\n");
    // The doubled backslashes put YAML escapes into the file, so the control characters appear
    // only when yaml-cpp decodes the keys and values. That is why this load succeeds and the
    // errors come from LoadLocalizationTable.
    ContentErrors errors;
    YAML::Node root;
    ASSERT_TRUE(LoadYamlFile(dir / "texts.yaml", "texts.yaml", errors, root));
    LocalizationTable table;
    LoadLocalizationTable(root, "texts.yaml", errors, table);
    const std::string report = errors.Joined();
    // As many line breaks as errors means that no quoted key broke the report into an extra line.
    // Printed raw, the break inside the first key would make the count of breaks higher than
    // errors.Count().
    EXPECT_EQ(static_cast<std::size_t>(std::count(report.begin(), report.end(), '\n')),
              errors.Count())
        << report;
    EXPECT_EQ(report.find('\x1b'), std::string::npos) << report;
    EXPECT_NE(report.find("\"menu.x\\n/etc/x.yaml:1:1: error: fake\" has no English text"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("\"menu.\\x1b[2J\""), std::string::npos) << report;
    EXPECT_NE(report.find("the Turkish text of \"menu.\\x1b[2J\" holds a control character"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("the English text of \"menu.\\x1b[2J\" holds a control character"),
              std::string::npos)
        << report;
}

TEST_F(ContentFilesTest, LinksAreHttpsAddressesOfPrintableCharacters) {
    const std::string others =
        "youtube: https://y.example\ninstagram: https://i.example\ntwitter: https://t.example\n"
        "facebook: https://f.example\ndiscord: https://d.example\n";
    for (const std::string& bad :
         {std::string("http://hope.example"), std::string("\"https://a\\0b\""),
          std::string("\"https://a\\x7f\""), std::string("\"https://a\\vb\"")}) {
        Write("links.yaml", "tiktok: " + bad + "\n" + others);
        ContentErrors errors;
        StudioLinks links;
        LoadLinks(dir, errors, links);
        ASSERT_FALSE(errors.Empty()) << bad;
        EXPECT_NE(errors.Lines()[0].find("\"tiktok\" must be an https:// address"),
                  std::string::npos)
            << errors.Lines()[0];
    }
}

}  // namespace
}  // namespace hope
