/*
 * Passes each read and write straight to the store it wraps, and adds one step: a flush that
 * committed changes also asks the page to copy the save. Setters and DeleteAll() ask for no copy
 * themselves; that waits for the next Flush().
 */
#include "frontend/web/SyncedSaveStore.h"

#include <emscripten.h>

#include <utility>

namespace hope {

// Takes over the inner store, which must not be null: the other methods use it unchecked.
SyncedSaveStore::SyncedSaveStore(std::unique_ptr<SaveStore> inner) : inner_(std::move(inner)) {}

void SyncedSaveStore::SetInt(const std::string& key, std::int32_t value) {
    inner_->SetInt(key, value);
}
void SyncedSaveStore::SetFloat(const std::string& key, float value) {
    inner_->SetFloat(key, value);
}
void SyncedSaveStore::SetString(const std::string& key, const std::string& value) {
    inner_->SetString(key, value);
}
std::int32_t SyncedSaveStore::GetInt(const std::string& key) const {
    return inner_->GetInt(key);
}
std::int32_t SyncedSaveStore::GetInt(const std::string& key, std::int32_t fallback) const {
    return inner_->GetInt(key, fallback);
}
float SyncedSaveStore::GetFloat(const std::string& key) const {
    return inner_->GetFloat(key);
}
std::string SyncedSaveStore::GetString(const std::string& key) const {
    return inner_->GetString(key);
}
SaveStore::Kind SyncedSaveStore::KindOf(const std::string& key) const {
    return inner_->KindOf(key);
}

bool SyncedSaveStore::CanSave() const {
    return inner_->CanSave();
}

bool SyncedSaveStore::HasKey(const std::string& key) const {
    return inner_->HasKey(key);
}
void SyncedSaveStore::DeleteAll() {
    inner_->DeleteAll();
}
bool SyncedSaveStore::HasUnflushedChanges() const {
    return inner_->HasUnflushedChanges();
}

bool SyncedSaveStore::Flush() {
    // Read before the flush, which may clear it; with nothing pending, no copy is asked for.
    const bool pending = inner_->HasUnflushedChanges();
    const bool saved = inner_->Flush();
    // The page's hopeSave() copies the folder into IndexedDB, one copy at a time: a
    // commit made while one is under way is copied by the next.
    if (saved && pending) {
        EM_ASM({
            if (Module.hopeSave) Module.hopeSave();
        });
    }
    // True speaks for the inner store's commit alone: the outcome of the page's copy is not
    // reported here.
    return saved;
}

}  // namespace hope
