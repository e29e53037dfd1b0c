/*
 * Keeps each key's live and flushed value side by side in one slot, with a journal, changed_, of
 * the slots touched since the last flush. Setters and DeleteAll write live values and enter slots
 * in the journal; Flush copies live to permanent for those slots, and DiscardUnflushedChanges
 * copies the other way. A slot's changed flag is set exactly while the journal points at it.
 */
#include "platform/MemorySaveStore.h"

#include <algorithm>

namespace hope {

MemorySaveStore::MemorySaveStore(const MemorySaveStore& other) {
    *this = other;
}

MemorySaveStore& MemorySaveStore::operator=(const MemorySaveStore& other) {
    if (this == &other) return *this;
    slots_ = other.slots_;
    failingFlushes_ = other.failingFlushes_;
    emptied_ = other.emptied_;
    // The copied slots are new objects, so the journal is rebuilt from their flags to point at
    // this store's own.
    changed_.clear();
    for (auto& [key, slot] : slots_) {
        if (slot.changed) changed_.push_back(&slot);
    }
    return *this;
}

void MemorySaveStore::Changed(Slot& slot) {
    // Keeps a slot in the journal once, however often it is set.
    if (slot.changed) return;
    slot.changed = true;
    changed_.push_back(&slot);
}

void MemorySaveStore::Set(const std::string& key, Value value) {
    Slot& slot = slots_[key];
    slot.live = std::move(value);
    Changed(slot);
}

const MemorySaveStore::Value* MemorySaveStore::Live(const std::string& key) const {
    const auto it = slots_.find(key);
    if (it == slots_.end() || !it->second.live) return nullptr;
    return &*it->second.live;
}

void MemorySaveStore::SetInt(const std::string& key, std::int32_t value) {
    Set(key, value);
}

void MemorySaveStore::SetFloat(const std::string& key, float value) {
    Set(key, value);
}

void MemorySaveStore::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

std::int32_t MemorySaveStore::GetInt(const std::string& key) const {
    return GetInt(key, 0);
}

std::int32_t MemorySaveStore::GetInt(const std::string& key, std::int32_t fallback) const {
    const Value* value = Live(key);
    // A value of another type counts as missing: for a key holding the float 2.5, GetInt(key, 7)
    // returns 7.
    const auto* number = value != nullptr ? std::get_if<std::int32_t>(value) : nullptr;
    return number != nullptr ? *number : fallback;
}

float MemorySaveStore::GetFloat(const std::string& key) const {
    const Value* value = Live(key);
    const auto* number = value != nullptr ? std::get_if<float>(value) : nullptr;
    return number != nullptr ? *number : 0.0f;
}

std::string MemorySaveStore::GetString(const std::string& key) const {
    const Value* value = Live(key);
    const auto* text = value != nullptr ? std::get_if<std::string>(value) : nullptr;
    return text != nullptr ? *text : std::string{};
}

bool MemorySaveStore::HasKey(const std::string& key) const {
    return Live(key) != nullptr;
}

void MemorySaveStore::DeleteAll() {
    for (auto& [key, slot] : slots_) {
        // The slot itself stays: the journal points at it, and its permanent value is needed if
        // the deletion is discarded.
        slot.live.reset();
        Changed(slot);
    }
    // A store emptied counts as changed even when it held nothing.
    emptied_ = true;
}

bool MemorySaveStore::Flush() {
    if (failingFlushes_ > 0) {
        // A failed flush keeps the journal, so the next one can still commit the same changes.
        --failingFlushes_;
        return false;
    }
    for (Slot* slot : changed_) {
        // An empty live value is copied as well, which is how a deletion becomes permanent.
        slot->permanent = slot->live;
        slot->changed = false;
    }
    changed_.clear();
    emptied_ = false;
    return true;
}

bool MemorySaveStore::HasUnflushedChanges() const {
    return emptied_ || !changed_.empty();
}

std::vector<std::string> MemorySaveStore::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, slot] : slots_) {
        if (slot.live) keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

void MemorySaveStore::FailNextFlushes(int n) {
    failingFlushes_ = n > 0 ? n : 0;
}

void MemorySaveStore::DiscardUnflushedChanges() {
    for (Slot* slot : changed_) {
        slot->live = slot->permanent;
        slot->changed = false;
    }
    changed_.clear();
    emptied_ = false;
}

}  // namespace hope
