#include "game/story/MusicDirector.h"

#include <algorithm>

#include "game/ledger/SourceManager.h"
#include "game/saving/Settings.h"
#include "game/scenery/PlatformController.h"
#include "game/story/Chronicle.h"
#include "platform/AudioOutput.h"
#include "platform/ConversationPlayer.h"
#include "platform/SceneObject.h"
#include "platform/Wiring.h"

namespace hope {

void MusicDirector::CheckWiring() const {
    // The menu and the intro have no colony to follow and make none of these links: there
    // the theme plays over the wind. Once one is made the director is the game's, and it
    // follows the colony only with all four.
    if (sourceManager == nullptr && platformController == nullptr &&
        conversationPlayer == nullptr && chronicle == nullptr)
        return;
    Wiring("MusicDirector")
        .Needs("sourceManager", sourceManager)
        .Needs("platformController", platformController)
        .Needs("conversationPlayer", conversationPlayer)
        .Needs("chronicle", chronicle)
        .Check();
}

namespace {

// The tag of the card on show; empty when none shows.
const std::string& TagOnShow(const PlatformController* p) {
    static const std::string none;
    if (p == nullptr || p->SelectionPool == nullptr) return none;
    const SceneObject* card = p->SelectionPool->FirstActiveChild();
    return card != nullptr ? card->Tag() : none;
}

}  // namespace

void MusicDirector::Start() {
    volume_ = settings::Music(services().store);
    Apply(true);
}

void MusicDirector::Update() {
    Apply(false);
}

void MusicDirector::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    Apply(true);
}

const SoundClip& MusicDirector::MusicNow() const {
    if (sourceManager == nullptr) return Theme;
    if (sourceManager->GameOverPnl != nullptr && sourceManager->GameOverPnl->ActiveSelf())
        return silence_;  // the fail music alone
    if (chronicle != nullptr && chronicle->EndScreen != nullptr &&
        chronicle->EndScreen->ActiveSelf())
        return Ending;
    if (conversationPlayer != nullptr && conversationPlayer->IsPlaying()) return Theme;
    // The card on show decides, as its colours do; a mood's flag may outlive its card.
    const std::string& tag = TagOnShow(platformController);
    if (tag == "KanlıAy") return Tense;
    if (tag == "Sun") return Salon;
    return Calm;
}

const SoundClip& MusicDirector::AmbienceNow() const {
    if (sourceManager == nullptr) return Wind;
    if (sourceManager->GameOverPnl != nullptr && sourceManager->GameOverPnl->ActiveSelf())
        return silence_;
    if (conversationPlayer != nullptr && conversationPlayer->IsPlaying()) return Quiet;
    const std::string& tag = TagOnShow(platformController);
    if (tag == "Rain") return Rain;
    if (tag == "Snow") return Snow;
    if (tag == "Wind" || tag == "KanlıAy") return Wind;
    if (tag == "Fire" || tag == "Çöp") return Fire;
    return Quiet;
}

void MusicDirector::Apply(bool force) {
    const SoundClip& music = MusicNow();
    const SoundClip& ambience = AmbienceNow();
    if (!force && music.name == music_ && ambience.name == ambience_) return;
    AudioOutput& audio = services().audio;
    // The first piece of a scene comes in quickly; later ones cross-fade with the mood.
    const float fade = started_ ? fadeSeconds : 0.5f;
    audio.PlayLoop(AudioOutput::Layer::Music, music, volume_, fade);
    audio.PlayLoop(AudioOutput::Layer::Ambience, ambience, volume_ * ambienceShare, fade);
    music_ = music.name;
    ambience_ = ambience.name;
    started_ = true;
}

}  // namespace hope
