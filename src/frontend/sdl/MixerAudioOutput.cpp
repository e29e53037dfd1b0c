#include "frontend/sdl/MixerAudioOutput.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <system_error>

#include "frontend/sdl/OggLoop.h"
#include "platform/CacheFiles.h"
#include "platform/Log.h"

namespace hope {

namespace {

// Channels 0–3 loop the music and the ambience, two each; the rest are enough for a
// card's sound, a few clicks and a jingle at once.
constexpr int kLoopChannels = 4;
constexpr int kChannels = 16 + kLoopChannels;
constexpr int kEffectsGroup = 1;

int MixVolume(float volume) {
    const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}
constexpr int kFrequency = 44100;
constexpr int kChunkBytes = 1024;
// Long enough that the mixer seldom goes round it within one of its passes; a whole number
// of sample frames in any format.
constexpr std::size_t kCarrierBytes = 4096;

bool IsOgg(const std::string& name) {
    if (name.size() < 4) return false;
    std::string ext = name.substr(name.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".ogg";
}

// The mixer hands a streamed loop's channel through this on the way to the mix, before its
// volume and fade are applied, and lets it go when the channel stops.
void FillFromLoop(int /*channel*/, void* stream, int bytes, void* loop) {
    static_cast<OggLoop*>(loop)->Fill(static_cast<std::uint8_t*>(stream), bytes);
}

void LoopStopped(int /*channel*/, void* loop) {
    delete static_cast<OggLoop*>(loop);
}

}  // namespace

MixerAudioOutput::MixerAudioOutput(std::filesystem::path contentDir, std::uint32_t restAfterMs)
    : contentDir_(std::move(contentDir)), restAfterMs_(restAfterMs) {}

MixerAudioOutput::~MixerAudioOutput() {
    if (deviceOpen_) Mix_HaltChannel(-1);
    FreeChunks();
    if (deviceOpen_) Mix_CloseAudio();
    if (mixer_) Mix_Quit();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioOutput::FreeChunks() {
    for (auto& [name, chunk] : chunks_) {
        if (chunk != nullptr) Mix_FreeChunk(chunk);
    }
    chunks_.clear();
    if (carrierChunk_ != nullptr) Mix_FreeChunk(carrierChunk_);
    carrierChunk_ = nullptr;
}

std::size_t MixerAudioOutput::HeldBytes() const {
    std::size_t bytes = 0;
    for (const auto& [name, chunk] : chunks_) {
        if (chunk != nullptr) bytes += chunk->alen;
    }
    for (const auto& [name, file] : loopFiles_) {
        if (file != nullptr) bytes += file->size();
    }
    return bytes + carrier_.size();
}

std::shared_ptr<const std::string> MixerAudioOutput::LoopFile(const std::string& name) {
    if (auto found = loopFiles_.find(name); found != loopFiles_.end()) return found->second;
    std::shared_ptr<const std::string> kept;
    std::error_code ec;
    const auto path = contentDir_ / name;
    if (OggLoop::Available() && IsOgg(name) && std::filesystem::is_regular_file(path, ec)) {
        auto file = std::make_shared<std::string>();
        ReadWholeFile(path, *file);
        if (!file->empty()) {
            kept = std::move(file);
            ++loaded_;
        }
    }
    loopFiles_[name] = kept;
    return kept;
}

bool MixerAudioOutput::StartStreamed(int channel, const std::string& name, int fadeMs) {
    auto file = LoopFile(name);
    if (file == nullptr) return false;
    std::unique_ptr<OggLoop> loop = OggLoop::Open(file, frequency_, format_, channels_);
    if (loop == nullptr) {
        // Decoded whole instead: the file is not kept twice.
        loopFiles_[name] = nullptr;
        return false;
    }
    if (carrierChunk_ == nullptr) {
        carrier_.assign(kCarrierBytes, 0);
        carrierChunk_ = Mix_QuickLoad_RAW(carrier_.data(), static_cast<Uint32>(carrier_.size()));
        if (carrierChunk_ == nullptr) return false;
    }
    if (Mix_RegisterEffect(channel, FillFromLoop, LoopStopped, loop.get()) == 0) return false;
    static_cast<void>(loop.release());  // the mixer's now, let go when the channel stops
    const int started = fadeMs > 0 ? Mix_FadeInChannel(channel, carrierChunk_, -1, fadeMs)
                                   : Mix_PlayChannel(channel, carrierChunk_, -1);
    if (started < 0) {
        Mix_UnregisterEffect(channel, FillFromLoop);  // which lets go of it
        return false;
    }
    return true;
}

bool MixerAudioOutput::OpenDevice() {
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkBytes) != 0) return false;
    Mix_AllocateChannels(kChannels);
    // The loops' channels are never taken for an effect.
    Mix_ReserveChannels(kLoopChannels);
    Mix_GroupChannels(kLoopChannels, kChannels - 1, kEffectsGroup);
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    if (frequency_ != 0 &&
        (frequency != frequency_ || format != format_ || channels != channels_)) {
        // The device came back in another format: the clips are read again to match it.
        FreeChunks();
    }
    frequency_ = frequency;
    format_ = format;
    channels_ = channels;
    deviceOpen_ = true;
    lastPlayed_ = SDL_GetTicks64();
    return true;
}

void MixerAudioOutput::Rest() {
    if (!deviceOpen_ || Mix_Playing(-1) != 0) return;
    if (SDL_GetTicks64() - lastPlayed_ < restAfterMs_) return;
    Mix_CloseAudio();
    deviceOpen_ = false;
    // The audio system goes too: its driver keeps a thread looking for new devices, which
    // would wake an idle game ten times a second.
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
    // Nothing plays on a closed device: the loops start afresh when they are asked for.
    for (LoopState& loop : loops_) loop.channel = -1;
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
    mixer_ = true;
    if (!OpenDevice()) {
        log.Warning(std::string("No sound: the audio device would not open (") + Mix_GetError() +
                    "); the game plays silently.");
        Mix_Quit();
        mixer_ = false;
        // Nothing will play: SDL's audio, and its thread looking for devices, stop here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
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
    chunks_[name] = chunk;
    return chunk;
}

void MixerAudioOutput::Prepare(const SoundClip& clip) {
    if (!open_ || !deviceOpen_ || clip.Empty()) return;
    if (LoopFile(clip.name) != nullptr) return;
    static_cast<void>(Chunk(clip.name));
}

bool MixerAudioOutput::Wake() {
    if (!deviceOpen_ && !subsystem_ && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) subsystem_ = true;
    if (!deviceOpen_ && (!subsystem_ || !OpenDevice())) {
        log_->Warning(std::string("The audio device would not open again (") + Mix_GetError() +
                      "); the game plays silently from now on.");
        open_ = false;
        return false;
    }
    lastPlayed_ = SDL_GetTicks64();
    return true;
}

void MixerAudioOutput::Play(const SoundClip& clip, float volume) {
    // A sound turned all the way down is not played: it would only keep the device awake.
    if (!open_ || clip.Empty() || MixVolume(volume) == 0 || !Wake()) return;
    Mix_Chunk* chunk = Chunk(clip.name);
    if (chunk == nullptr) return;
    // A free channel gets its volume before it starts; with none free, the oldest sound
    // makes way.
    int channel = Mix_GroupAvailable(kEffectsGroup);
    if (channel < 0) channel = Mix_GroupOldest(kEffectsGroup);
    if (channel < 0) return;
    Mix_Volume(channel, MixVolume(volume));
    Mix_PlayChannel(channel, chunk, 0);
}

void MixerAudioOutput::PlayLoop(Layer layer, const SoundClip& clip, float volume,
                                float fadeSeconds) {
    if (!open_) return;
    LoopState& loop = loops_[layer == Layer::Music ? 0 : 1];
    // A loop turned all the way down is stopped, as silence is, so the device can rest; it
    // starts again when its volume comes back up.
    const bool silent = clip.Empty() || MixVolume(volume) == 0;
    if (silent && (!deviceOpen_ || loop.channel < 0)) {
        loop.clip.clear();
        return;
    }
    if (!Wake()) return;
    const int first = layer == Layer::Music ? 0 : 2;
    if (!silent && loop.clip == clip.name && loop.channel >= 0) {
        Mix_Volume(loop.channel, MixVolume(volume));
        return;
    }
    const int fadeMs = static_cast<int>(std::lround(std::max(0.0f, fadeSeconds) * 1000));
    if (loop.channel >= 0) {
        if (fadeMs > 0) {
            Mix_FadeOutChannel(loop.channel, fadeMs);
        } else {
            Mix_HaltChannel(loop.channel);
        }
    }
    loop.clip = silent ? std::string() : clip.name;
    if (silent) {
        loop.channel = -1;
        return;
    }
    // The other channel of the pair; the one fading out keeps its own.
    const int channel = loop.channel == first ? first + 1 : first;
    Mix_HaltChannel(channel);
    Mix_Volume(channel, MixVolume(volume));
    if (StartStreamed(channel, clip.name, fadeMs)) {
        loop.channel = channel;
        return;
    }
    Mix_Chunk* chunk = Chunk(clip.name);
    if (chunk == nullptr) {
        loop.channel = -1;
        return;
    }
    if (fadeMs > 0) {
        Mix_FadeInChannel(channel, chunk, -1, fadeMs);
    } else {
        Mix_PlayChannel(channel, chunk, -1);
    }
    loop.channel = channel;
}

}  // namespace hope
