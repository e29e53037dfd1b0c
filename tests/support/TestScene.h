#pragma once

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/MemorySaveStore.h"
#include "platform/Scene.h"

namespace hope::test {

// An engine with a memory store and captured log, and a bare scene to build in.
struct TestScene {
    MemorySaveStore store;
    Engine engine{store, 1234};
    std::unique_ptr<Scene> scene;

    TestScene() {
        engine.log().SetEcho(false);
        engine.log().SetCapture(true);
        scene = std::make_unique<Scene>("Test", engine.services());
    }

    SceneObject& Object(const std::string& name, SceneObject* parent = nullptr) {
        return scene->CreateObject(name, parent);
    }

    // Steps the scene as the engine would, at 60 frames per second.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene->Frame(1.0 / 60.0);
    }
};

}  // namespace hope::test
