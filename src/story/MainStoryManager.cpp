#include "story/MainStoryManager.h"

#include "core/SourceManager.h"
#include "events/PanelManager.h"
#include "persistence/ConversationProgress.h"
#include "persistence/SaveKeys.h"
#include "platform/ConversationPlayer.h"
#include "platform/Keyboard.h"
#include "platform/LanguageSetting.h"
#include "platform/SaveStore.h"
#include "story/PlatformController.h"

namespace hope {

void MainStoryManager::Awake() {
    LanguageSetting& language = services().language;
    language.SetLanguage(services().store.GetString(keys::LocalizationSetting));
    UseLanguage();
}

void MainStoryManager::UseLanguage() {
    // Any language but Turkish hears the English episodes, as every other text.
    inUse_ = services().language.Language() == "Turkish" ? Tr : En;
}

void MainStoryManager::Update() {
    if (services().keyboard.GetKeyDown(Key::W) && conversationPlayer != nullptr &&
        inUse_.Seventh1Episode != nullptr) {
        conversationPlayer->StartConversation(*inUse_.Seventh1Episode);
    }
}

void MainStoryManager::button() {
    if (conversationPlayer != nullptr && inUse_.FirstEpisode != nullptr) {
        conversationPlayer->StartConversation(*inUse_.FirstEpisode);
    }
}

void MainStoryManager::Play(const ConversationAsset* episode) {
    // Without its conversation an episode would take the card away and leave the player
    // with nothing to tap: the day then passes like any other.
    if (episode == nullptr || conversationPlayer == nullptr) return;
    // Continued on the day of an episode already played through: the card stays.
    if (progress != nullptr && progress->FinishedToday(*episode)) return;
    panelManager->RemovePanel();
    platformController->EffectMainStory();
    if (progress != nullptr) {
        progress->Begin(*episode);
    } else {
        conversationPlayer->StartConversation(*episode);
    }
}

void MainStoryManager::MainStoryTime() {
    const float day = sourceManager->Time;
    const Episodes& e = inUse_;
    // Each row on its own, in schedule order; day 70 on path 2 has no episode and the card
    // just drawn stays on the table.
    if (day == 30) Play(e.FirstEpisode);
    if (day == 70 && HangiYol == 1) Play(e.Second1Episode);
    if (day == 110 && HangiYol == 1) Play(e.Third1Episode);
    if (day == 110 && HangiYol == 2) Play(e.Third2Episode);
    if (day == 150) Play(e.Fourth1Episode);
    if (day == 190 && HangiYol == 1) Play(e.Fifth1Episode);
    if (day == 190 && HangiYol == 2) Play(e.Fifth2Episode);
    if (day == 240) Play(e.Sixth1Episode);
    if (day == 300 && HangiYol == 1) Play(e.Seventh1Episode);
    if (day == 300 && HangiYol == 2) Play(e.Seventh2Episode);
    if (day == 300 && HangiYol == 3) Play(e.Seventh3Episode);
    if (day == 300 && HangiYol == 4) Play(e.Seventh4Episode);
}

void MainStoryManager::HangiYolBelirleyici(int hangiYol) {
    HangiYol = hangiYol;
    services().store.SetInt(keys::HangiYol, hangiYol);
}

void MainStoryManager::ConversationClose() {
    if (conversationPlayer != nullptr) conversationPlayer->EndConversation();
}

}  // namespace hope
