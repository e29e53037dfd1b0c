/*
 * Runs the content checks on the shipped content and on copies broken on purpose, and compares
 * what is reported. The checks run partly in this process through Content::Load and partly by
 * starting the game's executable with --check-content, whose exit code and output are read back
 * from a file. A good content gives exit code 0; a broken one gives 1 and a report that names each
 * error and ends with their number. The broken copies live in temporary folders named after the
 * process and are removed at the end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/Content.h"
#include "support/Slurp.h"

namespace hope {
namespace {

namespace fs = std::filesystem;

using test::Slurp;

// Runs the check as a separate process, with both its output streams sent to the file out, and
// returns its exit code. A process that was ended by a signal gives -1, which neither 0 nor 1 in
// the tests can match.
int Check(const fs::path& dir, const fs::path& out) {
    const std::string command = std::string(HOPE_EXECUTABLE) + " --check-content " + dir.string() +
                                " >" + out.string() + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ContentCheckTest, TheGamesContentHasNoErrorsAndEveryPartIsThere) {
    ContentErrors errors;
    const Content content = Content::Load(HOPE_SOURCE_CONTENT_DIR, errors);
    EXPECT_TRUE(errors.Empty()) << errors.Joined();
    EXPECT_EQ(content.tasks.english.size(), 7u);
    for (const char* id : {"london", "newyork", "paris", "istanbul", "first", "second1", "third1",
                           "third2", "fourth1", "fifth1", "fifth2", "sixth1", "seventh1",
                           "seventh2", "seventh3", "seventh4"}) {
        // Each conversation is looked up with the flag both ways, and both have to find one.
        EXPECT_NE(content.conversations.Find(id, true), nullptr) << id;
        EXPECT_NE(content.conversations.Find(id, false), nullptr) << id;
    }
    // Every screen is placed by its layout file; the check below holds each to the phone
    // rules, in both languages, at 9:16 and 19.5:9.
    for (const auto& [screen, names] : LayoutSchema()) {
        // Stops the test if a screen is missing, since the next line goes on to use its layout.
        ASSERT_EQ(content.layouts.screens.count(screen), 1u) << screen;
        EXPECT_EQ(content.layouts.Of(screen).items.size(), names.size()) << screen;
    }
    const fs::path out =
        fs::temp_directory_path() / ("hope-check-" + std::to_string(::getpid()) + ".txt");
    EXPECT_EQ(Check(HOPE_SOURCE_CONTENT_DIR, out), 0) << Slurp(out);
    fs::remove(out);
}

TEST(ContentCheckTest, EveryErrorIsReportedAndTheGameRefusesToStart) {
    const fs::path dir =
        fs::temp_directory_path() / ("hope-badcontent-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(HOPE_SOURCE_CONTENT_DIR, dir, fs::copy_options::recursive);
    {
        // The inner block closes the stream, so the text is on disk before the other process reads
        // it. The same holds for the two blocks below.
        std::ofstream texts(dir / "texts.yaml", std::ios::app);
        texts << "broken.key:\n  Turkish: \"Yalnız Türkçe\"\n";
    }
    {
        // Opened without app, so this single task replaces the whole file. That one text causes
        // two errors: one task where 7 are expected, and an unknown deed in it.
        std::ofstream tasks(dir / "tasks.yaml");
        tasks << "- Turkish: \"Bir\"\n  English: \"One\"\n  first:\n"
                 "    - done: everyoneSleeps\n      Turkish: \"Uyu\"\n      English: \"Sleep\"\n";
    }
    {
        std::ofstream effects(dir / "effects.yaml", std::ios::app);
        // The two spaces make the line part of the mapping that ends the file, so the error has to
        // name "snow".
        effects << "  sparkle: 3\n";  // under the last effect, snow
    }
    const fs::path out = dir / "out.txt";
    EXPECT_EQ(Check(dir, out), 1);
    const std::string report = Slurp(out);
    EXPECT_NE(report.find("texts.yaml"), std::string::npos) << report;
    EXPECT_NE(report.find("error: \"broken.key\" has no English text"), std::string::npos)
        << report;
    EXPECT_NE(report.find("tasks.yaml:1:1: error: expected 7 task texts, one per stage, not 1"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("tasks.yaml:4:13: error: unknown deed \"everyoneSleeps\""),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("error: unexpected key \"sparkle\" in \"snow\""), std::string::npos)
        << report;
    // One error in the texts, two in the tasks and one in the effects.
    EXPECT_NE(report.find("4 content error(s)"), std::string::npos) << report;

    // The save is placed inside the broken copy, where no such file exists yet, so its absence
    // afterwards shows that the game stopped before opening one.
    const std::string play = std::string(HOPE_EXECUTABLE) + " --headless --content " +
                             dir.string() + " --script /dev/null --save " +
                             (dir / "s.db").string() + " >/dev/null 2>&1";
    const int status = std::system(play.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1) << "the game does not start on broken content";
    EXPECT_FALSE(fs::exists(dir / "s.db")) << "and touches no save";
    fs::remove_all(dir);
}

TEST(ContentCheckTest, EveryPictureAndSoundTheGameUsesIsCheckedItsOwnIncluded) {
    const fs::path dir =
        fs::temp_directory_path() / ("hope-badassets-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(HOPE_SOURCE_CONTENT_DIR, dir, fs::copy_options::recursive);
    // Three files go missing: a picture a scene uses, one that belongs to sliders in general, and
    // a sound.
    fs::remove(dir / "art/ui/button.svg");
    fs::remove(dir / "art/ui/handle.svg");
    fs::remove(dir / "sounds/bell.ogg");
    // Opening the stream for writing empties the file, which then exists with no bytes in it.
    std::ofstream(dir / "art/ui/panel.svg").flush();
    // Well-formed SVG that draws nothing, as against the next file, which breaks off in the middle
    // of its first tag. The two get different messages.
    std::ofstream(dir / "art/ui/card.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>\n";
    std::ofstream(dir / "art/ui/notice.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" wi";
    // The length has to be given because the text contains zero bytes; without it the string would
    // end after the fifth character. The header looks like a WAV file, but what follows is no
    // sound.
    const std::string notWav("RIFF\x10\0\0\0WAVEjunk", 16);
    std::ofstream(dir / "sounds/card.wav", std::ios::binary) << notWav;
    const fs::path out = dir / "out.txt";
    EXPECT_EQ(Check(dir, out), 1);
    const std::string report = Slurp(out);
    // Three missing files and four unusable ones make the 7 errors. For the unusable ones the
    // expected text starts at the file's name and leaves out the line and column.
    for (const char* expected : {
             "art/ui/button.svg:1:1: error: the picture \"art/ui/button.svg\" that scene "
             "\"MainMenu\" uses is missing",
             "art/ui/handle.svg:1:1: error: the picture \"art/ui/handle.svg\" that every slider "
             "uses is missing",
             "sounds/bell.ogg:1:1: error: the sound \"sounds/bell.ogg\" that scene \"Game\" uses "
             "is missing",
             "art/ui/panel.svg\" that scene \"MainMenu\" uses is empty",
             "art/ui/card.svg\" that scene \"MainMenu\" uses does not decode into a picture",
             "art/ui/notice.svg\" that scene \"MainMenu\" uses is not a whole SVG picture",
             "sounds/card.wav\" that scene \"Game\" uses does not decode",
             "7 content error(s)",
         }) {
        EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n" << report;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace hope
