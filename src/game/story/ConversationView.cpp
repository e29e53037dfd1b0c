/*
 * Types out each conversation node letter by letter on the dialogue panel and passes the player's
 * taps back to the ConversationPlayer. A new node resets the text, the clock and the letter
 * offsets; Update then turns elapsed time into a count of letters, and Reveal puts that many on
 * show. Whether shown_ has reached the end of letterEnds_ decides if a tap finishes the words or
 * moves the conversation on.
 */
#include "game/story/ConversationView.h"

#include <algorithm>

#include "platform/ConversationPlayer.h"
#include "platform/PushButton.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "platform/Wiring.h"

namespace hope {

void ConversationView::Awake() {
    player->AddNodeListener([this](const ConversationNode& node) { Show(node); });
    player->AddEndListener([this] { Hide(); });
    if (continueButton != nullptr) continueButton->AddListener([this] { Tap(); });
    for (std::size_t i = 0; i < choices.size(); ++i) {
        choices[i]->AddListener([this, i] {
            // A choice tapped while the words still come in only finishes them.
            if (Revealing()) {
                Reveal(letterEnds_.size());
                return;
            }
            player->Choose(i);
        });
    }
    Hide();
}

void ConversationView::Show(const ConversationNode& node) {
    panel->SetActive(true);
    speaker->SetText(node.speaker);
    text_ = node.text;
    letterEnds_.clear();
    // Letters, not bytes: a Turkish letter is two bytes and must never be cut in half.
    for (std::size_t i = 0; i < text_.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text_[i]);
        // In UTF-8 a continuation byte has the form 10xxxxxx, so any other byte starts a letter
        // and closes the one before: "aşk", four bytes, gives the ends 1, 3 and 4, the last added
        // after the loop.
        if ((byte & 0xC0) != 0x80) {
            if (i > 0) letterEnds_.push_back(i);
        }
    }
    if (!text_.empty()) letterEnds_.push_back(text_.size());
    clock_ = 0.0f;
    hasChoices_ = !node.choices.empty();
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const bool used = i < node.choices.size();
        if (used) choiceTexts[i]->SetText(node.choices[i].text);
        // Hidden even when used: Reveal brings the buttons up once the words stand whole.
        choices[i]->owner().SetActive(false);
    }
    // An empty text has nothing to reveal, so this call already asks for the choices or the hint.
    Reveal(0);
}

void ConversationView::Hide() {
    panel->SetActive(false);
    text_.clear();
    letterEnds_.clear();
    shown_ = 0;
}

void ConversationView::Reveal(std::size_t letters) {
    shown_ = std::min(letters, letterEnds_.size());
    // The end of the last shown letter is the byte count: two letters of "aşk" take 3 bytes.
    const std::size_t bytes = shown_ == 0 ? 0 : letterEnds_[shown_ - 1];
    words->SetText(text_.substr(0, bytes));
    if (!Revealing()) ShowChoices(true);
    if (continueHint != nullptr) continueHint->SetActive(!Revealing() && !hasChoices_);
}

void ConversationView::ShowChoices(bool shown) {
    const ConversationNode* node = player->CurrentNode();
    if (node == nullptr) return;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        choices[i]->owner().SetActive(shown && i < node->choices.size());
    }
}

void ConversationView::Update() {
    if (!player->IsPlaying() || !Revealing()) return;
    clock_ += static_cast<float>(DeltaTime());
    // Summed frame times fall a hair short of whole seconds; the nudge keeps the pace exact.
    Reveal(static_cast<std::size_t>(clock_ * kLettersPerSecond + 1e-3f));
}

// Ninety letters take 2 seconds at 45 a second; with clock_ at 0.5, 1.5 seconds are left.
double ConversationView::SecondsToReveal() const {
    if (!Revealing()) return 0.0;
    const double left = static_cast<double>(letterEnds_.size()) / kLettersPerSecond - clock_;
    return left > 0.0 ? left : 0.0;
}

void ConversationView::Tap() {
    if (!player->IsPlaying()) return;
    if (Revealing()) {
        Reveal(letterEnds_.size());
    } else if (!hasChoices_) {
        player->Continue();
    }
}

void ConversationView::CheckWiring() const {
    Wiring("ConversationView")
        .Needs("player", player)
        .Needs("panel", panel)
        .Needs("speaker", speaker)
        .Needs("words", words)
        .Needs("continueButton", continueButton)
        .Needs("continueHint", continueHint)
        .NeedsAll("choices", choices, 1)
        .NeedsAll("choiceTexts", choiceTexts, choices.size())
        .Check();
}

}  // namespace hope
