#pragma once

#include <string>
#include <vector>

#include "platform/SoundClip.h"

namespace hope {

// Where SoundPlayers send their clips. The SDL front end plays them; the headless one
// keeps a list, which tests read.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    virtual void Play(const SoundClip& clip, float volume) = 0;
    // Called by the front end's loop now and then: an output may let go of its device
    // while nothing plays, so an idle game is not woken by silence; Play takes it again.
    virtual void Rest() {}
};

class RecordingAudioOutput : public AudioOutput {
  public:
    void Play(const SoundClip& clip, float /*volume*/) override { played_.push_back(clip.name); }
    const std::vector<std::string>& Played() const { return played_; }
    void Clear() { played_.clear(); }

  private:
    std::vector<std::string> played_;
};

}  // namespace hope
