/*
 * Chooses one music loop and one ambience loop from the state of the scene and hands them to the
 * audio output. Update asks again each time but passes nothing on while both choices stay the
 * same; Start and SetVolume force the hand-over. The choices themselves change no state, and Apply
 * alone remembers what was last sent.
 */
#include "story/MusicDirector.h"

#include <algorithm>

#include "core/SourceManager.h"
#include "persistence/Settings.h"
#include "platform/AudioOutput.h"
#include "platform/ConversationPlayer.h"
#include "platform/SceneObject.h"
#include "story/Chronicle.h"
#include "story/PlatformController.h"

namespace hope {

namespace {

// The first active child counts as the card; null when there is no pool or no child is active. The
// pool keeps ownership.
SceneObject* CardOnShow(const PlatformController& p) {
    if (p.SelectionPool == nullptr) return nullptr;
    for (const auto& child : p.SelectionPool->Children()) {
        if (child->ActiveSelf()) return child.get();
    }
    return nullptr;
}

}  // namespace

void MusicDirector::Start() {
    volume_ = settings::Music(services().store);
    Apply(true);
}

void MusicDirector::Update() {
    Apply(false);
}

// Clamped, so 1.4 plays as 1. The hand-over is forced because a new volume leaves both clip names
// as they were, and Apply would otherwise return early.
void MusicDirector::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    Apply(true);
}

// The order of the checks is the priority: a conversation over a "Sun" card plays Theme, not
// Salon, and game over silences even that.
SoundClip MusicDirector::MusicNow() const {
    if (sourceManager == nullptr) return Theme;
    if (sourceManager->GameOverPnl != nullptr && sourceManager->GameOverPnl->ActiveSelf())
        return {};  // the fail music alone
    if (chronicle != nullptr && chronicle->EndScreen != nullptr &&
        chronicle->EndScreen->ActiveSelf())
        return Ending;
    if (conversationPlayer != nullptr && conversationPlayer->IsPlaying()) return Theme;
    if (platformController != nullptr) {
        // The card on show decides, as its colours do; a mood's flag may outlive its card.
        const SceneObject* card = CardOnShow(*platformController);
        const std::string tag = card != nullptr ? card->Tag() : "";
        if (tag == "KanlıAy") return Tense;
        if (tag == "Sun") return Salon;
    }
    return Calm;
}

// Has no case for the end screen, unlike the music: the conversation or the card still decides
// there. No card, or a tag not listed, gives Quiet.
SoundClip MusicDirector::AmbienceNow() const {
    if (sourceManager == nullptr) return SoundClip{"ambience/wind.ogg"};
    if (sourceManager->GameOverPnl != nullptr && sourceManager->GameOverPnl->ActiveSelf())
        return {};
    if (conversationPlayer != nullptr && conversationPlayer->IsPlaying()) return Quiet;
    if (platformController == nullptr) return Quiet;
    const SceneObject* card = CardOnShow(*platformController);
    const std::string tag = card != nullptr ? card->Tag() : "";
    if (tag == "Rain") return SoundClip{"ambience/rain.ogg"};
    if (tag == "Snow") return SoundClip{"ambience/snow.ogg"};
    if (tag == "Wind" || tag == "KanlıAy") return SoundClip{"ambience/wind.ogg"};
    if (tag == "Fire" || tag == "Çöp") return SoundClip{"ambience/fire.ogg"};
    return Quiet;
}

void MusicDirector::Apply(bool force) {
    const SoundClip music = MusicNow();
    const SoundClip ambience = AmbienceNow();
    // A change in either clip sends both layers again.
    if (!force && music.name == music_ && ambience.name == ambience_) return;
    AudioOutput& audio = services().audio;
    // The first piece of a scene comes in quickly; later ones cross-fade with the mood.
    const float fade = started_ ? fadeSeconds : 0.5f;
    audio.PlayLoop(AudioOutput::Layer::Music, music, volume_, fade);
    // The ambience is scaled from the same volume, so at 0 both layers are silent.
    audio.PlayLoop(AudioOutput::Layer::Ambience, ambience, volume_ * ambienceShare, fade);
    music_ = music.name;
    ambience_ = ambience.name;
    started_ = true;
}

}  // namespace hope
