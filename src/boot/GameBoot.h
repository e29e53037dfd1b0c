#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "content/Content.h"
#include "platform/Log.h"

namespace hope {

class BootHost;
class Engine;
class LogFile;
class SaveStore;
class SqliteSaveStore;

// How one start of the game goes, apart from where it shows.
struct BootSettings {
    std::filesystem::path savePath;
    std::filesystem::path logPath;  // empty: the diagnostic lines are kept in no file
    std::uint64_t seed = 0;
    std::string language;        // empty: as stored, else as the device says
    std::string firstScene;      // empty: the start-up scene
    bool headless = false;       // no player is there to feel a vibration or open a link
    bool echoMessages = true;    // messages, not only warnings, reach the terminal
    bool oneCopyPerSave = true;  // a save another copy has open stops the start
};

// The game's start, the same wherever it runs: the content, then the save, the engine and
// its scenes, then the first scene. What differs between a window, a headless run and a
// web page comes in through the host, which must outlive the boot.
class GameBoot {
  public:
    enum class Outcome {
        Started,
        Failed,       // the host could not start its part; why says what
        SaveInUse,    // another copy of the game has the save open
        NoSuchScene,  // the first scene asked for is none of the game's
    };

    explicit GameBoot(BootHost& host);
    ~GameBoot();
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;

    // The content of dir, from the checked copy kept in cacheDir when it is still the
    // content on disk (seedDir: the one made with the game); cacheDir empty: read afresh.
    // False when it has errors, which are in errors.
    bool LoadContent(const std::filesystem::path& dir, ContentErrors& errors,
                     const std::filesystem::path& cacheDir = {},
                     const std::filesystem::path& seedDir = {});

    // The rest of the start, on the content loaded: the save, the engine, the language,
    // the scenes, the first scene.
    Outcome Start(const BootSettings& settings, std::string& why);

    const Content& content() const { return content_; }
    const std::filesystem::path& contentDir() const { return contentDir_; }
    Engine& engine() { return *engine_; }
    SaveStore& store() { return *store_; }
    // Every diagnostic line of the run goes here from the start on (the log file, when
    // the run keeps one).
    const std::function<void(const std::string&)>& LogSink() const { return sink_; }

    // What was set is written; a failure is only warned about. Done at every end of a
    // run, however it ended.
    void Save();
    // Saves and closes the save file while the rest is left to the process's end.
    void CloseSave();

  private:
    BootHost& host_;
    Content content_;
    std::filesystem::path contentDir_;
    std::filesystem::path savePath_;
    std::unique_ptr<LogFile> logFile_;
    std::function<void(const std::string&)> sink_;
    Log startupLog_;
    std::unique_ptr<SaveStore> store_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace hope
