#include "scenes/SceneRegistry.h"

#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "scenes/Content.h"
#include "scenes/LoadingScene.h"

namespace hope {

void RegisterScenes(SceneLoader& loader, const Content& content) {
    loader.Register("Loading", [&content](Services& s) { return BuildLoadingScene(content, s); });
}

}  // namespace hope
