#pragma once

#include <cstdint>
#include <string>

#include "platform/SceneComponent.h"

namespace hope {

struct Services;

// The language selection: a language chosen earlier is restored, otherwise the device's
// language decides (Turkish on a Turkish device, English on every other).
class Example : public SceneComponent {
  public:
    // 1 once a language counts as chosen; lives as long as the process, across scenes.
    static inline std::int32_t DilSeçildi = 0;

    void Awake() override { Decide(services(), true); }
    // A language control: applies and remembers the language.
    void SetLocalization(const std::string& localization) { Choose(services(), localization); }

    // The creation step; also used before the first scene, without the log line, so that
    // a scene started directly (--scene Game) speaks the same language the menu would.
    static void Decide(Services& services, bool announce);
    static void Choose(Services& services, const std::string& localization);
};

}  // namespace hope
