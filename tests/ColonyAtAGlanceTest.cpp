/*
 * Checks what the screen tells a player in plain view: hope as a number, the scales with their
 * marks and side names, the cause of a fall, the one-time explanation of the sideways marks, and
 * the chart of the days. Most tests set ledger values, call UpdateSourceText and then read the
 * labels in English or Turkish. The real game texts are loaded after StartGame, so labels can be
 * compared word for word. What must outlast a restart, such as an explanation already given or an
 * old account, goes through the store.
 */
#include <gtest/gtest.h>

#include <string>

#include "colony/SaveKeys.h"
#include "game/story/Chronicle.h"
#include "support/GameFixture.h"

namespace hope {
namespace {

// What the bars along the top tell a player without reading any explanation.
class ColonyAtAGlanceTest : public test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartGame();
        // Loaded once the scene is there. The tests of this class that start another game load the
        // texts again after it.
        engine->language().Load(test::GameTexts());
    }
};

TEST_F(ColonyAtAGlanceTest, HopesNumberFollowsHopeAsItsBarShowsIt) {
    EXPECT_EQ(Label("HopeText").Text(), "50") << "a new colony's hope";
    // The number is rounded to a whole and does not go below 0: 12.6 reads 13, and -6 reads 0.
    const struct {
        float hope;
        const char* shown;
    } cases[] = {{37, "37"}, {100, "100"}, {0, "0"}, {-6, "0"}, {12.6f, "13"}};
    for (const auto& c : cases) {
        ledger().Hope = c.hope;
        ledger().UpdateSourceText();
        EXPECT_EQ(Label("HopeText").Text(), c.shown) << c.hope;
        // A hope of 0 loses the game, and the number has to stay up even then.
        EXPECT_TRUE(Shown("HopeText"));
    }
}

TEST_F(ColonyAtAGlanceTest, TheScalesShowTheirMiddleTheirDeadlyEndsAndBothSidesNamed) {
    EXPECT_FALSE(Shown("BalanceSides[0]")) << "hidden with the scales until they tip";
    // Six points off the even 50, enough to bring the scales up along with their marks.
    ledger().RichAndPoor = 44;
    ledger().UpdateSourceText();
    for (const char* mark : {"BalanceCentre", "BalanceEnds[0]", "BalanceEnds[1]"})
        EXPECT_TRUE(Shown(mark)) << mark;
    // The middle mark at the bar's middle, the ends at its ends.
    const Rect bar = Find("RichAndPoorBar")->LocalRect();
    // The marks are placed relative to the bar's left edge, so the bar's width enters the sums but
    // its own x does not.
    const Rect centre = Find("BalanceCentre")->LocalRect();
    EXPECT_FLOAT_EQ(centre.x + centre.w / 2, bar.w / 2);
    EXPECT_FLOAT_EQ(Find("BalanceEnds[0]")->LocalRect().x, 0);
    const Rect right = Find("BalanceEnds[1]")->LocalRect();
    EXPECT_FLOAT_EQ(right.x + right.w, bar.w);
    const struct {
        const char* language;
        const char* left;
        const char* right;
    } cases[] = {{"English", "◀ Settlers", "Financiers ▶"},
                 {"Turkish", "◀ İlk Gelenler", "Finansörler ▶"}};
    for (const auto& c : cases) {
        // Switching the language rewrites labels that are already up; no refresh of the ledger
        // comes in between.
        engine->language().SetLanguage(c.language);
        EXPECT_TRUE(Shown("BalanceSides[0]"));
        EXPECT_EQ(Label("BalanceSides[0]").Text(), c.left) << c.language;
        EXPECT_EQ(Label("BalanceSides[1]").Text(), c.right) << c.language;
    }
}

TEST_F(ColonyAtAGlanceTest, TheFallenColonyNamesItsCauseInPlainWords) {
    // The balance is lost at 0 or below and at 100 or above, hope at 0. When both are lost the
    // balance is named, so the order in which the game tests them shows on the panel.
    const struct {
        float hope, balance;
        const char* language;
        const char* cause;
    } cases[] = {
        {0, 50, "English", "Hope ran out: the lantern went dark."},
        {0, 50, "Turkish", "Umut tükendi: fener söndü."},
        {50, 0, "English", "The first settlers rose: the scales reached their end."},
        {50, -3, "Turkish", "İlk Gelenler ayaklandı: terazi onların ucuna dayandı."},
        {50, 100, "English", "The financiers rose: the scales reached their end."},
        {50, 100, "Turkish", "Finansörler ayaklandı: terazi onların ucuna dayandı."},
        // Both at an end: the balance's cause, as the closing sentence tells it.
        {0, 100, "English", "The financiers rose: the scales reached their end."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.language << " " << c.hope << " " << c.balance);
        // A loss is kept in the store and would carry over into the next row. The language is
        // stored before StartGame for the same reason: the wipe removed it.
        store.DeleteAll();
        store.SetString("LocalizationSetting", c.language);
        StartGame();
        engine->language().Load(test::GameTexts());
        ledger().Hope = c.hope;
        ledger().RichAndPoor = c.balance;
        ledger().UpdateSourceText();
        ASSERT_TRUE(Shown("GameOverPnl"));
        EXPECT_TRUE(Shown("GameOverCause"));
        EXPECT_EQ(Label("GameOverCause").Text(), c.cause);
    }
}

// Half the deck's cards move the scales with their second option.
class SidewaysMarksTest : public test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Every second card from index 1 on, so that a run meets cards with the marks and cards
        // without. The deck has to be changed before StartGame deals from it.
        for (std::size_t i = 1; i < content.deck.base.size(); i += 2)
            content.deck.base[i].options[1].effects.richAndPoor = 3;
    }
    // Either option is enough: the marks concern what the card shows, whichever side is chosen
    // later.
    bool CardMovesTheScales() {
        const selectioneffects& e = CardEffects();
        return e.RichAndPoorEffect1 != 0 || e.RichAndPoorEffect2 != 0;
    }
    bool Explained() { return Shown("panelsBilgilendirme[7]"); }
};

TEST_F(SidewaysMarksTest, TheSidewaysMarksAreExplainedOnceWhenFirstOnShow) {
    StartGame();
    ASSERT_TRUE(Shown("panelsBilgilendirme[6]")) << "hope is explained at the first start";
    int seen = 0;
    // Runs until the first card that moves the scales, or 24 turns at most so that an unlucky deal
    // cannot hang the test.
    for (int turn = 0; turn < 24 && seen == 0; ++turn) {
        Frames(1);
        if (CardMovesTheScales()) {
            ++seen;
            // Under hope's explanation the card is not read yet: the marks' one follows it.
            EXPECT_FALSE(Explained());
            ASSERT_TRUE(Find("ExplanationClose[6]")->GetComponent<PushButton>()->Click());
            // The marks' panel opens in a frame after hope's has closed, not within the click.
            Frames(1);
            ASSERT_TRUE(Explained()) << "the first card with a sideways mark, turn " << turn;
            engine->language().Load(test::GameTexts());
            EXPECT_NE(Label("ExplanationText[7]").Text().find("◀"), std::string::npos);
            ASSERT_TRUE(Find("ExplanationClose[7]")->GetComponent<PushButton>()->Click());
        } else {
            EXPECT_FALSE(Explained()) << "no card so far had a sideways mark, turn " << turn;
        }
        // Also taken after the marked card, so the checks below begin on the card that follows it.
        Choose(1);
    }
    // Without this the test would pass when no marked card came up and nothing had been tried.
    ASSERT_EQ(seen, 1) << "a card with a sideways mark came up";
    EXPECT_FALSE(Explained());
    // Never again: not on the next cards with the marks, nor after the game starts anew.
    for (const bool restart : {false, true}) {
        // The second round starts a game on the same store, where the flag checked at the end
        // keeps the panel shut.
        if (restart) StartGame();
        for (int turn = 0; turn < 12; ++turn) {
            Frames(1);
            EXPECT_FALSE(Explained()) << "restart " << restart << ", turn " << turn;
            Choose(1);
        }
    }
    EXPECT_EQ(store.GetInt("PanelBilgilendirmeYapıldıMı7"), 1);
}

TEST_F(ColonyAtAGlanceTest, TheChartPlotsTheScalesWithTheStocksOnAScaleEvenFromAnOldAccount) {
    for (int i = 0; i < 3; ++i) Choose(1);
    ASSERT_EQ(ledger().Time, 3);
    // An account written before the balance was kept: six numbers a day.
    store.SetString(keys::ChronicleDays,
                    "0,50,100,100,100,100;1,50,90,100,100,100;2,50,80,100,100,240;");
    // Reads the three stored days and adds today, day 3, which makes four entries. Only the new
    // one has a balance.
    StartGame();
    engine->language().Load(test::GameTexts());
    Chronicle& chronicle = *Find("Systems")->GetComponent<Chronicle>();
    ASSERT_EQ(chronicle.Days().size(), 4u) << "the old days and today";
    EXPECT_FALSE(chronicle.Days()[2].balance.has_value());
    ASSERT_TRUE(chronicle.Days().back().balance.has_value());
    ledger().Hope = 0;
    ledger().UpdateSourceText();
    Frames(1);
    ASSERT_TRUE(Shown("GameOverPnl"));

    const Chronicle::Chart& chart = chronicle.GameOverChart;
    ASSERT_EQ(chart.dots.size(), 6u) << "hope, the four stocks and the scales";
    const Rect area = chart.area;
    // The scales only where the days kept them: today's, halfway up at an even balance.
    const auto& balance = chart.dots[5];
    // A dot exists for the earlier days too, but it is switched off where the account has no
    // balance to plot.
    EXPECT_FALSE(balance.front()->ActiveSelf());
    ASSERT_TRUE(balance.back()->ActiveSelf());
    // Hope and the scales are plotted out of 100: a balance of 50 gives area.y + area.h × 0.5, the
    // middle.
    EXPECT_NEAR(balance.back()->LocalRect().Centre().y,
                area.y + area.h * (1 - ledger().RichAndPoor / 100), 0.5f);
    // The stocks share one scale up to the highest of them: food's 240 at the top.
    ASSERT_EQ(chart.stockScale.size(), 3u);
    // The labels run from the highest stock of any day down to nothing, with half of it between:
    // 240, 120, 0.
    EXPECT_EQ(chart.stockScale[0]->Text(), "240");
    EXPECT_EQ(chart.stockScale[1]->Text(), "120");
    EXPECT_EQ(chart.stockScale[2]->Text(), "0");
    // The line runs from day 0 to day 3, so two thirds along it is day 2, when food stood at 240.
    // This counts on the dots being spread evenly over the days.
    const std::size_t atDay2 = chart.dots[4].size() * 2 / 3;
    EXPECT_NEAR(chart.dots[4][atDay2]->LocalRect().Centre().y, area.y, 0.5f);
    EXPECT_EQ(Label("GameOverChartScaleLeft[0]").Text(), "100");
    EXPECT_EQ(chart.firstDay->Text(), "day 0");
    EXPECT_EQ(chart.lastDay->Text(), "day 3");
    // Each line named in its colour beside its end, the names apart and inside the chart.
    ASSERT_EQ(chart.names.size(), 6u);
    EXPECT_EQ(Label("GameOverChartLegend[5]").Text(), "scales");
    const Rect frame = Find("GameOverChart")->LocalRect();
    for (std::size_t line = 0; line < 6; ++line) {
        const Rect words = chart.names[line]->LocalRect();
        EXPECT_TRUE(chart.names[line]->ActiveInHierarchy()) << line;
        EXPECT_GE(words.x, area.x + area.w) << line;
        EXPECT_GE(words.y, 0) << line;
        EXPECT_LE(words.y + words.h, frame.h) << line;
        for (std::size_t other = 0; other < line; ++other) {
            const Rect o = chart.names[other]->LocalRect();
            // Two names are apart when one starts at or below the other's bottom edge; checking
            // each against the earlier ones covers every pair.
            EXPECT_TRUE(words.y >= o.y + o.h || o.y >= words.y + words.h) << line << " " << other;
        }
    }
    const float hopeEnd = chart.dots[0].back()->LocalRect().Centre().y;
    // One label height of slack, because a name may be pushed off its line's end to keep clear of
    // another.
    EXPECT_NEAR(chart.names[0]->LocalRect().Centre().y, hopeEnd, chart.names[0]->LocalRect().h)
        << "hope's name beside hope's end";
    engine->language().SetLanguage("Turkish");
    EXPECT_EQ(Label("GameOverChartLegend[5]").Text(), "terazi");
}

}  // namespace
}  // namespace hope
