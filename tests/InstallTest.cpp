#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/FreshDir.h"
#include "support/Slurp.h"

namespace hope {
namespace {

namespace fs = std::filesystem;

int ExitStatusOf(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// As a packager does it: installed into one prefix, then moved to another (a package's
// files unpacked elsewhere, a Flatpak's /app), the game must find its content and its icon
// from where it is, and nothing from the build or the source tree.
TEST(InstallTest, TheInstalledGameRunsFromAnyPrefixWithItsDesktopFiles) {
    const fs::path dir = test::FreshDir("install");
    const fs::path staged = dir / "staged";
    ASSERT_EQ(ExitStatusOf("cmake --install " + std::string(HOPE_BUILD_DIR) + " --prefix " +
                           staged.string() + " >" + (dir / "install.txt").string() + " 2>&1"),
              0)
        << test::Slurp(dir / "install.txt");
    const fs::path prefix = dir / "moved" / "elsewhere";
    fs::create_directories(prefix.parent_path());
    fs::rename(staged, prefix);

    const fs::path share = prefix / HOPE_INSTALL_DATAROOTDIR;
    const std::string id = HOPE_APP_ID;
    const fs::path game = prefix / HOPE_INSTALL_BINDIR / "hope-colony";
    // One program, with nothing of the game beside it to load.
    for (const auto& entry : fs::recursive_directory_iterator(prefix)) {
        EXPECT_NE(entry.path().extension(), ".so") << entry.path();
    }
    for (const fs::path& file :
         {share / "applications" / (id + ".desktop"), share / "metainfo" / (id + ".metainfo.xml"),
          share / "icons/hicolor/scalable/apps" / (id + ".svg"),
          share / "icons/hicolor/16x16/apps" / (id + ".png"),
          share / "icons/hicolor/48x48/apps" / (id + ".png"),
          share / "icons/hicolor/256x256/apps" / (id + ".png"),
          share / "icons/hicolor/512x512/apps" / (id + ".png"),
          share / "hope-colony/content/texts.yaml"}) {
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
    }
    const std::string manual = test::Slurp(prefix / HOPE_INSTALL_MANDIR / "man6/hope-colony.6");
    EXPECT_NE(manual.find("test\\-keys"), std::string::npos) << "the manual is --help's";

    // The checks a distribution runs on the entry and the description.
    EXPECT_EQ(ExitStatusOf("desktop-file-validate " +
                           (share / "applications" / (id + ".desktop")).string() + " >" +
                           (dir / "desktop.txt").string() + " 2>&1"),
              0)
        << test::Slurp(dir / "desktop.txt");
    EXPECT_EQ(ExitStatusOf("appstreamcli validate --no-net " +
                           (share / "metainfo" / (id + ".metainfo.xml")).string() + " >" +
                           (dir / "metainfo.txt").string() + " 2>&1"),
              0)
        << test::Slurp(dir / "metainfo.txt");

    // Its content from its own share/, checked whole; a first frame drawn from it.
    const std::string quiet = "env XDG_STATE_HOME=" + dir.string() +
                              " XDG_CACHE_HOME=" + dir.string() + " XDG_DATA_HOME=" + dir.string() +
                              " ";
    ASSERT_EQ(ExitStatusOf(quiet + game.string() + " --check-content >" +
                           (dir / "check.txt").string() + " 2>&1"),
              0)
        << test::Slurp(dir / "check.txt");
    EXPECT_EQ(test::Slurp(dir / "check.txt"),
              "Content in " + (share / "hope-colony/content").string() + ": no errors.\n");
    ASSERT_EQ(ExitStatusOf(quiet + game.string() + " --scene MainMenu --screenshot " +
                           (dir / "menu.png").string() + " --save " + (dir / "save.db").string() +
                           " >" + (dir / "shot.txt").string() + " 2>&1"),
              0)
        << test::Slurp(dir / "shot.txt");
    EXPECT_GT(fs::file_size(dir / "menu.png"), 10000u);

    // Its content taken away, it says where it looked: never in the tree it was built from.
    fs::rename(share / "hope-colony", dir / "away");
    EXPECT_NE(ExitStatusOf(quiet + game.string() + " --check-content >" +
                           (dir / "gone.txt").string() + " 2>&1"),
              0);
    const std::string gone = test::Slurp(dir / "gone.txt");
    EXPECT_NE(gone.find((share / "hope-colony/content").string()), std::string::npos) << gone;
    EXPECT_EQ(gone.find(HOPE_SOURCE_CONTENT_DIR), std::string::npos) << gone;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace hope
