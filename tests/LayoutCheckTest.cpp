/*
 * These tests spoil one detail of a copied layout file and check that the layout check reports it
 * at the right line and column, with the right words. The fixture builds a content folder for a
 * case, Spoil edits a layout in it, Report loads and checks the result, and At builds the expected
 * position from the spoiled file. Two tests run the game's executable instead, to see its exit
 * status and its measuring of text. The unspoiled layouts must give an empty report.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/Content.h"
#include "platform/TextLabel.h"
#include "scenes/LayoutCheck.h"
#include "support/MainDeckOnly.h"
#include "support/Slurp.h"

namespace hope {
namespace {

namespace fs = std::filesystem;

using test::Slurp;

// The line of a layout file that begins with the text, counted from 1.
int LineOf(const fs::path& file, const std::string& start) {
    // Returns 0 when no line begins with the text, a number no real line has, so an expected
    // position built from it should not match a report. The text must stand at the very start of
    // the line, without indentation.
    std::ifstream in(file);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (line.rfind(start, 0) == 0) return n;
    }
    return 0;
}

// A copy of the game's content whose layouts a case may spoil; everything else is the
// game's own, linked.
class LayoutCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folders.
        dir = fs::temp_directory_path() / ("hope-layouts-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const auto& entry : fs::directory_iterator(HOPE_SOURCE_CONTENT_DIR)) {
            if (entry.path().filename() == "ui") {
                // The layouts are real copies because Spoil writes to them. Writing through a link
                // would change the game's own file.
                fs::copy(entry.path(), dir / "ui", fs::copy_options::recursive);
            } else {
                fs::create_symlink(entry.path(), dir / entry.path().filename());
            }
        }
        // The check plays the first card of its seed: the same one whatever the card files add.
        test::KeepOnlyTheMainDeck(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Replaces the first occurrence of what in the layout file.
    void Spoil(const std::string& file, const std::string& what, const std::string& with) {
        // The text must occur in the file, or the case would test an unspoiled layout. When it is
        // missing, the assertion leaves Spoil and marks the test as failed, but the calling test
        // goes on.
        const fs::path path = dir / "ui" / file;
        std::string text = Slurp(path);
        const auto at = text.find(what);
        ASSERT_NE(at, std::string::npos) << what;
        text.replace(at, what.size(), with);
        std::ofstream(path) << text;
    }

    // The layouts are checked only when the content loaded without errors, so a report holds
    // either loading errors or layout errors. An empty string means that both steps found nothing.
    std::string Report() {
        ContentErrors errors;
        const Content content = Content::Load(dir, errors);
        if (errors.Empty()) CheckLayouts(content, errors);
        return errors.Joined();
    }

    // Builds the start of an error message, "path:line:column: error: ". The line is looked up
    // when called, so call it after Spoil if the edit adds or removes lines above the one wanted.
    std::string At(const std::string& file, const std::string& start, int column = 1) {
        const fs::path path = dir / "ui" / file;
        return path.string() + ":" + std::to_string(LineOf(path, start)) + ":" +
               std::to_string(column) + ": error: ";
    }

    fs::path dir;
};

TEST_F(LayoutCheckTest, TheGamesScreensKeepThePhoneRulesInBothLanguages) {
    EXPECT_EQ(Report(), "");
}

// One row of the fault table: the edit to make (from becomes to in file) and the place and
// beginning of the message it must cause. The message may be cut short, as it is searched for
// within the report.
struct Fault {
    const char* what;
    const char* file;
    const char* from;
    const char* to;
    // Where the error is reported: the line that begins with this, at this column.
    const char* line;
    int column;
    const char* message;
};

TEST_F(LayoutCheckTest, EachBrokenRuleIsReportedAtTheLineThatPlacedTheObject) {
    // A row breaks its rule by a known amount. With the step cut from 174 to 160, the buttons
    // stand 14 px closer and 10 px remain, so they had 24 before, just above the required 22. A
    // misspelt or repeated name is reported at the line that holds it, not at the first use.
    const Fault faults[] = {
        {"too small", "game.yaml", "MenuButton: {rect: [940, 278, 124, 124]",
         "MenuButton: {rect: [940, 278, 100, 100]", "MenuButton:", 1,
         "\"MenuButton\" is a target of 100 × 100 (Game at 9:16 in Turkish, the card); a thumb "
         "needs at least 122 × 122"},
        {"too close", "game.yaml", "step: [174, 0]", "step: [160, 0]", "Buttons:", 1,
         "\"Buttons[1]\" is 10 px from the target \"Buttons[0]\" (Game at 9:16 in Turkish, the "
         "card); targets keep 22 apart"},
        {"off screen at 19.5:9 only: an anchor on an object inside an anchored row", "game.yaml",
         "ShipArrivedButton: {rect: [900, 5, 150, 150],",
         "ShipArrivedButton: {rect: [900, 5, 150, 150], anchor: bottom,", "ShipArrivedButton:", 1,
         "\"ShipArrivedButton\" stands off screen at [900, 1949, 150, 150] (Game at 19.5:9"},
        {"tiny text", "game.yaml", "text: hud.day, size: 34", "text: hud.day, size: 28",
         "DayCaption:", 1,
         "\"DayCaption\" shows \"Gün\" at 28 px (Game at 9:16 in Turkish, the card); no text may "
         "be under 33"},
        {"option 2 over its card's frame", "game.yaml", "Option2: {rect: [90, 918,",
         "Option2: {rect: [90, 960,", "Option2:", 1, "\"Option2\" runs over its card's frame"},
        {"the conversation over the row", "dialogue.yaml", "[50, 600, 980, 1146]",
         "[50, 600, 980, 1200]", "DialogueSlip:", 1, "\"DialogueSlip\" covers the row's button"},
        {"an explanation over the task", "explanations.yaml", "[90, 620, 900, 900]",
         "[90, 560, 900, 900]", "ExplanationSlip:", 1,
         "\"ExplanationSlip[0]\" covers the task strip"},
        {"a name placed twice", "game.yaml", "HopeIcon:",
         "MenuButton: {rect: [0, 0, 9, 9]}\nHopeIcon:", "MenuButton: {rect: [0, 0, 9, 9]}", 1,
         "the object \"MenuButton\" is placed twice; names are unique in a screen"},
        {"a name the game needs missing", "game.yaml", "TaskText:", "TaskTexts:", "TaskTexts:", 1,
         "unknown object \"TaskTexts\" in this screen (did you mean \"TaskText\"?)"},
        {"an unknown key", "pause.yaml", "{rect: [100, 910, 700, 124], text:",
         "{rect: [100, 910, 700, 124], sise: 40, text:", "MainMenuButton:", 46,
         "unknown key \"sise\" in \"MainMenuButton\" (did you mean \"size\"?)"},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.what);
        // The folder is built anew for each fault, so that one edit doesn't add its errors to the
        // next report. The calls are made by hand because the framework runs them once per test,
        // not once per row.
        TearDown();
        SetUp();
        Spoil(fault.file, fault.from, fault.to);
        const std::string report = Report();
        const std::string expected = At(fault.file, fault.line, fault.column) + fault.message;
        // Searching instead of comparing lets an edit cause further errors, as moving one object
        // can break several rules.
        EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n" << report;
    }
}

TEST_F(LayoutCheckTest, AMissingNameIsReportedAtTheTopOfItsFile) {
    Spoil("game.yaml", "TaskText: {rect: [24, 0, 992, 84], size: 34}\n", "");
    const fs::path file = dir / "ui" / "game.yaml";
    const std::string report = Report();
    // A missing object has no line of its own, so the error points to the line of
    // "PanelsImage[0]:" at column 1. That line is looked up after the edit.
    EXPECT_NE(report.find(file.string() + ":" + std::to_string(LineOf(file, "PanelsImage[0]:")) +
                          ":1: error: the object \"TaskText\" that the game places is missing"),
              std::string::npos)
        << report;
}

TEST_F(LayoutCheckTest, TextsAreMeasuredAsTheGamesFontDrawsThem) {
    // A number on one line set smaller to fit a narrow frame, and words that wrap to more
    // lines than their frame holds.
    Spoil("game.yaml", "HopeText: {rect: [472, 418, 104, 68]",
          "HopeText: {rect: [472, 418, 24, 68]");
    // And the changes beside the stores, which show only once a card is answered: whichever
    // store the first card's answer moves, its change is set too small.
    for (const char* store :
         {"previousironText: {rect: [150, 124, ", "previousWaterText: {rect: [412, 124, ",
          "previousOilText: {rect: [674, 124, ", "previousFoodText: {rect: [936, 124, "}) {
        // The frames shrink from 120 to 30 px wide. All four are spoiled because the test doesn't
        // rely on which store the first card moves.
        Spoil("game.yaml", std::string(store) + "120, 50]", std::string(store) + "30, 50]");
    }
    Spoil("game.yaml", "ShipArrivedButtonText: {rect: [-150, -46, 300, 44]",
          "ShipArrivedButtonText: {rect: [4, 96, 142, 50]");
    const fs::path out = dir / "out.txt";
    // The check runs in the real executable, and both of its output streams go to a file inside
    // the case's folder, which TearDown removes with the rest.
    const std::string command = std::string(HOPE_EXECUTABLE) + " --check-content " + dir.string() +
                                " >" + out.string() + " 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code itself, so the code has to be taken out
    // of it. A failed check must end with 1.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string report = Slurp(out);
    for (const std::string& expected :
         {At("game.yaml", "HopeText:") + "\"HopeText\" shows \"",
          At("game.yaml", "ShipArrivedButtonText:") + "\"ShipArrivedButtonText\" shows \"Gemi "
                                                      "döndü!\""}) {
        EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n" << report;
    }
    // The object's name is left out here, since it depends on the store that the first answer
    // changes. The words "after a choice" show that the check also measures the state that follows
    // an answer.
    EXPECT_NE(report.find("px (Game at 9:16 in Turkish after a choice, the card); no text may be "
                          "under 33"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("in a frame 50 tall (Game at 9:16 in Turkish, the whole row of "
                          "buttons); it runs out of its frame"),
              std::string::npos)
        << report;
}

TEST_F(LayoutCheckTest, AtALargerTextSizeTheGrownTextsAreMeasuredAndNamedWithTheSize) {
    // A target too small, which a text size cannot mend or spoil, beside the day's caption,
    // whose frame holds one line at its own size and not at the largest.
    Spoil("game.yaml", "MenuButton: {rect: [940, 278, 124, 124]",
          "MenuButton: {rect: [940, 278, 100, 100]");
    ContentErrors errors;
    const Content content = Content::Load(dir, errors);
    ASSERT_TRUE(errors.Empty()) << errors.Joined();
    LayoutCheckOptions options;
    // One line for every label, as tall as the font's line at the size asked.
    options.drawnHeight = [](const TextLabel&, const Rect&, float size) { return size * 1.17f; };
    options.textScale = 1.4f;
    // Limits this run to rules about text. The small target stays in the layout, and the second
    // run below must still find it.
    options.textsOnly = true;
    CheckLayouts(content, errors, options);
    const std::string report = errors.Joined();
    EXPECT_NE(report.find(At("game.yaml", "DayCaption:") +
                          "\"DayCaption\" shows \"Gün\" 55.7 px tall in a frame 42 tall (Game at "
                          "9:16 in Turkish with text × 1.4, the card)"),
              std::string::npos)
        << report;
    EXPECT_EQ(report.find("MenuButton"), std::string::npos) << "reported once, at the normal size";

    // The second run gets its own error list, so what the first one found can't leak into its
    // result.
    ContentErrors atNormal;
    options.textScale = 1.0f;
    options.textsOnly = false;
    CheckLayouts(content, atNormal, options);
    EXPECT_EQ(atNormal.Joined().find("DayCaption"), std::string::npos) << atNormal.Joined();
    EXPECT_NE(atNormal.Joined().find("\"MenuButton\" is a target of 100 × 100"), std::string::npos);
}

TEST_F(LayoutCheckTest, TheGameRefusesToStartOnABrokenLayout) {
    Spoil("game.yaml", "TaskText: {rect: [24, 0, 992, 84], size: 34}\n", "");
    // The save's path lies inside the case's folder and doesn't exist yet, so its absence
    // afterwards proves that the refusal came before a save was created.
    const std::string play = std::string(HOPE_EXECUTABLE) + " --headless --content " +
                             dir.string() + " --script /dev/null --save " +
                             (dir / "s.db").string() + " >/dev/null 2>&1";
    const int status = std::system(play.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_FALSE(fs::exists(dir / "s.db")) << "and touches no save";
}

}  // namespace
}  // namespace hope
