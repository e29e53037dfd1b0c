/*
 * Plays clips through SDL_mixer, reading each on first use and keeping it for the next time. Open
 * comes first: it stores the log that later calls write to and readies the device. Rest gives the
 * device back after a quiet spell, and the next Play opens it again. Two flags keep this apart:
 * one says whether sound works at all, the other whether the device is held just now.
 */
#include "backend/sdl/MixerAudioOutput.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "platform/Log.h"

namespace hope {

namespace {

// Enough for a card's sound, a few clicks and a jingle at once.
constexpr int kChannels = 16;
constexpr int kFrequency = 44100;
constexpr int kChunkBytes = 1024;

}  // namespace

MixerAudioOutput::MixerAudioOutput(std::filesystem::path contentDir, std::uint32_t restAfterMs)
    : contentDir_(std::move(contentDir)), restAfterMs_(restAfterMs) {}

MixerAudioOutput::~MixerAudioOutput() {
    // Channels stop before their chunks are freed, as a playing channel still reads its chunk.
    if (deviceOpen_) Mix_HaltChannel(-1);
    FreeChunks();
    if (deviceOpen_) Mix_CloseAudio();
    if (subsystem_) Mix_Quit();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioOutput::FreeChunks() {
    for (auto& [name, chunk] : chunks_) {
        if (chunk != nullptr) Mix_FreeChunk(chunk);
    }
    chunks_.clear();
}

bool MixerAudioOutput::OpenDevice() {
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkBytes) != 0) return false;
    Mix_AllocateChannels(kChannels);
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // Clips are converted to the device's format as they load, so kept ones suit only that format.
    // Zero means no earlier opening.
    if (frequency_ != 0 &&
        (frequency != frequency_ || format != format_ || channels != channels_)) {
        // The device came back in another format: the clips are read again to match it.
        FreeChunks();
    }
    frequency_ = frequency;
    format_ = format;
    channels_ = channels;
    deviceOpen_ = true;
    // Counts as a sound, so a device just opened is not put to rest at once.
    lastPlayed_ = SDL_GetTicks64();
    return true;
}

void MixerAudioOutput::Rest() {
    if (!deviceOpen_ || Mix_Playing(-1) != 0) return;
    // Time runs from the start of the last sound, not its end: one longer than restAfterMs_ lets
    // the device rest as soon as it stops.
    if (SDL_GetTicks64() - lastPlayed_ < restAfterMs_) return;
    Mix_CloseAudio();
    deviceOpen_ = false;
}

bool MixerAudioOutput::Open(Log& log) {
    log_ = &log;
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Warning(std::string("No sound: SDL found no audio device (") + SDL_GetError() +
                    "); the game plays silently.");
        return false;
    }
    subsystem_ = true;
    Mix_Init(MIX_INIT_OGG);
    if (!OpenDevice()) {
        log.Warning(std::string("No sound: the audio device would not open (") + Mix_GetError() +
                    "); the game plays silently.");
        Mix_Quit();
        return false;
    }
    open_ = true;
    return true;
}

Mix_Chunk* MixerAudioOutput::Chunk(const std::string& name) {
    if (auto found = chunks_.find(name); found != chunks_.end()) return found->second;
    const auto path = contentDir_ / name;
    std::error_code ec;
    Mix_Chunk* chunk = nullptr;
    if (!std::filesystem::is_regular_file(path, ec)) {
        log_->Warning("Sound \"" + name + "\" is missing from " + contentDir_.string() +
                      "; it is not played.");
    } else {
        chunk = Mix_LoadWAV(path.c_str());  // despite its name: WAV and OGG alike
        if (chunk == nullptr) {
            log_->Warning("Sound \"" + name + "\" could not be read (" + Mix_GetError() +
                          "); it is not played.");
        } else {
            ++loaded_;
        }
    }
    // A failure is kept as null too, so its warning is not repeated at each Play while the entry
    // stays.
    chunks_[name] = chunk;
    return chunk;
}

void MixerAudioOutput::Play(const SoundClip& clip, float volume) {
    if (!open_ || clip.Empty()) return;
    if (!deviceOpen_ && !OpenDevice()) {
        log_->Warning(std::string("The audio device would not open again (") + Mix_GetError() +
                      "); the game plays silently from now on.");
        open_ = false;
        return;
    }
    lastPlayed_ = SDL_GetTicks64();
    Mix_Chunk* chunk = Chunk(clip.name);
    if (chunk == nullptr) return;
    // A free channel gets its volume before it starts; with none free, the oldest sound
    // makes way.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) channel = Mix_GroupOldest(-1);
    // -1 must not go on: Mix_Volume would take it as all channels.
    if (channel < 0) return;
    // A volume that is not finite plays in full; 0.5 of the mixer's 128 gives 64.
    const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
    Mix_PlayChannel(channel, chunk, 0);
}

}  // namespace hope
