#pragma once

#include "platform/SceneComponent.h"
#include "platform/SoundClip.h"

namespace hope {

// Plays clips once each. A muted player plays nothing until it is unmuted.
class SoundPlayer final : public CopyableComponent<SoundPlayer> {
  public:
    SoundPlayer() = default;
    explicit SoundPlayer(SoundClip clip) : clip_(std::move(clip)) {}

    const SoundClip& Clip() const { return clip_; }
    void SetClip(SoundClip clip) { clip_ = std::move(clip); }
    // Plays its own clip.
    void Play();
    void PlayOneShot(const SoundClip& clip);

    bool Mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    float Volume() const { return volume_; }
    void SetVolume(float volume) { volume_ = volume; }

  private:
    SoundClip clip_;
    bool mute_ = false;
    float volume_ = 1.0f;
};

}  // namespace hope
