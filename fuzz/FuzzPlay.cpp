/*
 * Runs a scene without a window, alternating stretches of frames with single taps. Play builds a
 * new engine on the caller's store each time, so only the store carries state from one call to the
 * next. The content and the scratch folder are local statics, made at the first call and shared by
 * every later input.
 */
#include "FuzzPlay.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "platform/Engine.h"
#include "platform/PushButton.h"
#include "scenes/SceneRegistry.h"

namespace hope::fuzz {

const Content& GameContent() {
    static const Content content = [] {
        ContentErrors errors;
        Content loaded = Content::Load(HOPE_SOURCE_CONTENT_DIR, errors);
        if (!errors.Empty()) {
            std::fputs(errors.Joined().c_str(), stderr);
            std::abort();
        }
        return loaded;
    }();
    return content;
}

const std::filesystem::path& ScratchDir() {
    static const std::filesystem::path dir = [] {
        const auto made =
            std::filesystem::temp_directory_path() / ("hope-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made);
        return made;
    }();
    return dir;
}

void Play(const Content& content, SaveStore& store, const std::string& scene, int rounds) {
    // The fixed seed lets the same input draw the same random numbers again.
    Engine engine(store, 7);
    engine.log().SetEcho(false);
    engine.device().SetHeadless(true);
    engine.language().Load(content.texts);
    RegisterScenes(engine.loader(), content);
    if (!engine.LoadScene(scene)) return;
    // What moves a game on: a card's options, the story's first choice, the intro's next,
    // an explanation's close.
    const char* taps[] = {"Option1",    "DialogueChoices[0]",  "Option2",
                          "nextButton", "ExplanationClose[0]", "DialogueChoices[1]"};
    constexpr int kTaps = static_cast<int>(std::size(taps));
    for (int round = 0; round < rounds; ++round) {
        for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60.0);
        // Looked up anew each round, since the frames or the last tap may have changed the scene.
        Scene* current = engine.CurrentScene();
        if (current == nullptr) return;
        // The default 18 rounds try the six names three times; 4 rounds stop at nextButton.
        SceneObject* object = current->FindActive(taps[round % kTaps]);
        auto* button = object != nullptr ? object->GetComponent<PushButton>() : nullptr;
        if (button != nullptr && button->Clickable()) button->Click();
    }
}

}  // namespace hope::fuzz
