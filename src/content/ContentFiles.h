#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace YAML {
class Node;
}

namespace hope {

class ContentReader;

// The kinds of file that content and the game's scenes name under the content folder.
enum class ContentFileKind { Picture, Sound };

// The largest files the game will open. A picture is drawn on the first frame that shows
// it, and a large SVG takes the phone minutes to draw; these leave room for many times the
// largest the game has.
inline constexpr std::uintmax_t kMaxSvgBytes = 256 * 1024;
inline constexpr std::uintmax_t kMaxPngBytes = 4 * 1024 * 1024;
inline constexpr std::uintmax_t kMaxSoundBytes = 16 * 1024 * 1024;

// What is wrong with a file named in content, or an empty text when nothing is. The name is
// a relative path that stays inside the folder (no "..", not absolute), of the kind's type
// (.svg or .png; .wav or .ogg), naming a file that is there, not empty, not too large, and
// that begins as its type does. The reason reads after the file's name: "is missing".
std::string ContentFileProblem(const std::filesystem::path& dir, const std::string& name,
                               ContentFileKind kind);

// The same, reported at place as "<what> <problem>"; false when there was a problem.
bool CheckContentFile(const std::filesystem::path& dir, const std::string& name,
                      ContentFileKind kind, const ContentReader& reader, const YAML::Node& place,
                      const std::string& what);

}  // namespace hope
