#pragma once

#include "colony/ColonySave.h"
#include "platform/SaveStore.h"

namespace hope {

// A row of the colony's save written from its field, or read into it.
inline void WriteRow(SaveStore& store, const std::string& key,
                     const std::variant<float*, std::int32_t*>& field) {
    if (const auto* f = std::get_if<float*>(&field)) {
        store.SetFloat(key, **f);
    } else {
        store.SetInt(key, *std::get<std::int32_t*>(field));
    }
}

inline void ReadRow(const SaveStore& store, const std::string& key,
                    const std::variant<float*, std::int32_t*>& field) {
    if (const auto* f = std::get_if<float*>(&field)) {
        **f = store.GetFloat(key);
    } else {
        *std::get<std::int32_t*>(field) = store.GetInt(key);
    }
}

inline void WriteRow(SaveStore& store, const IndexedRow& row) {
    WriteRow(store, row.key, row.field);
}

// A backup an earlier version wrote is read under its older key when the current is missing.
inline void ReadRow(const SaveStore& store, const IndexedRow& row) {
    const bool older = !row.olderKey.empty() && !store.HasKey(row.key);
    ReadRow(store, older ? row.olderKey : row.key, row.field);
}

}  // namespace hope
