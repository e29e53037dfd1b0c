#pragma once

#include <string>

#include "platform/SceneComponent.h"
#include "platform/SoundClip.h"

namespace hope {

class SourceManager;
class PlatformController;
class ConversationPlayer;
class Chronicle;

// The music and the ambience, following the colony's mood: the calm night, the dread of a
// blood moon, the rich's salon on a sunny day, the theme while the story is told, the
// closing piece on the end screen; the weather of the card on show heard under it. A game
// lost falls silent for the fail music. Without the game's components (the menu, the
// intro) the theme plays over the wind.
class MusicDirector : public SceneComponent {
  public:
    // Stops the scene's build, naming them, if links it cannot work without were not made.
    void CheckWiring() const override;

    SourceManager* sourceManager = nullptr;
    PlatformController* platformController = nullptr;
    ConversationPlayer* conversationPlayer = nullptr;
    Chronicle* chronicle = nullptr;

    SoundClip Theme{"music/theme.ogg"};
    SoundClip Calm{"music/calm.ogg"};
    SoundClip Tense{"music/tense.ogg"};
    SoundClip Salon{"music/salon.ogg"};
    SoundClip Ending{"music/ending.ogg"};
    // The weather heard; without special weather the sea at the quay (the menu has the
    // wind).
    SoundClip Quiet{"ambience/sea.ogg"};
    SoundClip Wind{"ambience/wind.ogg"};
    SoundClip Rain{"ambience/rain.ogg"};
    SoundClip Snow{"ambience/snow.ogg"};
    SoundClip Fire{"ambience/fire.ogg"};
    float fadeSeconds = 2.0f;
    // The ambience sits under the music.
    float ambienceShare = 0.6f;

    void Start() override;
    void Update() override;
    // The music volume of the settings, 0–1.
    void SetVolume(float volume);

    // What should play now.
    const SoundClip& MusicNow() const;
    const SoundClip& AmbienceNow() const;

  private:
    void Apply(bool force);

    const SoundClip silence_{};
    float volume_ = 0.7f;
    std::string music_;
    std::string ambience_;
    bool started_ = false;
};

}  // namespace hope
