/*
 * Judges whether a picture or sound named in content can be used, by its name first and then by
 * the file on disk. The tests run from cheap to dear: characters and shape of the path, extension,
 * presence and size, and last the bytes themselves, so nothing is opened before its size is known
 * to be within the limit. The first fault found is returned as the tail of a sentence, and an
 * empty text means none. CheckContentFile puts that tail after the caller's words and reports it
 * at a place in the YAML.
 */
#include "content/ContentFiles.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <system_error>

#include "content/ContentReader.h"

namespace hope {

namespace {

// tolower gets an unsigned char because a negative value other than EOF is undefined for it, and
// the bytes of a Turkish letter in UTF-8 are negative where char is signed.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Head(const std::filesystem::path& path, std::size_t count) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    // A file shorter than count gives back only the bytes it has, so callers must not count on the
    // full length.
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

// An SVG is XML text whose root is an svg element, closed at its end. A file cut short
// or of another kind fails to draw, and the decoder leaks what it had read.
std::string SvgProblem(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    if (text.find('\0') != std::string::npos) return "is not an SVG picture: it is not text";
    if (text.find("<svg") == std::string::npos) return "is not an SVG picture: it has no <svg>";
    const auto last = text.find_last_not_of(" \t\r\n");
    const std::string body = last == std::string::npos ? "" : Lower(text.substr(0, last + 1));
    const bool closed = body.ends_with("</svg>") || body.ends_with("/>");
    if (!closed) return "is not a whole SVG picture: it does not end with </svg>";
    return {};
}

}  // namespace

std::string ContentFileProblem(const std::filesystem::path& dir, const std::string& name,
                               ContentFileKind kind) {
    const bool picture = kind == ContentFileKind::Picture;
    // The cast keeps bytes above 0x7f out of the below 0x20 test, so names with Turkish letters
    // pass.
    if (std::any_of(name.begin(), name.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
        return "has a control character in its name";
    }
    if (name.find('\\') != std::string::npos) return "must be written with / between folders";
    const std::filesystem::path relative(name);
    if (relative.is_absolute() || relative.has_root_name() || name.front() == '/') {
        return "must be a path inside the content folder, not an absolute one";
    }
    // Whole parts are compared, so "a..b.svg" passes while "a/../b.svg" does not, even though it
    // would end up inside the folder.
    for (const auto& part : relative) {
        if (part == "..") return "must stay inside the content folder (no \"..\")";
    }
    const std::string ext = Lower(relative.extension().string());
    if (picture && ext != ".svg" && ext != ".png") return "must be an .svg or .png picture";
    if (!picture && ext != ".wav" && ext != ".ogg") return "must be a .wav or .ogg sound";

    const std::filesystem::path path = dir / relative;
    std::error_code ec;
    // With ec given, a failed lookup returns false instead of throwing, and so reads as missing.
    if (!std::filesystem::is_regular_file(path, ec)) return "is missing";
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return "cannot be read";
    if (size == 0) return "is empty";
    const std::uintmax_t limit =
        !picture ? kMaxSoundBytes : (ext == ".svg" ? kMaxSvgBytes : kMaxPngBytes);
    if (size > limit) {
        return "is " + std::to_string(size) + " bytes; at most " + std::to_string(limit) +
               " are drawn in time";
    }
    if (ext == ".svg") return SvgProblem(path);
    // Twelve bytes reach the end of WAVE, which stands at offset 8 after RIFF and a four-byte
    // size. rfind with position 0 matches at the very start only.
    const std::string head = Head(path, 12);
    if (ext == ".png" && head.rfind("\x89PNG\r\n\x1a\n", 0) != 0) return "is not a PNG picture";
    if (ext == ".wav" &&
        (head.size() < 12 || head.rfind("RIFF", 0) != 0 || head.compare(8, 4, "WAVE") != 0)) {
        return "is not a WAV sound";
    }
    if (ext == ".ogg" && head.rfind("OggS", 0) != 0) return "is not an OGG sound";
    return {};
}

bool CheckContentFile(const std::filesystem::path& dir, const std::string& name,
                      ContentFileKind kind, const ContentReader& reader, const YAML::Node& place,
                      const std::string& what) {
    const std::string problem = ContentFileProblem(dir, name, kind);
    if (problem.empty()) return true;
    reader.Error(place, what + " " + problem);
    return false;
}

}  // namespace hope
