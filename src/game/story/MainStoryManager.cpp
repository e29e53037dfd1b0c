#include "game/story/MainStoryManager.h"

#include "colony/SaveKeys.h"
#include "colony/StoryRules.h"
#include "game/deck/PanelManager.h"
#include "game/ledger/SourceManager.h"
#include "game/saving/ConversationProgress.h"
#include "game/scenery/PlatformController.h"
#include "platform/ConversationPlayer.h"
#include "platform/Keyboard.h"
#include "platform/LanguageSetting.h"
#include "platform/SaveStore.h"
#include "platform/Wiring.h"

namespace hope {

void MainStoryManager::CheckWiring() const {
    // The episodes' conversations are content, not links: a content set without one builds,
    // and its day passes like any other.
    Wiring("MainStoryManager")
        .Needs("sourceManager", sourceManager)
        .Needs("panelManager", panelManager)
        .Needs("platformController", platformController)
        .Needs("conversationPlayer", conversationPlayer)
        .Needs("progress", progress)
        .Check();
}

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

namespace {

// The episodes' conversations in the colony's schedule order.
using E = MainStoryManager::Episodes;
constexpr const ConversationAsset* E::*kSchedule[rules::kEpisodes] = {
    &E::FirstEpisode,    &E::Second1Episode,  &E::Third1Episode,   &E::Third2Episode,
    &E::Fourth1Episode,  &E::Fifth1Episode,   &E::Fifth2Episode,   &E::Sixth1Episode,
    &E::Seventh1Episode, &E::Seventh2Episode, &E::Seventh3Episode, &E::Seventh4Episode};

}  // namespace

void MainStoryManager::Play(const ConversationAsset* episode) {
    // Without its conversation an episode would take the card away and leave the player
    // with nothing to tap: the day then passes like any other.
    if (episode == nullptr || conversationPlayer == nullptr) return;
    if (progress == nullptr) {
        panelManager->RemovePanel();
        platformController->EffectMainStory();
        conversationPlayer->StartConversation(*episode);
        return;
    }
    // At its last line the episode had already brought the next card back; the line shows
    // again over it, and the card is there once the line is read.
    if (!progress->AtItsLastLine(*episode)) panelManager->RemovePanel();
    platformController->EffectMainStory();
    progress->Begin(*episode);
}

void MainStoryManager::MainStoryTime() {
    // Without the conversations' progress no episode is known to be under way or told.
    const ConversationAsset* const none = nullptr;
    rules::TellTheDaysEpisode(
        sourceManager->Time, colony.story, none,
        [this](std::size_t e) { return inUse_.*kSchedule[e]; },
        [this](const ConversationAsset* episode) {
            return progress != nullptr && progress->UnderWay(*episode);
        },
        [this](const ConversationAsset* episode) {
            return progress != nullptr && progress->FinishedToday(*episode);
        },
        [this](const ConversationAsset* episode) { Play(episode); });
}

void MainStoryManager::HangiYolBelirleyici(int hangiYol) {
    rules::ChoosePath(colony.story, hangiYol);
    services().store.SetInt(keys::HangiYol, hangiYol);
}

void MainStoryManager::ConversationClose() {
    if (conversationPlayer != nullptr) conversationPlayer->EndConversation();
}

}  // namespace hope
