#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "colony/Colony.h"
#include "core/SourceManager.h"
#include "economy/WorkersPanel.h"
#include "platform/ValueSlider.h"
#include "platform/Wiring.h"
#include "support/GameFixture.h"

// A link left unmade stops the scene's build with its name, never waits as a null.
namespace hope {
namespace {

std::string WhyNotWired(const std::function<void()>& check) {
    try {
        check();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "";
}

TEST(WiringTest, AnUnmadeLinkIsNamedWithItsComponent) {
    Colony colony;
    WorkersPanel workers(colony);
    ValueSlider line;
    workers.slider = {&line, &line, &line};
    EXPECT_EQ(WhyNotWired([&] { workers.CheckWiring(); }),
              "WorkersPanel.sourceManager, WorkersPanel.slider, WorkersPanel.sliderText are not "
              "wired")
        << "three sliders of four are not the four lines";

    SourceManager ledger(colony);
    workers.sourceManager = &ledger;
    workers.slider.push_back(&line);
    workers.sliderText.assign(4, nullptr);
    EXPECT_EQ(WhyNotWired([&] { workers.CheckWiring(); }), "WorkersPanel.sliderText is not wired");
    const std::string ledgerWhy = WhyNotWired([&] { ledger.CheckWiring(); });
    EXPECT_EQ(ledgerWhy.rfind("SourceManager.buildingPanel, SourceManager.shipYard, ", 0), 0u)
        << ledgerWhy;
    EXPECT_EQ(WhyNotWired([] { Wiring("Anything").Check(); }), "")
        << "nothing asked, nothing missing";
}

using BuiltSceneWiringTest = test::GameFixture;

TEST_F(BuiltSceneWiringTest, TheGameSceneMakesEveryLinkItsComponentsNeed) {
    StartGame();
    EXPECT_EQ(WhyNotWired([this] { ledger().CheckWiring(); }), "");
    EXPECT_EQ(&ledger().colony, &ledger().workersPanel->colony)
        << "one colony behind the ledger and the panels";
}

}  // namespace
}  // namespace hope
