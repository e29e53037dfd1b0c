#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/SaveStore.h"

namespace hope {

// A save store that never touches the disk: for tests of the code that saves, and for
// games played at full speed. It keeps the values of the last successful Flush() apart
// from the live ones, so a test can also simulate a crash (DiscardUnflushedChanges) or a
// failing disk (FailNextFlushes). A flush costs what was set since the last one.
class MemorySaveStore final : public SaveStore {
  public:
    MemorySaveStore() = default;
    // A copy keeps its own journal: the original's points into the original.
    MemorySaveStore(const MemorySaveStore& other);
    MemorySaveStore& operator=(const MemorySaveStore& other);

    void SetInt(const std::string& key, std::int32_t value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;

    std::int32_t GetInt(const std::string& key) const override;
    std::int32_t GetInt(const std::string& key, std::int32_t fallback) const override;
    float GetFloat(const std::string& key) const override;
    std::string GetString(const std::string& key) const override;
    bool HasKey(const std::string& key) const override;

    void DeleteAll() override;

    // Returns false without making anything permanent while FailNextFlushes is counting.
    bool Flush() override;

    bool HasUnflushedChanges() const override;

    // Every key that holds a value now, sorted.
    std::vector<std::string> Keys() const;

    // The next n calls of Flush() fail as a full or broken disk would.
    void FailNextFlushes(int n);

    // Drops everything set since the last successful Flush(), as a crash would: afterwards
    // the store reads what a restarted game would read from disk.
    void DiscardUnflushedChanges();

  private:
    using Value = std::variant<std::int32_t, float, std::string>;
    // One key: what it holds now and what the last flush made permanent (absent: none).
    struct Slot {
        std::optional<Value> live;
        std::optional<Value> permanent;
        bool changed = false;
    };

    void Set(const std::string& key, Value value);
    const Value* Live(const std::string& key) const;
    void Changed(Slot& slot);

    // Slots never move in an unordered_map, so the journal may point at them.
    std::unordered_map<std::string, Slot> slots_;
    std::vector<Slot*> changed_;
    int failingFlushes_ = 0;
    bool emptied_ = false;
};

}  // namespace hope
