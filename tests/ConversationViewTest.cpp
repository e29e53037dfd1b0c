/*
 * Plays a two-node conversation through the dialogue panel and checks what is on show as frames
 * pass and buttons are pressed. SetUp starts the game and builds the nodes; the test hands them to
 * the player component and drives it only by time and clicks. The order counts: a first tap
 * completes a node's words, and the next one moves on unless choices are waiting.
 */
#include <gtest/gtest.h>

#include "game/story/ConversationView.h"
#include "platform/ConversationPlayer.h"
#include "support/GameFixture.h"

namespace hope {
namespace {

class ConversationViewTest : public test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartGame();
        ConversationNode first;
        first.speaker = "Selma Öğretmen";
        first.text = std::string(90, 'a') + "ğ" + std::string(9, 'b');  // 100 letters, 101 bytes
        first.next = 1;
        ConversationNode second;
        second.speaker = "Nazım Usta";
        second.text = "Ne dersin?";
        second.choices = {{"Evet", -1, {}}, {"Hayır", -1, {}}, {"Belki", -1, {}}};
        asset.nodes = {first, second};
    }
    ConversationPlayer& player() { return *Find("Systems")->GetComponent<ConversationPlayer>(); }
    std::string Words() { return Label("DialogueText").Text(); }
    // ASSERT_TRUE returns from this helper alone, so a click that fails is recorded but the
    // calling test goes on.
    void Tap() { ASSERT_TRUE(Find("DialogueWords")->GetComponent<PushButton>()->Click()); }
    ConversationAsset asset;
};

TEST_F(ConversationViewTest, TheWordsComeInAtAReadingPaceAndATapShowsThemWhole) {
    player().StartConversation(asset);
    EXPECT_TRUE(Shown("DialoguePanel"));
    EXPECT_EQ(Label("DialogueSpeaker").Text(), "Selma Öğretmen");
    EXPECT_EQ(Words(), "");
    Frames(60);
    EXPECT_EQ(Words().size(), 45u) << "45 letters a second";
    EXPECT_FALSE(Shown("DialogueContinue"));
    // With 60 frames to the second, 120 frames bring 2 x 45 = 90 letters, all of them 'a'; the
    // 91st is due after 91 / 45 s, which 122 frames just pass.
    Frames(60);
    EXPECT_EQ(Words(), std::string(90, 'a')) << "nothing yet of the two-byte letter";
    Frames(2);  // the 91st letter is due at 2.02 s
    EXPECT_EQ(Words().substr(90), "ğ") << "a Turkish letter is never cut in half";
    Tap();
    EXPECT_EQ(Words(), asset.nodes[0].text);
    EXPECT_TRUE(Shown("DialogueContinue"));
    Tap();  // on to the question
    EXPECT_EQ(Label("DialogueSpeaker").Text(), "Nazım Usta");
    EXPECT_FALSE(Shown("DialogueChoices[0]")) << "the choices wait for the words";
    Tap();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shown("DialogueChoices[" + std::to_string(i) + "]"));
    EXPECT_FALSE(Shown("DialogueChoices[3]"));
    EXPECT_EQ(Label("DialogueChoices[1]Text").Text(), "Hayır");
    Tap();  // a tap on the words does not pass a question by
    EXPECT_TRUE(player().IsPlaying());
    ASSERT_TRUE(Find("DialogueChoices[2]")->GetComponent<PushButton>()->Click());
    EXPECT_FALSE(player().IsPlaying());
    EXPECT_FALSE(Shown("DialoguePanel"));
}

}  // namespace
}  // namespace hope
