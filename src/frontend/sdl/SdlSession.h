#pragma once

#include <cstdint>
#include <string>

namespace hope {

// SDL, SDL_ttf and SDL_image for as long as it lives. Video is asked for only by the
// window: offscreen pictures draw with a software renderer on a surface, which needs no
// display at all.
class SdlSession {
  public:
    enum class Mode { Offscreen, Window };

    explicit SdlSession(Mode mode);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    // False, with SDL's reason, when a library would not start.
    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

  private:
    std::uint32_t flags_ = 0;
    bool window_ = false;
    bool sdl_ = false;
    bool ttf_ = false;
    bool image_ = false;
    std::string error_;
};

}  // namespace hope
