#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/SaveStore.h"

namespace hope {

// The saved game in the browser's persistent storage. The SQLite file lives in a folder
// that emscripten mirrors into IndexedDB; every flush that committed is copied there at
// once, so a tab closed at any moment loses at most the frame in progress. SQLite keeps a
// rollback journal here: a commit is complete in the one file, never spread over a
// database and a write-ahead log that might be copied at different moments.
class SyncedSaveStore final : public SaveStore {
  public:
    explicit SyncedSaveStore(std::unique_ptr<SaveStore> inner);

    void SetInt(const std::string& key, std::int32_t value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    std::int32_t GetInt(const std::string& key) const override;
    std::int32_t GetInt(const std::string& key, std::int32_t fallback) const override;
    float GetFloat(const std::string& key) const override;
    std::string GetString(const std::string& key) const override;
    bool HasKey(const std::string& key) const override;
    Kind KindOf(const std::string& key) const override;
    void DeleteAll() override;
    bool Flush() override;
    bool HasUnflushedChanges() const override;
    bool CanSave() const override;

    SaveStore& Inner() { return *inner_; }

  private:
    std::unique_ptr<SaveStore> inner_;
};

}  // namespace hope
