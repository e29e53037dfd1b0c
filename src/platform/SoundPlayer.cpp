/*
 * Passes clips to the audio service at the player's volume, skipping muted and empty ones.
 */
#include "platform/SoundPlayer.h"

#include "platform/AudioOutput.h"

namespace hope {

void SoundPlayer::Play() {
    PlayOneShot(clip_);
}

void SoundPlayer::PlayOneShot(const SoundClip& clip) {
    if (mute_ || clip.Empty()) return;
    services().audio.Play(clip, volume_);
}

}  // namespace hope
