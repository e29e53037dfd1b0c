/*
 * Reads the particle effects of a scene from effects.yaml into settings by name, checking each
 * value as it goes. LoadEffects opens the file, turns away names that are not in kEffectNames and
 * hands each known one to an EffectReader, which writes straight into the caller's map entry.
 * Faults go into the shared error list and reading carries on where it can, so an entry in the map
 * is no proof that its settings were accepted; the errors tell that.
 */
#include "content/EffectsContent.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "content/Content.h"
#include "content/ContentFiles.h"
#include "content/ContentReader.h"

namespace hope {

namespace {

// What each setting may be: a number of the game's units in a range that an effect on a
// phone can show. Out of range a setting would freeze the scene (a million particles) or
// mean nothing (a negative size); these bounds are named in the errors.
struct Range {
    // Both ends are allowed values: Number refuses only what lies below low or above high.
    float low, high;
};
constexpr Range kRate{0, 1000};  // particles a second
constexpr Range kBurst{0, 1000};
constexpr Range kLifetime{0.05f, 60};  // seconds
// Bounds lifetimeSpread, which is added to the lifetime and so is in seconds too.
constexpr Range kSpread{0, 60};
constexpr Range kSpeed{0, 5000};  // points a second
constexpr Range kAngle{-360, 360};
// Shared by spread and rotationSpread, so changing it moves the limit of both.
constexpr Range kConeHalf{0, 180};
constexpr Range kSpin{-3600, 3600};
constexpr Range kGravity{-10000, 10000};
constexpr Range kArea{0, 5000};
constexpr Range kSize{0, 1000};
// The most particles an effect may keep alive at once, rate × lifetime plus its burst.
constexpr float kMaxAlive = static_cast<float>(ParticleEffect::kMaxParticles);

// Writes a bound for an error message without the zeros std::to_string pads it with: 0.05 comes as
// "0.050000" and leaves as "0.05", while 1000 becomes "1000." and then loses the point. The zeros
// go only when a point was found, or a whole "1000" would shrink to "1".
std::string Shown(float value) {
    std::string text = std::to_string(value);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

// Holds the error list by reference, so the list must outlive the reader. One reader serves all
// the effects of a file.
class EffectReader {
  public:
    EffectReader(std::filesystem::path dir, std::string file, ContentErrors& errors)
        : dir_(std::move(dir)), file_(std::move(file)), errors_(errors) {}

    // Leaves out untouched on failure, so a refused setting keeps the value it had before.
    bool Number(const YAML::Node& node, const std::string& what, Range range, float& out) {
        float value = 0;
        if (!node.IsScalar() || !ContentReader::ParseNumber(node.Scalar(), value)) {
            errors_.Add(file_, node, what + " must be a number");
            return false;
        }
        if (value < range.low || value > range.high) {
            errors_.Add(file_, node,
                        what + " must be from " + Shown(range.low) + " to " + Shown(range.high) +
                            ", not " + ContentReader::Quoted(node.Scalar()));
            return false;
        }
        out = value;
        return true;
    }
    bool Pair(const YAML::Node& node, const std::string& what, Range range, float& a, float& b) {
        if (!node.IsSequence() || node.size() != 2) {
            errors_.Add(file_, node, what + " must be a list of two numbers");
            return false;
        }
        // Both numbers are read before the results are joined, so two bad numbers give two errors.
        // A good one is stored even if the other fails.
        const bool first = Number(node[0], what, range, a);
        return Number(node[1], what, range, b) && first;
    }
    bool Colours(const YAML::Node& node, const std::string& what, Colour& from, Colour& to) {
        if (!node.IsSequence() || node.size() != 2) {
            errors_.Add(file_, node, what + " must be a list of two colours");
            return false;
        }
        // Stops at the first bad colour; when that is the second, the first has already been
        // stored.
        for (std::size_t i = 0; i < 2; ++i) {
            Colour& c = i == 0 ? from : to;
            if (!node[i].IsScalar() || !Colour::FromHex(node[i].Scalar().c_str(), c)) {
                errors_.Add(file_, node[i], what + " must be colours written #rrggbb or #rrggbbaa");
                return false;
            }
        }
        return true;
    }

    void Effect(const std::string& name, const YAML::Node& key, const YAML::Node& node,
                ParticleSettings& s) {
        if (!node.IsMap()) {
            // An empty value has no text of its own to point at, so the error takes its place from
            // the key.
            errors_.Add(file_, node.IsNull() ? key : node,
                        "the effect \"" + name + "\" must be a map of its settings");
            return;
        }
        struct Slot {
            float* value;
            Range range;
        };
        // The settings that are one plain float, each with where to store it and its range. The
        // pointers lead into s, so the table is built anew for each effect. Settings of another
        // shape have their own branches below.
        const std::map<std::string, Slot> numbers{
            {"rate", {&s.rate, kRate}},
            {"lifetime", {&s.lifetime, kLifetime}},
            {"lifetimeSpread", {&s.lifetimeSpread, kSpread}},
            {"speed", {&s.speed, kSpeed}},
            {"speedSpread", {&s.speedSpread, kSpeed}},
            {"direction", {&s.direction, kAngle}},
            {"spread", {&s.spread, kConeHalf}},
            {"spin", {&s.spin, kSpin}},
            {"rotation", {&s.rotation, kAngle}},
            {"rotationSpread", {&s.rotationSpread, kConeHalf}}};
        const ContentReader reader(file_, errors_, {.fitsOn = "", .suggestKeys = false});
        for (const auto& pair : node) {
            const std::string key = pair.first.IsScalar() ? pair.first.Scalar() : "";
            const std::string what = "\"" + key + "\" of \"" + name + "\"";
            const YAML::Node& value = pair.second;
            if (auto it = numbers.find(key); it != numbers.end()) {
                Number(value, what, it->second.range, *it->second.value);
            } else if (key == "burst") {
                // Read as a float first, because s.burst is an int and a direct cast would quietly
                // turn 12.5 into 12.
                float burst = 0;
                if (Number(value, what, kBurst, burst)) {
                    if (burst != std::floor(burst)) {
                        errors_.Add(file_, value, what + " must be a whole number");
                    } else {
                        s.burst = static_cast<int>(burst);
                    }
                }
            } else if (key == "gravity") {
                Pair(value, what, kGravity, s.gravity.x, s.gravity.y);
            } else if (key == "area") {
                Pair(value, what, kArea, s.area.x, s.area.y);
            } else if (key == "size") {
                Pair(value, what, kSize, s.startSize, s.endSize);
            } else if (key == "colour") {
                Colours(value, what, s.startColour, s.endColour);
            } else if (key == "picture") {
                std::string picture;
                // The file is checked only once its name has been read, and the picture is set
                // only if both steps succeed.
                if (reader.Text(value, pair.first, "the picture of " + ContentReader::Quoted(name),
                                0, picture) &&
                    CheckContentFile(dir_, picture, ContentFileKind::Picture, reader, value,
                                     "the picture " + ContentReader::Quoted(picture))) {
                    s.picture = Picture{picture};
                }
            } else {
                errors_.Add(
                    file_, pair.first,
                    "unexpected key " + ContentReader::Quoted(key) + " in \"" + name + "\"");
            }
        }
        // Waits until the loop is over because keys may come in any order. Values within their own
        // ranges can still be too many together: rate 1000 with lifetime 60 is 60000 before any
        // burst. With rate 100, lifetime 2, lifetimeSpread 0.5 and burst 20 the sum is 100 × 2.5 +
        // 20 = 270. Settings left out or refused count with the value s already held.
        const float alive = s.rate * (s.lifetime + s.lifetimeSpread) + static_cast<float>(s.burst);
        if (alive > kMaxAlive) {
            errors_.Add(file_, key,
                        "the effect \"" + name + "\" would keep up to " +
                            std::to_string(static_cast<long>(alive)) +
                            " particles alive at once (rate × lifetime + burst); at most " +
                            std::to_string(static_cast<long>(kMaxAlive)));
        }
    }

  private:
    std::filesystem::path dir_;
    std::string file_;
    ContentErrors& errors_;
};

}  // namespace

void LoadEffects(const std::filesystem::path& dir, ContentErrors& errors,
                 std::map<std::string, ParticleSettings>& out) {
    const std::string file = (dir / "effects.yaml").string();
    YAML::Node root;
    // Without a readable map there is nothing to compare, so the check for missing effects is
    // skipped too.
    if (!LoadYamlFile(dir / "effects.yaml", file, errors, root)) return;
    if (!root.IsMap()) {
        errors.Add(file, root, "expected a map of the scene's effects");
        return;
    }
    EffectReader reader(dir, file, errors);
    for (const auto& pair : root) {
        const std::string name = pair.first.Scalar();
        const bool known =
            std::find_if(std::begin(kEffectNames), std::end(kEffectNames),
                         [&](const char* n) { return name == n; }) != std::end(kEffectNames);
        // Must come before out[name], which would create an entry for the unknown name.
        if (!known) {
            errors.Add(file, pair.first, "there is no effect called \"" + name + "\"");
            continue;
        }
        // out[name] makes the entry before anything is read, so an effect with faulty settings is
        // not reported as missing as well.
        reader.Effect(name, pair.first, pair.second, out[name]);
    }
    for (const char* name : kEffectNames) {
        if (out.count(name) == 0)
            errors.Add(file, root, "the effect \"" + std::string(name) + "\" is missing");
    }
}

}  // namespace hope
