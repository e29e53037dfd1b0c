#include "platform/MemorySaveStore.h"

#include <algorithm>

namespace hope {

void MemorySaveStore::SetInt(const std::string& key, std::int32_t value) {
    live_[key] = value;
    changed_ = true;
}

void MemorySaveStore::SetFloat(const std::string& key, float value) {
    live_[key] = value;
    changed_ = true;
}

void MemorySaveStore::SetString(const std::string& key, const std::string& value) {
    live_[key] = value;
    changed_ = true;
}

std::int32_t MemorySaveStore::GetInt(const std::string& key) const {
    return GetInt(key, 0);
}

std::int32_t MemorySaveStore::GetInt(const std::string& key, std::int32_t fallback) const {
    const auto it = live_.find(key);
    if (it == live_.end()) {
        return fallback;
    }
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value != nullptr ? *value : fallback;
}

float MemorySaveStore::GetFloat(const std::string& key) const {
    const auto it = live_.find(key);
    if (it == live_.end()) {
        return 0.0f;
    }
    const auto* value = std::get_if<float>(&it->second);
    return value != nullptr ? *value : 0.0f;
}

std::string MemorySaveStore::GetString(const std::string& key) const {
    const auto it = live_.find(key);
    if (it == live_.end()) {
        return {};
    }
    const auto* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : std::string{};
}

bool MemorySaveStore::HasKey(const std::string& key) const {
    return live_.contains(key);
}

void MemorySaveStore::DeleteAll() {
    live_.clear();
    changed_ = true;
}

bool MemorySaveStore::Flush() {
    if (failingFlushes_ > 0) {
        --failingFlushes_;
        return false;
    }
    permanent_ = live_;
    changed_ = false;
    return true;
}

bool MemorySaveStore::HasUnflushedChanges() const {
    return changed_;
}

std::vector<std::string> MemorySaveStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(live_.size());
    for (const auto& [key, value] : live_) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

void MemorySaveStore::FailNextFlushes(int n) {
    failingFlushes_ = n > 0 ? n : 0;
}

void MemorySaveStore::DiscardUnflushedChanges() {
    live_ = permanent_;
    changed_ = false;
}

}  // namespace hope
