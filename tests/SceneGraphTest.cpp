/*
 * Checks the rules of the scene graph that the game leans on: what searches return, who is updated
 * in a frame, what a copy carries, and which changes wait for the end of the frame. Most tests
 * build a small tree by hand, start the scene and step it frame by frame, while the scene loading
 * test drives a whole engine. Two small components make the stepping visible, one by counting its
 * calls and one by switching another object during its update. The last tests cover how particle
 * effects die out and how many particles they may hold.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "platform/ImageView.h"
#include "platform/ParticleEffect.h"
#include "platform/SceneLoader.h"
#include "platform/TextLabel.h"
#include "support/TestScene.h"

namespace hope {
namespace {

std::vector<std::string> Names(const std::vector<SceneObject*>& objects) {
    std::vector<std::string> names;
    for (auto* o : objects) names.push_back(o->Name());
    return names;
}

TEST(SceneGraphTest, FindObjectsWithTagReturnsActiveObjectsInSceneOrder) {
    test::TestScene t;
    SceneObject& a = t.Object("A");
    a.SetTag("Skin");
    SceneObject& hidden = t.Object("Hidden");
    // Its own flag stays set; only the parent is hidden, and that alone must keep it out of the
    // result.
    t.Object("UnderHidden", &hidden).SetTag("Skin");
    hidden.SetActive(false);
    t.Object("B", &a).SetTag("Skin");
    t.Object("C").SetTag("Skin");
    t.Object("D").SetTag("skin");  // tags are exact
    EXPECT_EQ(Names(t.scene->FindObjectsWithTag("Skin")),
              (std::vector<std::string>{"A", "B", "C"}));
}

TEST(SceneGraphTest, GetComponentInChildrenLooksAtTheObjectFirstThenActiveDescendants) {
    test::TestScene t;
    SceneObject& top = t.Object("Top");
    // Off comes before On, so a search that ignored the active flag would stop at the wrong label.
    SceneObject& off = t.Object("Off", &top);
    off.AddComponent<TextLabel>("inactive");
    off.SetActive(false);
    SceneObject& on = t.Object("On", &top);
    auto& deep = t.Object("Deep", &on).AddComponent<TextLabel>("deep");
    EXPECT_EQ(top.GetComponentInChildren<TextLabel>(), &deep);
    // Added last but returned first: the object itself goes before its descendants, whatever the
    // order of adding.
    auto& own = top.AddComponent<TextLabel>("own");
    EXPECT_EQ(top.GetComponentInChildren<TextLabel>(), &own);
}

// A table of cards shows one at a time; who is on show follows every show, hide, new card
// and card destroyed, the card first in the table winning when two show.
TEST(SceneGraphTest, TheFirstShownChildFollowsEveryChangeOfTheTable) {
    test::TestScene t;
    SceneObject& table = t.Object("Table");
    EXPECT_EQ(table.FirstActiveChild(), nullptr);
    SceneObject& a = t.Object("A", &table);
    SceneObject& b = t.Object("B", &table);
    SceneObject& c = t.Object("C", &table);
    EXPECT_EQ(table.FirstActiveChild(), &a);
    for (SceneObject* card : {&a, &b, &c}) card->SetActive(false);
    EXPECT_EQ(table.FirstActiveChild(), nullptr);
    c.SetActive(true);
    EXPECT_EQ(table.FirstActiveChild(), &c);
    // B wins although C was shown earlier, because the place in the table decides and not the time
    // of showing.
    b.SetActive(true);
    EXPECT_EQ(table.FirstActiveChild(), &b);
    b.SetActive(false);
    EXPECT_EQ(table.FirstActiveChild(), &c);
    // Hiding the table hides no card of its own: the flag on each card is what counts.
    table.SetActive(false);
    EXPECT_EQ(table.FirstActiveChild(), &c);
    table.SetActive(true);
    t.scene->Destroy(c);
    // Destruction waits for the end of the frame, so one has to pass first. A and B are still
    // hidden, which leaves no card on show.
    t.Frames(1);
    EXPECT_EQ(table.FirstActiveChild(), nullptr);
    SceneObject& d = t.Object("D", &table);
    EXPECT_EQ(table.FirstActiveChild(), &d);
    // D stays active too, but A stands before it in the table.
    a.SetActive(true);
    EXPECT_EQ(table.FirstActiveChild(), &a);
}

// Holds pointers to the test's own integers, so a copied component adds to the same totals as its
// original. The integers have to outlive the frames that are run.
struct Counter : CopyableComponent<Counter> {
    int* starts;
    int* updates;
    Counter(int* s, int* u) : starts(s), updates(u) {}
    void Start() override { ++*starts; }
    void Update() override { ++*updates; }
};

TEST(SceneGraphTest, InstantiateCopiesTheTreeAndStartsItsComponentsBeforeTheNextFrame) {
    test::TestScene t;
    int starts = 0, updates = 0;
    SceneObject& original = t.Object("Rain");
    original.SetRect(0, 0, 100, 50);
    original.SetTag("Rain");
    original.AddComponent<Counter>(&starts, &updates);
    t.Object("Drop", &original).AddComponent<ImageView>(Picture{"drop.svg"});
    original.SetActive(false);
    t.scene->Start();
    // The original was hidden before the scene started, and its Start still ran. Being inactive
    // holds back Update, not Start.
    EXPECT_EQ(starts, 1);

    SceneObject& copy = t.scene->Instantiate(original, {500, 600}, 30.0f);
    copy.SetActive(true);
    EXPECT_EQ(copy.Position(), (Vec2{500, 600}));
    EXPECT_EQ(copy.Rotation(), 30.0f);
    ASSERT_EQ(copy.Children().size(), 1u);
    EXPECT_EQ(copy.Children()[0]->GetComponent<ImageView>()->GetPicture().name, "drop.svg");
    t.Frames(1);
    // One start from the original and one from the copy, which got its own during the frame just
    // run.
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(updates, 1) << "only the active copy updates";
}

// Shows or hides an object on its first frame, as a card answered puts itself away and
// deals the next.
struct Switch : CopyableComponent<Switch> {
    SceneObject* target;
    bool show;
    Switch(SceneObject* t, bool s) : target(t), show(s) {}
    void Update() override {
        if (target != nullptr) target->SetActive(show);
        // Makes the switch act once. Otherwise the dealer would show Later again in the third
        // frame, after the test has hidden it.
        target = nullptr;
    }
};

// What an Update shows or hides changes who steps in that very frame just as it always has:
// a component the frame has passed waits for the next one, those after it step now, and the
// one after a hidden one is never skipped.
TEST(SceneGraphTest, ObjectsShownOrHiddenDuringAFrameStepInTheirTurn) {
    test::TestScene t;
    int starts = 0;
    // The slots belong, in order, to Ledger, Earlier, Later and Hidden.
    std::array<int, 4> updates{};
    SceneObject& card = t.Object("Card");
    SceneObject& ledger = t.Object("Ledger");
    SceneObject& earlier = t.Object("Earlier");
    SceneObject& dealer = t.Object("Dealer");
    SceneObject& later = t.Object("Later");
    SceneObject& hidden = t.Object("Hidden");
    // Components step in the order they were added.
    card.AddComponent<Switch>(&card, false);
    ledger.AddComponent<Counter>(&starts, &updates[0]);
    earlier.AddComponent<Counter>(&starts, &updates[1]);
    dealer.AddComponent<Switch>(&earlier, true);
    dealer.AddComponent<Switch>(&later, true);
    later.AddComponent<Counter>(&starts, &updates[2]);
    hidden.AddComponent<Counter>(&starts, &updates[3]);
    for (SceneObject* object : {&earlier, &later, &hidden}) object->SetActive(false);
    t.scene->Start();
    EXPECT_EQ(starts, 4);

    t.Frames(1);
    // Card hides itself and Ledger, next in line, still steps. Earlier was passed over while
    // hidden, so it gets nothing although Dealer then shows it. Later comes after Dealer and steps
    // at once.
    EXPECT_EQ(updates, (std::array<int, 4>{1, 0, 1, 0}));
    t.Frames(1);
    // Earlier now steps for the first time, one frame after it was shown.
    EXPECT_EQ(updates, (std::array<int, 4>{2, 1, 2, 0}));
    later.SetActive(false);
    hidden.SetActive(true);
    t.Frames(1);
    // Later keeps its 2 because it was hidden between frames, and Hidden gets its first step.
    EXPECT_EQ(updates, (std::array<int, 4>{3, 2, 2, 1}));
}

TEST(SceneGraphTest, DestroyingHappensAtTheEndOfTheFrame) {
    test::TestScene t;
    SceneObject& doomed = t.Object("Doomed");
    t.scene->Destroy(doomed);
    EXPECT_NE(t.scene->Find("Doomed"), nullptr);
    t.Frames(1);
    EXPECT_EQ(t.scene->Find("Doomed"), nullptr);
}

TEST(SceneGraphTest, SceneLoadsAtTheEndOfTheFrameAndTheOldSceneEnds) {
    MemorySaveStore store;
    Engine engine(store);
    engine.log().SetEcho(false);
    int built = 0;
    for (const char* name : {"First", "Second"}) {
        // The name is captured by value because the factory runs after the loop variable is gone;
        // the counter is captured by reference so that both factories add to it.
        engine.loader().Register(name, [&built, name](Services& s) {
            ++built;
            auto scene = std::make_unique<Scene>(name, s);
            scene->CreateObject(std::string(name) + "Object");
            return scene;
        });
    }
    // Loading through the engine takes effect at once, unlike the request to the loader on the
    // next line.
    ASSERT_TRUE(engine.LoadScene("First"));
    engine.loader().LoadScene("Second");
    EXPECT_EQ(engine.CurrentScene()->Name(), "First") << "loads wait for the end of the frame";
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(engine.CurrentScene()->Name(), "Second");
    EXPECT_EQ(engine.CurrentScene()->Find("FirstObject"), nullptr);
    EXPECT_EQ(built, 2);
    // An unknown name is refused and the current scene stays as it was.
    EXPECT_FALSE(engine.LoadScene("Nowhere"));
    EXPECT_EQ(engine.CurrentScene()->Name(), "Second");
}

TEST(ParticleEffectTest, ClearingTheLoopingFlagLetsTheLivingParticlesFinish) {
    test::TestScene t;
    ParticleSettings settings;
    settings.rate = 60.0f;
    settings.lifetime = 1.0f;
    auto& effect = t.Object("Snow").AddComponent<ParticleEffect>(settings);
    t.scene->Start();
    t.Frames(30);
    // The size is taken as a number now, since the list itself changes with the frames that
    // follow.
    const auto living = effect.Particles().size();
    EXPECT_GT(living, 20u);
    effect.SetLooping(false);
    t.Frames(1);
    EXPECT_LE(effect.Particles().size(), living) << "no new particles once the flag is cleared";
    EXPECT_TRUE(effect.Alive());
    // With the frame before, this makes 62 frames without new particles, meant to outlast the
    // lifetime of one second.
    t.Frames(61);
    EXPECT_TRUE(effect.Particles().empty());
    EXPECT_FALSE(effect.Alive());
}

TEST(ParticleEffectTest, NoSettingMakesMoreParticlesThanTheCap) {
    // NaN is listed because every ordered comparison with it is false, so a simple test against an
    // upper limit would let it through.
    const float huge[] = {1e9f, std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()};
    for (const float rate : huge) {
        // A new scene for each rate, so no particles carry over from the last one.
        test::TestScene t;
        ParticleSettings settings;
        settings.rate = rate;
        // The burst alone is far over the cap, so the limit has to hold for it as well as for the
        // rate.
        settings.burst = 1'000'000'000;
        settings.lifetime = 5.0f;
        auto& effect = t.Object("Storm").AddComponent<ParticleEffect>(settings);
        t.scene->Start();
        t.Frames(3);
        EXPECT_LE(effect.Particles().size(),
                  static_cast<std::size_t>(ParticleEffect::kMaxParticles))
            << rate;
    }
}

}  // namespace
}  // namespace hope
