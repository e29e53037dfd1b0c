/*
 * Checks what the player is shown about a choice and its consequences. One test passes a card
 * directly to the preview functions; the others start a game through the fixture, alter the card,
 * the ledger or a building, run frames or choose, and then look at the scene's labels and panels.
 * The one-time explanations also leave a mark in the save store, which is why one test starts the
 * game a second time.
 */
#include <gtest/gtest.h>

#include "core/ChoicePreview.h"
#include "economy/BuildingPanel.h"
#include "support/GameFixture.h"

namespace hope {
namespace {

// ---------------------------------------------------------------------------------------
// What an option shows before it is chosen

TEST(ChoicePreviewTest, MarksFollowTheRulesOfTheChoice) {
    // Option 1 moves four things and option 2 only food. After day 30 iron goes from 12 to 24 and
    // food from 8 to 16, while the population stays at 1. Hope 3 shows as 6 and the balance -1 as
    // 2 on any day.
    selectioneffects card;
    card.ironEffect1 = -12;
    card.HopeEffect1 = 3;
    card.RichAndPoorEffect1 = -1;
    card.AdultPopulationEffect1 = 1;
    card.FoodEffect2 = 8;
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
    // The marks are read by position below, iron first and the balance third, so the count is
    // asserted before indexing.
    const auto marks = PreviewMarks(card, 1, 0);
    ASSERT_EQ(marks.size(), 4u);
    EXPECT_EQ(std::string(PreviewIcon(marks[0].kind)), "art/icons/iron.svg");
    EXPECT_EQ(std::string(PreviewIcon(marks[2].kind)), "art/icons/balance.svg");
}

class ReadingTheChoiceTest : public test::GameFixture {
  protected:
    // One frame runs after the start, so a test body sees labels that have been updated at least
    // once.
    void SetUp() override {
        GameFixture::SetUp();
        StartGame();
        Frames(1);
    }
    // Builds a name such as Option1Preview4, where the number is the value of the kind. The lookup
    // result is used unchecked, so this is only for marks that exist; a missing one is tested with
    // FindByName directly.
    std::string Mark(int option, PreviewKind kind) {
        return Card()
            ->FindByName("Option" + std::to_string(option) + "Preview" +
                         std::to_string(static_cast<int>(kind)))
            ->GetComponent<TextLabel>()
            ->Text();
    }
    BuildingPanel& building() { return *Find("Systems")->GetComponent<BuildingPanel>(); }
};

TEST_F(ReadingTheChoiceTest, EachOptionShowsWhatItMovesAndTheUniversityShowsHowMuch) {
    // The small deck: option 1 costs 10 iron, option 2 costs 5 hope.
    EXPECT_EQ(Mark(1, PreviewKind::Iron), "▼");
    EXPECT_EQ(Mark(2, PreviewKind::Hope), "▼");
    EXPECT_EQ(Card()->FindByName("Option1Preview4"), nullptr) << "option 1 leaves hope alone";
    // The labels follow the ledger only when a frame runs, hence Frames after the change. The
    // arrow doubles because 10 iron now counts as 20.
    ledger().Time = 31;
    Frames(1);
    EXPECT_EQ(Mark(1, PreviewKind::Iron), "▼▼");
    EXPECT_EQ(Mark(2, PreviewKind::Hope), "▼") << "hope is not doubled after day 30";
    // At this value the labels add amounts to the arrows: iron 10 doubled by the day is 20, and
    // hope 5 is 10 by its own constant doubling.
    building().ÜniversiteİnşaEdildiMi = 2;
    Frames(1);
    EXPECT_EQ(Mark(1, PreviewKind::Iron), "▼20");
    EXPECT_EQ(Mark(2, PreviewKind::Hope), "▼10");
}

// ---------------------------------------------------------------------------------------
// The balance, never hidden once it can end the game

TEST_F(ReadingTheChoiceTest, TheBalanceShowsAndIsExplainedTheMomentItMoves) {
    EXPECT_FALSE(Shown("RichAndPoorBar")) << "a new game's balance has not moved";
    // A choice that moves only hope must leave both the bar and its explanation hidden.
    CardEffects().HopeEffect1 = 1;
    Choose(1);
    EXPECT_FALSE(Shown("RichAndPoorBar"));
    EXPECT_FALSE(Shown("panelsBilgilendirme[5]"));
    // The balance moves by twice the card's value, so -0.5 takes off one whole point and leaves
    // 49.
    CardEffects().RichAndPoorEffect1 = -0.5f;
    Choose(1);
    EXPECT_EQ(ledger().RichAndPoor, 49);
    EXPECT_TRUE(Shown("RichAndPoorBar"));
    EXPECT_TRUE(Shown("panelsBilgilendirme[5]"));
    EXPECT_EQ(store.GetInt("PanelBilgilendirmeYapıldıMı5"), 1);
    // The same store is used again, so the moved balance and the stored 1 both carry over: the bar
    // returns and the explanation does not.
    StartGame();
    EXPECT_TRUE(Shown("RichAndPoorBar")) << "a continued game keeps it in view";
    EXPECT_FALSE(Shown("panelsBilgilendirme[5]")) << "explained once";
}

TEST_F(ReadingTheChoiceTest, TheTaskIsExplainedTheFirstTimeItMovesOn) {
    for (int stage = 0; stage < 7; ++stage) {
        content.tasks.turkish.push_back("Görev " + std::to_string(stage));
        content.tasks.english.push_back("Task " + std::to_string(stage));
    }
    StartGame();
    EXPECT_FALSE(Shown("panelsBilgilendirme[4]")) << "the first task is not a change";
    // The first choice from day 28 still belongs to the first task; the second one moves on to the
    // task with index 1.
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
