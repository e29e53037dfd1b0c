/*
 * Builds the start-up scene: a canvas of the full logical size, the loading panel on it, and the
 * component that runs there. The panel is built first because the component is handed its address.
 */
#include "scenes/LoadingScene.h"

#include "content/Content.h"
#include "game/menus/FirstLoadingScene.h"
#include "platform/Scene.h"
#include "scenes/LoadingPanel.h"

namespace hope {

std::unique_ptr<Scene> BuildLoadingScene(const Content& content, Services& services) {
    auto scene = std::make_unique<Scene>("Loading", services);
    SceneObject& canvas = scene->CreateObject("Canvas");
    canvas.SetRect(0, 0, kLogicalWidth, kLogicalHeight);
    SceneObject& panel = BuildLoadingPanel(canvas, "LoadingPanel", content.layouts.Of("loading"));
    auto& loader = canvas.AddComponent<FirstLoadingScene>();
    loader.LoadingPanel = &panel;
    return scene;
}

}  // namespace hope
