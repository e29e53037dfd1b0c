#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace hope {

// Files the game can always make again from its content, kept to start faster next time:
// $XDG_CACHE_HOME/hope-colony/, else ~/.cache/hope-colony/. Empty when there is no home
// to keep them in; then nothing is kept.
std::filesystem::path DefaultCacheDir();
// The same kind of files made when the game was built, installed beside it and only ever
// read: a first start finds there what it would otherwise have to make. Empty when the
// game came without.
std::filesystem::path SeedCacheDir();

// A 64-bit FNV-1a hash: cheap, and plenty to tell one version of a file from another.
// Chain calls through seed to hash several pieces as one.
constexpr std::uint64_t kHashSeed = 0xcbf29ce484222325ull;
std::uint64_t HashBytes(std::string_view bytes, std::uint64_t seed = kHashSeed);
std::string HexOf(std::uint64_t value);

// The whole file; false when it cannot be read.
bool ReadWholeFile(const std::filesystem::path& file, std::string& out);
// Written beside its place and renamed into it, so a reader (another copy of the game, or
// this one after a crash) sees the old file or the new one, never half of one. Makes the
// folders; false when any step fails, and nothing is left behind.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace hope
