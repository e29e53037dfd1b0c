#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace hope {

class AudioOutput;
class Device;
class Engine;
class SaveStore;
class SqliteSaveStore;

// What the place the game runs in brings to its start: a desktop window or none, a web
// page's canvas. The start asks for each thing when it needs it; a place that has none
// (a headless run has no sound) answers with nothing.
class BootHost {
  public:
    virtual ~BootHost() = default;

    // The device the game asks for links, vibration and the system's language.
    virtual Device& device() = 0;
    // The store the game plays on, made from the save file as opened: the file itself,
    // or something in front of it (the web keeps its copy in the browser's storage).
    virtual std::unique_ptr<SaveStore> Store(std::unique_ptr<SqliteSaveStore> opened);
    // Once the save is known to be this copy's: whatever shows and plays the game starts
    // (the window's libraries, the sound). False, with why, ends the start.
    virtual bool OpenOutputs(const std::filesystem::path& contentDir, std::string& why);
    // The sound the engine plays into; null: the engine keeps a list of what it played.
    virtual AudioOutput* Audio() { return nullptr; }
    // The engine is made and its log leads where it should: outputs that report into it
    // are opened on it.
    virtual void EngineMade(Engine& engine);
    // The scenes are registered and the first is about to load. False, with why, ends the
    // start.
    virtual bool BeforeFirstScene(Engine& engine, std::string& why);
};

}  // namespace hope
