/*
 * Checks how a purchase is shown against the current stores, and that a tap then does what was
 * shown. NewGame wipes the save and starts the game, Stores writes the amounts and refreshes the
 * display, and Tap presses the button. The labels and colours are read between the last two,
 * because a tap changes the stores and with them what the panel shows. Tables of cases carry the
 * amounts on either side of each limit.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/economy/PriceTags.h"
#include "support/GameFixture.h"

namespace hope {
namespace {

// Every purchase as the player finds it in its panel: dimmed or not, its price's colour,
// the line under it, and what a tap then takes.
class PriceTagsTest : public test::GameFixture {
  protected:
    // The price's colour reduced to three cases, so that a table can name the look it expects
    // instead of a colour value.
    enum class Look { Plain, Caution, Short };
    // Any colour other than the two PriceTags constants counts as Plain, so Plain means "no
    // warning colour" and not one particular shade.
    static Look LookOf(const Colour& c) {
        if (c == PriceTags::kShort) return Look::Short;
        if (c == PriceTags::kCaution) return Look::Caution;
        return Look::Plain;
    }
    // The language is written after DeleteAll, which would erase it, and before StartGame, so that
    // the setting is in the store when the game starts.
    void NewGame(const char* language) {
        store.DeleteAll();
        store.SetString("LocalizationSetting", language);
        StartGame();
        engine->language().Load(test::GameTexts());
    }
    // Writes the fields directly and refreshes last. The tests read colours and warnings straight
    // after this call without running a frame, so they depend on that refresh.
    void Stores(float iron, float water, float oil, float food, float hope = 50) {
        SourceManager& s = ledger();
        s.iron = iron;
        s.Water = water;
        s.Oil = oil;
        s.Food = food;
        s.Hope = hope;
        s.UpdateSourceText();
    }
    // The result of Find is dereferenced unchecked, so the name must belong to an object of the
    // scene that carries a PushButton.
    PushButton& Button(const std::string& name) { return *Find(name)->GetComponent<PushButton>(); }
    // The first sound of a tap on the button, and whether it answered.
    std::string Tap(const std::string& name) {
        const auto& played = engine->recordedAudio().Played();
        // The recording is held by reference and grows with the click, so the old size is the
        // index of the first new sound: with 3 sounds before the tap, played[3] is returned. A
        // silent tap returns an empty string.
        const std::size_t before = played.size();
        EXPECT_TRUE(Button(name).Click()) << name << " answers a tap";
        return played.size() > before ? played[before] : "";
    }
};

TEST_F(PriceTagsTest, APurchaseTheStoresCannotPayIsDimmedAndRedAndItsTapTakesNothing) {
    const struct {
        const char* purchase;
        int panel;
        const char* button;
        const char* price;
        float iron, water, oil, food;
        bool dimmed;
        Look look;
        const char* line;    // the object of the line under the purchase
        const char* says;    // what it says; empty when hidden
        const char* notice;  // what a refused tap names; empty when nothing shows
        float taken;         // of every store the price names; 0 when refused
    } cases[] = {
        // Day 0 with 100 of each: the university's 200 cannot be paid, the harbour's 100
        // can, and empties every store.
        {"university", 1, "İnşaEtButtons[1]", "Price0[1]", 100, 100, 100, 100, true, Look::Short,
         "BuildWarning[1]", "Every store is short", "Every store is short", 0},
        {"harbour", 1, "İnşaEtButtons[0]", "Price0[0]", 100, 100, 100, 100, false, Look::Caution,
         "BuildWarning[0]", "Empties every store", "", 100},
        {"university, food short", 1, "İnşaEtButtons[1]", "Price3[1]", 250, 250, 250, 199, true,
         Look::Short, "BuildWarning[1]", "Not enough food", "Not enough food", 0},
        {"harbour, plenty", 1, "İnşaEtButtons[0]", "Price0[0]", 300, 300, 300, 300, false,
         Look::Plain, "BuildWarning[0]", "", "", 100},
        {"harbour, iron emptied", 1, "İnşaEtButtons[0]", "Price0[0]", 100.5f, 300, 300, 300, false,
         Look::Caution, "BuildWarning[0]", "Leaves no iron in store", "", 100},
        {"London", 3, "SendButtons[0]", "CityPrice[0]", 75, 75, 75, 75, false, Look::Caution,
         "ShipsWarning", "Empties every store", "", 75},
        {"London, oil short", 3, "SendButtons[0]", "CityPrice[0]", 300, 300, 74, 300, true,
         Look::Short, "ShipsWarning", "Not enough oil", "Not enough oil", 0},
        {"Paris, plenty", 3, "SendButtons[2]", "CityPrice[2]", 300, 300, 300, 300, false,
         Look::Plain, "ShipsWarning", "", "", 75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.purchase);
        // A new game for each row, because the tap of the row before may have spent stores or left
        // the refusal notice showing.
        NewGame("English");
        // Opened before Stores runs, so that the refresh finds the panel active.
        Find("panels[" + std::to_string(c.panel) + "]")->SetActive(true);
        Stores(c.iron, c.water, c.oil, c.food);
        EXPECT_EQ(Button(c.button).Dimmed(), c.dimmed);
        // Dimming and refusing input are separate states. Without an answer to the tap there could
        // be no refusal sound and no notice.
        EXPECT_TRUE(Button(c.button).Interactable()) << "dimmed, it still answers";
        EXPECT_EQ(LookOf(Label(c.price).GetColour()), c.look);
        // An empty string in the table stands for a hidden line, whose text is then not compared.
        EXPECT_EQ(Shown(c.line), c.says[0] != '\0');
        if (c.says[0] != '\0') {
            EXPECT_EQ(Label(c.line).Text(), c.says);
        }
        const std::string sound = Tap(c.button);
        EXPECT_EQ(sound, c.dimmed ? "sounds/refused.wav" : "sounds/click.wav");
        // Exact comparison works because these amounts have exact float values. In the row with
        // 100.5 iron the harbour leaves 0.5, so the line "Leaves no iron in store" already applies
        // to a remainder below one.
        EXPECT_EQ(ledger().iron, c.iron - c.taken);
        EXPECT_EQ(ledger().Water, c.water - c.taken);
        EXPECT_EQ(ledger().Oil, c.oil - c.taken);
        EXPECT_EQ(ledger().Food, c.food - c.taken);
        if (c.taken > 0) {
            // Cast to int first, as std::to_string of the float 75 would give "75.000000".
            const std::string taken = std::to_string(static_cast<int>(c.taken));
            // With position 0, rfind can match only at the very start, so this asks whether the
            // price text begins with the number taken, whatever follows it.
            EXPECT_EQ(Label(c.price).Text().rfind(taken, 0), 0u)
                << "the price shown, " << Label(c.price).Text() << ", is the price taken";
        }
        EXPECT_EQ(Shown("NotEnoughSourceText"), c.notice[0] != '\0');
        if (c.notice[0] != '\0') {
            EXPECT_EQ(Label("NotEnoughSourceText").Text(), c.notice);
        }
    }
}

TEST_F(PriceTagsTest, AnUpgradeIsDimmedUntilTheIronIsAboveItsPrice) {
    NewGame("English");
    Find("panels[0]")->SetActive(true);
    const struct {
        float iron;
        bool dimmed;
        Look look;
        float ironAfter;
    } cases[] = {
        {10, true, Look::Short, 10},  // an upgrade asks more iron than its price
        {10.5f, false, Look::Caution, 0.5f},
        {100, false, Look::Plain, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "iron " << c.iron);
        // The rows share one game, and an upgrade that goes through raises its price, so each row
        // sets the price back to 10 and redraws it before the stores are refreshed.
        workers().İncreasePrices[1] = 10;
        workers().UpdateText(1);
        Stores(c.iron, 100, 100, 100);
        EXPECT_EQ(Button("UpgradeButtons[1]").Dimmed(), c.dimmed);
        EXPECT_EQ(LookOf(Label("PricesText[1]").GetColour()), c.look);
        EXPECT_EQ(Label("PricesText[1]").Text(), "10");
        EXPECT_EQ(Tap("UpgradeButtons[1]"), c.dimmed ? "sounds/refused.wav" : "sounds/click.wav");
        EXPECT_EQ(ledger().iron, c.ironAfter);
    }
    // The next upgrade's doubled price, 20, is weighed against the 90 iron left at once.
    EXPECT_FALSE(Button("UpgradeButtons[1]").Dimmed());
    EXPECT_EQ(Label("PricesText[1]").Text(), "20");
    // Written without a refresh, so only the next frame can notice it. 20 iron is not above the
    // price of 20, and the button dims.
    ledger().iron = 20;
    Frames(1);
    EXPECT_TRUE(Button("UpgradeButtons[1]").Dimmed()) << "the price is weighed every frame too";
}

TEST_F(PriceTagsTest, ALawShowsItsPriceInHopeAndWarnsWhenItWouldPutTheLanternOut) {
    for (const char* language : {"English", "Turkish"}) {
        SCOPED_TRACE(language);
        NewGame(language);
        Find("panels[2]")->SetActive(true);
        const bool turkish = std::string(language) == "Turkish";
        // One hope more than the price: 26 - 25 leaves 1, so there is no warning. With 25 nothing
        // would be left, and both the colour and the line appear.
        Stores(100, 100, 100, 100, 26);
        // The text starts with the typographic minus sign and not with the ASCII hyphen, so the
        // expected string has to use it too.
        EXPECT_EQ(Label("LawPrice[0]").Text(), "−25");
        EXPECT_EQ(LookOf(Label("LawPrice[0]").GetColour()), Look::Plain);
        EXPECT_FALSE(Shown("LawWarning[0]"));
        Stores(100, 100, 100, 100, 25);
        EXPECT_EQ(LookOf(Label("LawPrice[0]").GetColour()), Look::Short);
        ASSERT_TRUE(Shown("LawWarning[0]"));
        EXPECT_EQ(Label("LawWarning[0]").Text(),
                  turkish ? "Feneri söndürür" : "Puts out the lantern");
        // Never refused: the law passes, and hope at nothing ends the game.
        EXPECT_FALSE(Button("LawButtons[1]").Dimmed());
        // The button has index 1, while the price and warning read before the tap have index 0.
        // Index 1 of those belongs to repealing and is read after the tap.
        EXPECT_EQ(Tap("LawButtons[1]"), "sounds/click.wav");
        EXPECT_EQ(ledger().Hope, 0);
        EXPECT_TRUE(Shown("GameOverPnl"));
        EXPECT_EQ(Label("LawPrice[1]").Text(), "+25") << "repealing gives the hope back";
        EXPECT_FALSE(Shown("LawWarning[1]"));
    }
}

}  // namespace
}  // namespace hope
