/*
 * Checks what the options of a card tell the player before one is chosen, and that the choice then
 * moves the ledger accordingly. The first test calls the preview functions on a card filled in by
 * hand, with no game running. The others start a game, change ledger fields or card effects, and
 * compare the marks or panels with what Choose does. Fields written directly need UpdateSourceText
 * before the marks are read. The last two tests cover explanations that open at a first change.
 */
#include <gtest/gtest.h>

#include "game/economy/BuildingPanel.h"
#include "game/ledger/ChoicePreview.h"
#include "platform/PushButton.h"
#include "support/GameFixture.h"

namespace hope {
namespace {

// ---------------------------------------------------------------------------------------
// What an option shows before it is chosen

TEST(ChoicePreviewTest, MarksFollowTheRulesOfTheChoice) {
    // Option 1 gets four effects and option 2 a single one. Fields left alone must give no mark,
    // so the text lists also check how many marks there are.
    selectioneffects card;
    card.ironEffect1 = -12;
    card.HopeEffect1 = 3;
    card.RichAndPoorEffect1 = -1;
    card.AdultPopulationEffect1 = 1;
    card.FoodEffect2 = 8;
    // For example, iron -12 stays 12 through day 30 and becomes 24 on day 31, where the mark
    // without amounts doubles its arrow. Population 1 stays 1 on both sides of that limit, and the
    // food of option 2 goes from 8 to 16.
    const struct {
        int option;
        float day;
        bool amounts;
        std::vector<std::string> texts;
    } cases[] = {
        // Day 30 still counts once; hope and the balance always move twice the card's value.
        {1, 0, false, {"▼", "▲", "◀", "▲"}},      {1, 30, false, {"▼", "▲", "◀", "▲"}},
        {1, 31, false, {"▼▼", "▲", "◀", "▲"}},    {1, 5, true, {"▼12", "▲6", "◀2", "▲1"}},
        {1, 31, true, {"▼24", "▲6", "◀2", "▲1"}}, {2, 31, true, {"▲16"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "option " << c.option << " day " << c.day);
        std::vector<std::string> texts;
        for (const PreviewMark& mark : PreviewMarks(card, c.option, c.day))
            texts.push_back(PreviewText(mark, c.amounts));
        EXPECT_EQ(texts, c.texts);
    }
    // The order of the marks is fixed as well: iron first and the balance third, as in the lists
    // above.
    const auto marks = PreviewMarks(card, 1, 0);
    ASSERT_EQ(marks.size(), 4u);
    EXPECT_EQ(std::string(PreviewIcon(marks[0].kind)), "art/icons/iron.svg");
    EXPECT_EQ(std::string(PreviewIcon(marks[2].kind)), "art/icons/balance.svg");
}

class ReadingTheChoiceTest : public test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartGame();
        Frames(1);
    }
    // The label's name ends in the numeric value of the kind. Tests below spell out
    // Option1Preview0 for iron and Option1Preview4 for hope, so renumbering PreviewKind would
    // point them at other marks. A mark that does not exist is not found, so ask only for one the
    // card has.
    std::string Mark(int option, PreviewKind kind) {
        return Card()
            ->FindByName("Option" + std::to_string(option) + "Preview" +
                         std::to_string(static_cast<int>(kind)))
            ->GetComponent<TextLabel>()
            ->Text();
    }
    BuildingPanel& building() { return *Find("Systems")->GetComponent<BuildingPanel>(); }
};

TEST_F(ReadingTheChoiceTest, TheStoresShowWhatATapTakesAndTheUniversityShowsTheRest) {
    // The small deck: option 1 costs 10 iron, option 2 costs 5 hope (10 on the bar).
    const struct {
        float day, iron;
        bool university;
        std::string ironMark, hopeMark;
        float ironTaken;  // by a tap on option 1
    } cases[] = {
        {5, 100, false, "▼10", "▼", 10},
        {30, 100, false, "▼10", "▼", 10},  // the first episode's day still counts once
        {31, 100, false, "▼20", "▼", 20},
        {31, 20, false, "▼20", "▼", 20},  // exactly all of it
        {31, 15, false, "0", "▼", 0},     // the doubled cost does not fit: the stores stay
        {5, 100, true, "▼10", "▼10", 10},
        {31, 100, true, "▼20", "▼10", 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "day " << c.day << " iron " << c.iron);
        StartGame();
        ledger().Time = c.day;
        ledger().iron = c.iron;
        // With 2 in this field the hope mark shows its amount, and with 0 it shows the bare arrow.
        building().ÜniversiteİnşaEdildiMi = c.university ? 2 : 0;
        ledger().UpdateSourceText();
        EXPECT_EQ(Mark(1, PreviewKind::Iron), c.ironMark);
        EXPECT_EQ(Mark(2, PreviewKind::Hope), c.hopeMark);
        EXPECT_EQ(Card()->FindByName("Option1Preview4"), nullptr) << "option 1 leaves hope alone";
        const float hope = ledger().Hope;
        // Option 2 is tried first because it leaves iron alone, so the full amount is still there
        // for option 1.
        Choose(2);
        EXPECT_EQ(ledger().Hope, hope - 10) << "what option 2 moves, whether it says so or not";
        // Choosing moves the day on, so it is set back. Otherwise the row for day 30 would be
        // charged the doubled price of day 31.
        ledger().Time = c.day;
        ledger().UpdateSourceText();
        Choose(1);
        EXPECT_EQ(ledger().iron, c.iron - c.ironTaken);
    }
}

TEST_F(ReadingTheChoiceTest, AnOptionTheStoresCannotPayIsMarkedUntilAPaydayPaysForIt) {
    // Reads both signs of an unpayable option and checks that they agree, so each call is a test
    // of its own. Card() is asked anew every time, since a choice brings a new card.
    const auto marked = [&](int option) {
        const std::string name = "Option" + std::to_string(option);
        const bool dimmed = Card()->FindByName(name)->GetComponent<PushButton>()->Dimmed();
        const bool sign = Card()->FindByName(name + "Short")->ActiveSelf();
        EXPECT_EQ(dimmed, sign) << "the sign and the dimmed button go together";
        return dimmed;
    };
    const auto ironColour = [&] {
        return Card()->FindByName("Option1Preview0")->GetComponent<TextLabel>()->GetColour();
    };
    // Taken while the stores can still pay, to be compared with the colour after the payday.
    const Colour payable = ironColour();
    ledger().iron = 6;
    workers().slider[0]->SetValue(4);  // 4 iron a week
    // With the countdown at 1 the next choice brings the payday: 6 + 4 = 10 iron, exactly the
    // price, and the mark goes. At 9 it is one short and returns.
    ledger().TimeGeriSayım = 1;
    ledger().UpdateSourceText();
    EXPECT_TRUE(marked(1)) << "10 iron asked, 6 held";
    EXPECT_FALSE(marked(2));
    EXPECT_EQ(ironColour(), ChoicePreview::kShort) << "the short store's mark stands out";
    Choose(2);  // the payday comes with the day: 10 iron
    EXPECT_EQ(ledger().iron, 10);
    EXPECT_FALSE(marked(1)) << "a new card, and the stores can pay it";
    EXPECT_EQ(ironColour(), payable);
    ledger().iron = 9;
    ledger().UpdateSourceText();
    EXPECT_TRUE(marked(1)) << "the marks follow the refresh, not the next card";
}

// ---------------------------------------------------------------------------------------
// The balance, never hidden once it can end the game

TEST_F(ReadingTheChoiceTest, TheBalanceShowsAndIsExplainedTheMomentItMoves) {
    EXPECT_FALSE(Shown("RichAndPoorBar")) << "a new game's balance has not moved";
    CardEffects().HopeEffect1 = 1;
    Choose(1);
    EXPECT_FALSE(Shown("RichAndPoorBar"));
    EXPECT_FALSE(Shown("panelsBilgilendirme[5]"));
    // The balance moves by twice the card's value, so -0.5 takes it from 50 to 49.
    CardEffects().RichAndPoorEffect1 = -0.5f;
    Choose(1);
    EXPECT_EQ(ledger().RichAndPoor, 49);
    EXPECT_TRUE(Shown("RichAndPoorBar"));
    EXPECT_TRUE(Shown("panelsBilgilendirme[5]"));
    // The saved flag is what keeps the panel closed after the restart below.
    EXPECT_EQ(store.GetInt("PanelBilgilendirmeYapıldıMı5"), 1);
    StartGame();
    EXPECT_TRUE(Shown("RichAndPoorBar")) << "a continued game keeps it in view";
    EXPECT_FALSE(Shown("panelsBilgilendirme[5]")) << "explained once";
}

TEST_F(ReadingTheChoiceTest, TheTaskIsExplainedTheFirstTimeItMovesOn) {
    // Tasks are added to both languages before StartGame, so that the game begins with them in
    // place.
    for (int stage = 0; stage < 7; ++stage) {
        content.tasks.turkish.push_back("Görev " + std::to_string(stage));
        content.tasks.english.push_back("Task " + std::to_string(stage));
    }
    StartGame();
    EXPECT_FALSE(Shown("panelsBilgilendirme[4]")) << "the first task is not a change";
    // From day 28 the first choice still leaves the task as it was, and the second brings the
    // entry with index 1.
    ledger().Time = 28;
    Choose(1);
    EXPECT_FALSE(Shown("panelsBilgilendirme[4]"));
    Choose(1);
    EXPECT_EQ(Label("TaskText").Text(), "Task 1");
    EXPECT_TRUE(Shown("panelsBilgilendirme[4]"));
    EXPECT_EQ(store.GetInt("PanelBilgilendirmeYapıldıMı4"), 1);
}

}  // namespace
}  // namespace hope
