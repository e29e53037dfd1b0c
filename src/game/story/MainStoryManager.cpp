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
    const float day = sourceManager->Time;
    if (progress != nullptr) {
        // The day's episode is the one begun on it, whatever path its answers have set
        // since: closed in the middle, that one goes on; played through, the day has had its
        // episode and the card stays.
        for (std::size_t e = 0; e < rules::kEpisodes; ++e) {
            const ConversationAsset* episode = inUse_.*kSchedule[e];
            if (rules::EpisodeOfTheDay(e, day) && episode != nullptr &&
                progress->UnderWay(*episode)) {
                Play(episode);
                return;
            }
        }
        for (std::size_t e = 0; e < rules::kEpisodes; ++e) {
            const ConversationAsset* episode = inUse_.*kSchedule[e];
            if (rules::EpisodeOfTheDay(e, day) && episode != nullptr &&
                progress->FinishedToday(*episode))
                return;
        }
    }
    // Each row on its own, in schedule order; day 70 on path 2 has no episode and the card
    // just drawn stays on the table.
    for (std::size_t e = 0; e < rules::kEpisodes; ++e) {
        if (rules::EpisodeDue(e, day, colony.story)) Play(inUse_.*kSchedule[e]);
    }
}

void MainStoryManager::HangiYolBelirleyici(int hangiYol) {
    rules::ChoosePath(colony.story, hangiYol);
    services().store.SetInt(keys::HangiYol, hangiYol);
}

void MainStoryManager::ConversationClose() {
    if (conversationPlayer != nullptr) conversationPlayer->EndConversation();
}

}  // namespace hope
