#pragma once

#include <string>
#include <vector>

#include "platform/SoundClip.h"

namespace hope {

// Where SoundPlayers send their clips. The SDL front end plays them; the headless one
// keeps a list, which tests read.
class AudioOutput {
  public:
    // The two endless layers under the effects: the music and the ambience of the weather.
    enum class Layer { Music, Ambience };

    virtual ~AudioOutput() = default;
    virtual void Play(const SoundClip& clip, float volume) = 0;
    // Loops a clip on a layer, cross-faded over fadeSeconds from what the layer played; an
    // empty clip fades the layer out. The same clip again only changes its volume. An
    // output that cannot loop (a front end without music) leaves the layers silent.
    virtual void PlayLoop(Layer /*layer*/, const SoundClip& /*clip*/, float /*volume*/,
                          float /*fadeSeconds*/) {}
    // A clip that a scene coming soon will loop or play, made ready now, so that starting
    // it then costs nothing (a piece decoded whole is decoded here). Nothing is heard.
    virtual void Prepare(const SoundClip& /*clip*/) {}
    // Called by the front end's loop now and then: an output may let go of its device
    // while nothing plays, so an idle game is not woken by silence; Play takes it again.
    virtual void Rest() {}
};

class RecordingAudioOutput : public AudioOutput {
  public:
    void Play(const SoundClip& clip, float /*volume*/) override { played_.push_back(clip.name); }
    void PlayLoop(Layer layer, const SoundClip& clip, float volume, float /*fade*/) override {
        Loop& loop = layer == Layer::Music ? music_ : ambience_;
        if (loop.clip != clip.name) loop.changes.push_back(clip.name);
        loop.clip = clip.name;
        loop.volume = volume;
    }
    void Prepare(const SoundClip& clip) override { prepared_.push_back(clip.name); }
    const std::vector<std::string>& Played() const { return played_; }
    const std::vector<std::string>& Prepared() const { return prepared_; }
    void Clear() { played_.clear(); }

    struct Loop {
        std::string clip;  // empty: silent
        float volume = 0.0f;
        std::vector<std::string> changes;
    };
    const Loop& Looping(Layer layer) const { return layer == Layer::Music ? music_ : ambience_; }

  private:
    std::vector<std::string> played_;
    std::vector<std::string> prepared_;
    Loop music_;
    Loop ambience_;
};

}  // namespace hope
