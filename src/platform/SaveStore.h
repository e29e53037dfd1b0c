#pragma once

#include <cstdint>
#include <string>

namespace hope {

// The persistent key-value store. Keys are exact byte strings (UTF-8, case-sensitive):
// "FirstEnterTheGameKey" and "firstEnterTheGame" are two keys. A key holds one value of
// one kind; reading it as another kind reads the absent default.
//
// Setting a value is visible to every later get at once; it becomes permanent only with
// Flush(). Flush() returns false when the values could not be written; they stay in
// memory and the next Flush() tries again.
class SaveStore {
  public:
    enum class Kind { Absent, Int, Float, Text };

    virtual ~SaveStore() = default;

    virtual void SetInt(const std::string& key, std::int32_t value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;

    // Absent keys read 0, 0.0 and the empty text.
    virtual std::int32_t GetInt(const std::string& key) const = 0;
    virtual std::int32_t GetInt(const std::string& key, std::int32_t fallback) const = 0;
    virtual float GetFloat(const std::string& key) const = 0;
    virtual std::string GetString(const std::string& key) const = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    // Which kind the key holds, so a loader can tell a stored 0 from a value of another kind.
    virtual Kind KindOf(const std::string& key) const = 0;

    virtual void DeleteAll() = 0;

    // Writes what was set since the last successful flush. True when everything is on disk.
    virtual bool Flush() = 0;

    // True while something set is not yet permanent.
    virtual bool HasUnflushedChanges() const = 0;

    // False when the save can be read but never written (a file without write access):
    // the game plays on, and says it is not being saved.
    virtual bool CanSave() const { return true; }

    // Before the game replaces values it could not use, a copy of the save as it was read is
    // kept beside it, once a run. Where it was kept; empty when there is no file to copy.
    virtual std::string KeepCopy() { return {}; }
};

}  // namespace hope
