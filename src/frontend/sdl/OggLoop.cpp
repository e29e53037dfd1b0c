/*
 * Loops an Ogg Vorbis file held in memory, decoding it in small pieces. Open connects vorbisfile
 * to the bytes through callbacks and makes an SDL audio stream that converts to the device's
 * format; Fill decodes into that stream until enough bytes wait, then copies them out. State keeps
 * the position between calls. Without HOPE_STREAMED_LOOPS, Available is false and Open returns
 * null.
 */
#include "frontend/sdl/OggLoop.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

#if HOPE_STREAMED_LOOPS
#include <vorbis/vorbisfile.h>
#endif

namespace hope {

#if HOPE_STREAMED_LOOPS

namespace {

// The file's bytes, read by the decoder as a file.
struct Reading {
    std::shared_ptr<const std::string> file;
    std::size_t at = 0;
};

// Works as fread does, returning whole items. With 1000 bytes left and 4096 wanted it copies 1000;
// the next call returns 0, which the decoder takes as the end.
std::size_t ReadBytes(void* into, std::size_t size, std::size_t count, void* source) {
    auto& r = *static_cast<Reading*>(source);
    const std::size_t wanted = size * count;
    const std::size_t n = std::min(wanted, r.file->size() - r.at);
    std::memcpy(into, r.file->data() + r.at, n);
    r.at += n;
    return size == 0 ? 0 : n / size;
}

// Moves only within 0..size, the end included, and otherwise leaves the position alone. ReadBytes
// relies on this: its size minus position would wrap if the position passed the end.
int SeekBytes(void* source, ogg_int64_t offset, int whence) {
    auto& r = *static_cast<Reading*>(source);
    const auto size = static_cast<ogg_int64_t>(r.file->size());
    ogg_int64_t to = offset;
    if (whence == SEEK_CUR) to += static_cast<ogg_int64_t>(r.at);
    if (whence == SEEK_END) to += size;
    if (to < 0 || to > size) return -1;
    r.at = static_cast<std::size_t>(to);
    return 0;
}

long TellBytes(void* source) {
    return static_cast<long>(static_cast<Reading*>(source)->at);
}

}  // namespace

// The decoder keeps a pointer to reading, so a State must stay at one address once opened; moving
// the unique_ptr does not move it.
struct OggLoop::State {
    Reading reading;
    OggVorbis_File vorbis{};
    bool open = false;
    SDL_AudioStream* stream = nullptr;  // the file's samples into the device's format
    std::uint8_t silence = 0;

    ~State() {
        if (stream != nullptr) SDL_FreeAudioStream(stream);
        if (open) ov_clear(&vorbis);
    }
};

OggLoop::OggLoop(std::unique_ptr<State> state) : state_(std::move(state)) {}

OggLoop::~OggLoop() = default;

bool OggLoop::Available() {
    return true;
}

std::unique_ptr<OggLoop> OggLoop::Open(std::shared_ptr<const std::string> file, int frequency,
                                       std::uint16_t format, int channels) {
    if (file == nullptr || file->empty() || frequency <= 0 || channels <= 0) return nullptr;
    auto state = std::make_unique<State>();
    state->reading.file = std::move(file);
    // No close callback: the shared string frees itself.
    const ov_callbacks callbacks{ReadBytes, SeekBytes, nullptr, TellBytes};
    if (ov_open_callbacks(&state->reading, &state->vorbis, nullptr, 0, callbacks) != 0) {
        return nullptr;
    }
    state->open = true;
    const vorbis_info* info = ov_info(&state->vorbis, -1);
    // Fill returns to the start by seeking, so an unseekable source is refused.
    if (info == nullptr || ov_seekable(&state->vorbis) == 0) return nullptr;
    state->stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(info->channels),
                                       static_cast<int>(info->rate), format,
                                       static_cast<Uint8>(channels), frequency);
    if (state->stream == nullptr) return nullptr;
    // Unsigned 8-bit samples rest at 128, not at 0.
    state->silence = format == AUDIO_U8 ? 0x80 : 0;
    return std::unique_ptr<OggLoop>(new OggLoop(std::move(state)));
}

void OggLoop::Fill(std::uint8_t* out, int bytes) {
    State& s = *state_;
    char decoded[4096];
    // A piece that gives nothing from its start is no piece, nor is one all holes: silence,
    // not a spin.
    int emptyStarts = 0;
    int holes = 0;
    while (SDL_AudioStreamAvailable(s.stream) < bytes && emptyStarts < 2 && holes < 16) {
        int section = 0;
        const long got = ov_read(&s.vorbis, decoded, sizeof decoded,
                                 SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
        if (got > 0) {
            emptyStarts = 0;
            // What this call does not take stays in the stream for the next one.
            if (SDL_AudioStreamPut(s.stream, decoded, static_cast<int>(got)) != 0) break;
        } else if (got == 0) {
            // Its end: round again from its first sample.
            ++emptyStarts;
            // The stream is not flushed here, so the piece's end and its start are converted as
            // one unbroken run.
            if (ov_pcm_seek(&s.vorbis, 0) != 0) break;
        } else if (got == OV_HOLE) {
            ++holes;
        } else {
            break;
        }
    }
    // A failed get returns -1; counted as 0, it leaves the whole buffer to silence.
    const int n = std::max(0, SDL_AudioStreamGet(s.stream, out, bytes));
    if (n < bytes) std::memset(out + n, s.silence, static_cast<std::size_t>(bytes - n));
}

#else

// This build decodes loops whole.
struct OggLoop::State {};

OggLoop::OggLoop(std::unique_ptr<State> state) : state_(std::move(state)) {}

OggLoop::~OggLoop() = default;

bool OggLoop::Available() {
    return false;
}

std::unique_ptr<OggLoop> OggLoop::Open(std::shared_ptr<const std::string> /*file*/,
                                       int /*frequency*/, std::uint16_t /*format*/,
                                       int /*channels*/) {
    return nullptr;
}

void OggLoop::Fill(std::uint8_t* out, int bytes) {
    std::memset(out, 0, static_cast<std::size_t>(std::max(bytes, 0)));
}

#endif

}  // namespace hope
