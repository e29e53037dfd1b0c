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

MixerAudioOutput::MixerAudioOutput(std::filesystem::path contentDir)
    : contentDir_(std::move(contentDir)) {}

MixerAudioOutput::~MixerAudioOutput() {
    if (open_) Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) {
        if (chunk != nullptr) Mix_FreeChunk(chunk);
    }
    if (open_) {
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkBytes) != 0) {
        log.Warning(std::string("No sound: the audio device would not open (") + Mix_GetError() +
                    "); the game plays silently.");
        Mix_Quit();
        return false;
    }
    Mix_AllocateChannels(kChannels);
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
    chunks_[name] = chunk;
    return chunk;
}

void MixerAudioOutput::Play(const SoundClip& clip, float volume) {
    if (!open_ || clip.Empty()) return;
    Mix_Chunk* chunk = Chunk(clip.name);
    if (chunk == nullptr) return;
    // A free channel gets its volume before it starts; with none free, the oldest sound
    // makes way.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) channel = Mix_GroupOldest(-1);
    if (channel < 0) return;
    const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
    Mix_PlayChannel(channel, chunk, 0);
}

}  // namespace hope
