#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioOutput.h"

struct Mix_Chunk;

namespace hope {

class Log;

// Plays the game's clips through SDL2_mixer: each clip (WAV or OGG under content/) is read
// once and kept, and every Play() starts it on a free channel at its volume. The loops, a
// minute of music or weather each, are kept as their OGG files and decoded as they play. Without an
// audio device the game goes on silently. A device mixing silence still wakes the game
// dozens of times a second, so after a quiet while it is closed, and opened again by the
// next sound.
class MixerAudioOutput : public AudioOutput {
  public:
    // restAfterMs: how long nothing must have played before the device is let go.
    explicit MixerAudioOutput(std::filesystem::path contentDir, std::uint32_t restAfterMs = 2000);
    ~MixerAudioOutput() override;
    MixerAudioOutput(const MixerAudioOutput&) = delete;
    MixerAudioOutput& operator=(const MixerAudioOutput&) = delete;

    // Opens the audio device. False, with one warning, when there is none: every Play()
    // then does nothing. The log must outlive this output.
    bool Open(Log& log);
    bool IsOpen() const { return open_; }
    // Whether the device itself is open now, not resting.
    bool DeviceOpen() const { return deviceOpen_; }

    void Play(const SoundClip& clip, float volume) override;
    // Music and ambience loop on channels of their own, two a layer, so one piece fades
    // out while the next fades in.
    void PlayLoop(Layer layer, const SoundClip& clip, float volume, float fadeSeconds) override;
    // A piece streamed as it plays has its file read; any other is decoded whole, as
    // playing it would, and kept. Only while the device is open: a clip is decoded for it.
    void Prepare(const SoundClip& clip) override;
    void Rest() override;

    // How many clips have been read from disk.
    std::size_t Loaded() const { return loaded_; }
    // The bytes of sound held: the clips as decoded, the loops as their files.
    std::size_t HeldBytes() const;

  private:
    Mix_Chunk* Chunk(const std::string& name);
    // The loop's file, read once; null when it is missing or no OGG.
    std::shared_ptr<const std::string> LoopFile(const std::string& name);
    // Starts the piece on the channel decoded as it plays; false when it cannot be.
    bool StartStreamed(int channel, const std::string& name, int fadeMs);
    bool OpenDevice();
    // Opens the device again if it rested; false, and silence from then on, if it will not.
    bool Wake();
    void FreeChunks();

    std::filesystem::path contentDir_;
    Log* log_ = nullptr;
    bool subsystem_ = false;  // SDL's audio is started (it stops while the device rests)
    bool mixer_ = false;      // SDL_mixer's decoders are loaded
    bool open_ = false;
    bool deviceOpen_ = false;
    std::uint32_t restAfterMs_;
    std::uint64_t lastPlayed_ = 0;  // SDL ticks
    // The device's format as first opened: clips are converted to it when read.
    int frequency_ = 0;
    std::uint16_t format_ = 0;
    int channels_ = 0;
    std::size_t loaded_ = 0;
    std::map<std::string, Mix_Chunk*> chunks_;  // null: missing or unreadable, said once
    std::map<std::string, std::shared_ptr<const std::string>> loopFiles_;
    // What a streamed loop's channel plays: silence in the device's format, which the
    // piece's samples replace on their way to the mix.
    std::vector<std::uint8_t> carrier_;
    Mix_Chunk* carrierChunk_ = nullptr;
    struct LoopState {
        std::string clip;
        int channel = -1;  // the one of its pair now playing; -1 none
    };
    LoopState loops_[2];
};

}  // namespace hope
