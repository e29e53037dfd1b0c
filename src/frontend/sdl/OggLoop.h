#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace hope {

// An OGG piece played round and round, decoded a little at a time as the device asks for
// it, in the device's format. A minute of music decoded whole is ten megabytes; the file
// itself is a fiftieth of that, and decoding it as it plays costs the mixer's thread little.
class OggLoop {
  public:
    ~OggLoop();
    OggLoop(const OggLoop&) = delete;
    OggLoop& operator=(const OggLoop&) = delete;

    // The file's bytes, played into a device of that frequency, SDL audio format and
    // channels; null when they are no OGG Vorbis sound, or when this build cannot decode
    // one as it plays (the loop is then decoded whole, as any other clip).
    // Whether this build decodes loops as they play.
    static bool Available();
    static std::unique_ptr<OggLoop> Open(std::shared_ptr<const std::string> file, int frequency,
                                         std::uint16_t format, int channels);

    // The next bytes of the piece, from its start again after its end; silence past what
    // cannot be decoded.
    void Fill(std::uint8_t* out, int bytes);

  private:
    struct State;
    explicit OggLoop(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace hope
