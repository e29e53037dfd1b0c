/*
 * Lists the pictures and sounds of the game by building its scenes and reading what their objects
 * hold. Each scene gets a fresh in-memory save and its own engine, is loaded by name, and is then
 * walked from the root, with a collector writing into one shared result. Names are kept once,
 * under the scene that showed them first, so the order of the scenes matters.
 */
#include "scenes/SceneAssets.h"

#include <vector>

#include "content/Content.h"
#include "game/economy/BuildingPanel.h"
#include "game/economy/LawButtonsFunctions.h"
#include "game/economy/ShipYard.h"
#include "game/ledger/SourceManager.h"
#include "game/ledger/selectioneffects.h"
#include "game/menus/PanelController.h"
#include "game/menus/VideoController.h"
#include "game/scenery/RenkAta.h"
#include "platform/Engine.h"
#include "platform/ImageView.h"
#include "platform/MemorySaveStore.h"
#include "platform/ParticleEffect.h"
#include "platform/PushButton.h"
#include "platform/SoundPlayer.h"
#include "platform/SpriteView.h"
#include "scenes/SceneRegistry.h"

namespace hope {

namespace {

// Gathers the assets of one scene into a result it does not own, which must outlive it. Empty
// pictures and clips are passed over.
class Collector {
  public:
    Collector(SceneAssets& out, std::string scene) : out_(out), scene_(std::move(scene)) {}

    void Add(const Picture& picture) {
        // An existing entry is left as it is: a picture found in both "Loading" and "MainMenu"
        // stays listed under "Loading".
        if (!picture.Empty()) out_.pictures.try_emplace(picture.name, scene_);
    }
    void Add(const std::vector<Picture>& pictures) {
        for (const Picture& picture : pictures) Add(picture);
    }
    void Add(const SoundClip& clip) {
        if (!clip.Empty()) out_.sounds.try_emplace(clip.name, scene_);
    }
    void Add(const std::vector<SoundClip>& clips) {
        for (const SoundClip& clip : clips) Add(clip);
    }

    // What one object's components hold, the controls' and the game's alike.
    void Object(SceneObject& object) {
        // The tests are independent, so an object with several of these components gives the
        // assets of each. A component type that holds pictures or sounds needs its own test here,
        // or what it holds is not listed.
        if (auto* c = object.GetComponent<ImageView>()) Add(c->GetPicture());
        if (auto* c = object.GetComponent<SpriteView>()) Add(c->GetPicture());
        if (auto* c = object.GetComponent<PushButton>()) Add(c->PressedPicture());
        if (auto* c = object.GetComponent<ParticleEffect>()) Add(c->Settings().picture);
        if (auto* c = object.GetComponent<SoundPlayer>()) Add(c->Clip());
        if (auto* c = object.GetComponent<VideoController>()) Add(c->sprites);
        if (auto* c = object.GetComponent<PanelController>()) {
            Add(c->Buttons1Images);
            Add(c->Buttons2Images);
        }
        if (auto* c = object.GetComponent<RenkAta>()) {
            for (const auto* list :
                 {&c->HairSprite, &c->SkinSprite, &c->EyesSprite, &c->BodySprite, &c->ClothesSprite,
                  &c->BeardSprite, &c->HairSpriteW, &c->ClothesSpriteW}) {
                Add(*list);
            }
        }
        if (auto* c = object.GetComponent<SourceManager>()) Add(c->FailMusic);
        if (auto* c = object.GetComponent<BuildingPanel>()) Add(c->constructionSound);
        if (auto* c = object.GetComponent<LawButtonsFunctions>()) {
            Add(c->GaveHit);
            Add(c->NewLaws);
        }
        if (auto* c = object.GetComponent<ShipYard>()) Add(c->ShipBellSound);
        if (auto* c = object.GetComponent<selectioneffects>()) Add(c->CardSkipSound);
    }

  private:
    SceneAssets& out_;
    std::string scene_;
};

}  // namespace

SceneAssets SceneAssets::Of(const Content& content) {
    SceneAssets assets;
    // These names must match the ones RegisterScenes uses; a scene added there is collected only
    // once it is named here too.
    for (const char* name : {"Loading", "MainMenu", "Intro", "Game", "Style"}) {
        // A new game, so that every first-day panel is built and shown.
        MemorySaveStore store;
        // Declared after the store it uses, so it is destroyed before it. Everything is set up
        // before the load, since loading is what builds the scene.
        Engine engine(store, 1);
        engine.log().SetEcho(false);
        engine.device().SetHeadless(true);
        engine.language().Load(content.texts);
        RegisterScenes(engine.loader(), content);
        // A scene that does not load adds nothing, and the remaining ones are still collected.
        if (!engine.LoadScene(name)) continue;
        Collector collector(assets, name);
        // Inactive objects and templates too: what a scene shows later is in it from the start.
        engine.CurrentScene()->Root().Visit([&](SceneObject& o) { collector.Object(o); });
    }
    return assets;
}

}  // namespace hope
