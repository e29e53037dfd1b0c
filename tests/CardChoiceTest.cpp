/*
 * Plays turns of the game through its own scene: a test starts a game, sets the stores and the day
 * in the ledger, gives the card on show known effects, answers it, and reads back the ledger, the
 * scene and the recorded sounds. The order matters: the save and the conversations go in before
 * StartGame, the ledger values after it. Time is counted in frames, 60 to the second. Tap goes
 * through the pointer, and its answer does not count until the card has been up for 0.3 s.
 */
#include <gtest/gtest.h>

#include <functional>

#include "frontend/sdl/PointerInput.h"
#include "platform/ConversationPlayer.h"
#include "support/GameFixture.h"

namespace hope {
namespace {

// SetUp has already started one game. A test that needs another save, language or conversation
// prepares it and calls StartGame again, and takes its card pointer only after that call.
class CardChoiceTest : public test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartGame();
    }
    // A finger's tap on an option of the card on show, at its centre; the frame follows.
    void Tap(const char* option) {
        std::string why;
        // An ASSERT in a helper ends only the helper: after a failed tap the frame is not run, and
        // the calling test goes on with the failure recorded.
        ASSERT_TRUE(PointerInput::Tap(*scene, *Card()->FindByName(option), why)) << why;
        Frames(1);
    }
    void CloseTheExplanation() {
        SceneObject* close = scene->FindActive("ExplanationClose[6]");
        if (close != nullptr) close->GetComponent<PushButton>()->Click();
    }
    // Gives the card on show the effects of one option.
    void SetOption1(float iron, float food, float hope = 0) {
        // Sets three effects of option 1 only; option 2 and the other effects keep what the card
        // gave them. The effects belong to the card on show, so they must be set again after each
        // new card.
        selectioneffects& e = CardEffects();
        e.ironEffect1 = iron;
        e.FoodEffect1 = food;
        e.HopeEffect1 = hope;
    }
};

TEST_F(CardChoiceTest, AnAffordableChoiceAppliesItsEffectsAndAdvancesTheDay) {
    ledger().Time = 5;
    SceneObject* before = Card();
    // The cost equals the whole iron stock, which pins the limit: 100 - 100 leaves 0 and is still
    // payable.
    SetOption1(-100, -10);
    Choose(1);
    EXPECT_EQ(ledger().iron, 0);
    EXPECT_EQ(ledger().Food, 90);
    EXPECT_EQ(ledger().Time, 6);
    EXPECT_NE(Card(), nullptr);
    EXPECT_TRUE(engine->log().Contains("Normal kaynak tüketimi"));
    // The answered card must end up in YedekPanels exactly once: 0 would mean it was dropped, 2
    // that it was put there twice.
    EXPECT_EQ(std::count(deck().YedekPanels.begin(), deck().YedekPanels.end(), before), 1);
}

TEST_F(CardChoiceTest, AChoiceTheStockCannotPayShowsTheNoticeForOneSecond) {
    // One short of the cost of 100. Food could pay its 10, yet it must stay at 100, because an
    // option is refused as a whole.
    ledger().iron = 99;
    ledger().Time = 5;
    SceneObject* card = Card();
    SetOption1(-100, -10);
    engine->language().Load(test::GameTexts());
    CardEffects().Choose(1);
    EXPECT_TRUE(Shown("NotEnoughSourceText"));
    EXPECT_EQ(Label("NotEnoughSourceText").Text(), "Not enough iron");
    EXPECT_EQ(ledger().iron, 99);
    EXPECT_EQ(ledger().Food, 100);
    EXPECT_EQ(ledger().Time, 5);
    EXPECT_EQ(Card(), card) << "the card stays for another try";
    Frames(59);
    EXPECT_TRUE(Shown("NotEnoughSourceText"));
    Frames(1);
    EXPECT_FALSE(Shown("NotEnoughSourceText"));
}

TEST_F(CardChoiceTest, ARefusedTapChangesNothingAndNamesTheShortStoresClearOfTheSpeaker) {
    const struct {
        const char* language;
        float iron, food;
        const char* notice;
    } cases[] = {
        {"English", 5, 100, "Not enough iron"},
        {"Turkish", 5, 100, "Yeterli demir yok"},
        {"English", 5, 5, "Not enough iron and food"},
        {"Turkish", 5, 5, "Yeterli demir ve gıda yok"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.language << " " << c.notice);
        // The language is stored before StartGame, so that each case plays a game in its own
        // language.
        store.SetString("LocalizationSetting", c.language);
        StartGame();
        engine->language().Load(test::GameTexts());
        CloseTheExplanation();
        ledger().iron = c.iron;
        ledger().Food = c.food;
        // Both stores are asked for 10. Iron at 5 is short in each case, food only where it is 5,
        // and that decides whether the notice names one store or two. The hope of 2 shows that a
        // refused option gives nothing either.
        SetOption1(-10, -10, 2);
        ledger().UpdateSourceText();
        SceneObject* card = Card();
        const float hope = ledger().Hope;
        // The count from before the tap proves that the last sound is a new one and not left from
        // earlier play.
        const std::size_t sounds = engine->recordedAudio().Played().size();
        while (Card()->FindByName("Option1")->GetComponent<PushButton>()->RestLeft() > 0) Frames(1);
        // The loop above has run out the button's rest, so the tap is refused for want of stock
        // and not because the card is too new.
        Tap("Option1");
        EXPECT_EQ(Card(), card);
        EXPECT_EQ(ledger().iron, c.iron);
        EXPECT_EQ(ledger().Food, c.food);
        EXPECT_EQ(ledger().Hope, hope);
        EXPECT_EQ(ledger().Time, 0);
        ASSERT_TRUE(Shown("NotEnoughSourceText"));
        EXPECT_EQ(Label("NotEnoughSourceText").Text(), c.notice);
        // The words, the speaker and the face stay in view.
        const Rect notice = Find("NotEnoughSourceText")->WorldRect();
        for (const char* part : {"Speaker", "Person", "Request", "Option1", "Option2"}) {
            const Rect r = card->FindByName(part)->WorldRect();
            EXPECT_TRUE(notice.y + notice.h <= r.y || r.y + r.h <= notice.y) << part;
        }
        const auto& played = engine->recordedAudio().Played();
        ASSERT_GT(played.size(), sounds);
        EXPECT_EQ(played.back(), "sounds/refused.wav") << "the refusal is heard";
    }
}

TEST_F(CardChoiceTest, AfterDayThirtyStockEffectsAreDoubledOrSkipped) {
    struct Case {
        float iron, ironEffect, ironAfter;
    };
    // Past day 30 the effect of -10 counts as -20. From 50 that leaves 30; 15 could pay 10 but not
    // 20, so iron stays at 15. The hope of 2 gives 4 in both rounds, while the 3 adults are not
    // doubled.
    for (const Case c : {Case{50, -10, 30}, Case{15, -10, 15}}) {
        ledger().Time = 31;
        ledger().iron = c.iron;
        ledger().AdultPopulation = 80;
        SetOption1(c.ironEffect, 0, 2);
        CardEffects().AdultPopulationEffect1 = 3;
        const float hope = ledger().Hope;
        Choose(1);
        EXPECT_EQ(ledger().iron, c.ironAfter) << c.iron;
        EXPECT_EQ(ledger().Hope, hope + 4) << "hope applies even when the stocks are skipped";
        EXPECT_EQ(ledger().AdultPopulation, 83);
        EXPECT_EQ(ledger().Time, 32);
    }
}

TEST_F(CardChoiceTest, HopeIsCappedByTheHopeBarAndMayFallBelowZero) {
    // Hope effects count twice, whatever the day: 95 + 2 * 5 would be 105 and is cut to 100.
    ledger().Hope = 95;
    SetOption1(0, 0, 5);
    Choose(1);
    EXPECT_EQ(ledger().Hope, 100);
    // 50 - 2 * 30 is -10: the lower end is not cut off, and the game is over.
    ledger().Hope = 50;
    SetOption1(0, 0, -30);
    Choose(1);
    EXPECT_EQ(ledger().Hope, -10);
    EXPECT_TRUE(Shown("GameOverPnl"));
}

TEST_F(CardChoiceTest, EveryChoiceBringsANewCardOnEpisodeDaysToo) {
    // Day 30 is the day the first episode ends on: its card was seen, and must not stay.
    for (const float day : {29.0f, 30.0f, 70.0f}) {
        SCOPED_TRACE(day);
        ledger().Time = day;
        SceneObject* card = Card();
        // Even doubled to 2 on day 70 this can be paid, so no refusal can keep the old card on
        // show.
        SetOption1(-1, 0);
        Choose(1);
        EXPECT_EQ(ledger().Time, day + 1);
        EXPECT_NE(deck().CardOnShow(), card);
    }
}

TEST_F(CardChoiceTest, TwoTapsATenthOfASecondApartAnswerOneCard) {
    struct Case {
        const char* what;
        std::function<void(SaveStore&)> save;
        float day;
    };
    const Case cases[] = {
        {"a new game", [](SaveStore&) {}, 0},
        {"a continued game",
         [](SaveStore& s) {
             s.SetFloat("FirstEnterTheGameKey", 1);
             s.SetFloat("TimeKey", 12);
             s.SetFloat("TimeGeriSayımKey", 2);
             for (const char* stock : {"ironKey", "WaterKey", "OilKey", "FoodKey"})
                 s.SetFloat(stock, 100);
             s.SetFloat("HopeKey", 50);
             s.SetFloat("richAndPoor", 50);
             s.SetFloat("AdultPopulationKey", 80);
             s.SetFloat("ChildPopulationKey", 20);
             s.SetFloat("childWorkersKey", 0);
             s.SetFloat("ExtraWorkTimeKey", 0);
             for (const char* key :
                  {"lawLeftDayKey", "İnşaattakiBinaKey", "BuildingTimeKey", "İnşaatNaşladıMıKey",
                   "LimanİnşaEdildiMiKey", "ÜniversiteİnşaEdildiMiKey", "görevdekiShip",
                   "zenginlerGeldiMi"})
                 s.SetInt(key, 0);
             for (int i = 0; i < 4; ++i) {
                 const std::string n = std::to_string(i);
                 s.SetFloat("increasePrices" + n, 10);
                 s.SetFloat("çarpanlar" + n, 1);
                 s.SetFloat("seviyeler" + n, 1);
             }
         },
         12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the store takes the language with it, so it is written again before the case
        // adds its own save.
        store.DeleteAll();
        store.SetString("LocalizationSetting", "English");
        c.save(store);
        StartGame();
        CloseTheExplanation();
        ASSERT_EQ(ledger().Time, c.day);
        SceneObject* first = Card();
        // Tap runs a frame of its own. So 1 + 17 frames make the 18 of 0.3 s; after the answer, 1
        // + 5 make the 6 of 0.1 s, and the early tap's frame with 11 more brings the second card
        // to 18.
        Tap("Option2");
        EXPECT_EQ(ledger().Time, c.day) << "the card on show at the start is read first";
        Frames(17);  // 0.3 s since the start
        Tap("Option2");
        ASSERT_EQ(ledger().Time, c.day + 1);
        SceneObject* second = Card();
        ASSERT_NE(second, first);
        Frames(5);  // the second tap of a double tap, 0.1 s after the first
        Tap("Option2");
        EXPECT_EQ(ledger().Time, c.day + 1) << "the next card is not answered unseen";
        EXPECT_EQ(Card(), second);
        Frames(11);  // 0.3 s since the second card came
        Tap("Option2");
        EXPECT_EQ(ledger().Time, c.day + 2);
    }
}

TEST_F(CardChoiceTest, ACardThatAConversationBringsBackIsReadFirstToo) {
    test::AddConversation(content, "first", {{"NextPanel", {}}});
    StartGame();
    CloseTheExplanation();
    // The choice moves the day to 30, where the conversation starts; its NextPanel then brings the
    // card back.
    ledger().Time = 29;
    Choose(1);
    auto& player = *Find("Systems")->GetComponent<ConversationPlayer>();
    ASSERT_TRUE(player.IsPlaying());
    player.Continue();
    Frames(120);  // the words come in whole
    scene->FindActive("DialogueChoices[0]")->GetComponent<PushButton>()->Click();
    Frames(1);
    ASSERT_FALSE(player.IsPlaying());
    ASSERT_NE(Card(), nullptr);
    Tap("Option1");
    EXPECT_EQ(ledger().Time, 30) << "a tap on the last line does not answer the card after it";
    Frames(17);
    Tap("Option1");
    EXPECT_EQ(ledger().Time, 31);
}

TEST_F(CardChoiceTest, TheSeventhDayPaysProductionOnce) {
    ledger().Time = 6;
    // With the countdown at 1, this choice is the one that pays out and sets it back to 7.
    ledger().TimeGeriSayım = 1;
    workers().slider[0]->SetValue(10);
    workers().slider[3]->SetValue(20);
    const float iron = ledger().iron;
    const float food = ledger().Food;
    // The option does nothing itself, so the whole change is production: paid twice, iron would
    // rise by 20 and not by 10.
    SetOption1(0, 0);
    Choose(1);
    EXPECT_EQ(ledger().Time, 7);
    EXPECT_EQ(ledger().TimeGeriSayım, 7);
    EXPECT_EQ(ledger().iron, iron + 10);
    EXPECT_EQ(ledger().Food, food + 20);
}

TEST_F(CardChoiceTest, TheOptionButtonsAreTaggedAndLabelledFromTheCard) {
    SceneObject* card = Card();
    SceneObject* option1 = card->FindByName("Option1");
    EXPECT_EQ(option1->Tag(), "seçimbutonu");
    EXPECT_EQ(card->FindByName("Option1Text")->GetComponent<TextLabel>()->Text(), "Yes");
    // The card on show is relabelled in place; no new card is drawn in between.
    engine->language().SetLanguage("Turkish");
    EXPECT_EQ(card->FindByName("Option2Text")->GetComponent<TextLabel>()->Text(), "Hayır");
}

}  // namespace
}  // namespace hope
