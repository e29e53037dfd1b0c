#include "story/MainStoryManager.h"

#include "colony/SaveKeys.h"
#include "core/SourceManager.h"
#include "events/PanelManager.h"
#include "persistence/ConversationProgress.h"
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

namespace {

// The episode days and the paths they are told on; path 0 is any path.
struct Row {
    float day;
    int path;
    const ConversationAsset* MainStoryManager::Episodes::*episode;
};

using E = MainStoryManager::Episodes;
constexpr Row kSchedule[] = {
    {30, 0, &E::FirstEpisode},     {70, 1, &E::Second1Episode},   {110, 1, &E::Third1Episode},
    {110, 2, &E::Third2Episode},   {150, 0, &E::Fourth1Episode},  {190, 1, &E::Fifth1Episode},
    {190, 2, &E::Fifth2Episode},   {240, 0, &E::Sixth1Episode},   {300, 1, &E::Seventh1Episode},
    {300, 2, &E::Seventh2Episode}, {300, 3, &E::Seventh3Episode}, {300, 4, &E::Seventh4Episode}};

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
        for (const Row& row : kSchedule) {
            const ConversationAsset* episode = inUse_.*row.episode;
            if (row.day == day && episode != nullptr && progress->UnderWay(*episode)) {
                Play(episode);
                return;
            }
        }
        for (const Row& row : kSchedule) {
            const ConversationAsset* episode = inUse_.*row.episode;
            if (row.day == day && episode != nullptr && progress->FinishedToday(*episode)) return;
        }
    }
    // Each row on its own, in schedule order; day 70 on path 2 has no episode and the card
    // just drawn stays on the table.
    for (const Row& row : kSchedule) {
        if (row.day == day && (row.path == 0 || row.path == HangiYol)) Play(inUse_.*row.episode);
    }
}

void MainStoryManager::HangiYolBelirleyici(int hangiYol) {
    HangiYol = hangiYol;
    services().store.SetInt(keys::HangiYol, hangiYol);
}

void MainStoryManager::ConversationClose() {
    if (conversationPlayer != nullptr) conversationPlayer->EndConversation();
}

}  // namespace hope
