#include "content/EffectsContent.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <iterator>

#include "content/Content.h"

namespace hope {

namespace {

class EffectReader {
  public:
    EffectReader(std::filesystem::path dir, std::string file, ContentErrors& errors)
        : dir_(std::move(dir)), file_(std::move(file)), errors_(errors) {}

    bool Number(const YAML::Node& node, const std::string& what, float& out) {
        try {
            if (node.IsScalar()) {
                out = node.as<float>();
                return true;
            }
        } catch (const YAML::Exception&) {
        }
        errors_.Add(file_, node, what + " must be a number");
        return false;
    }
    bool Pair(const YAML::Node& node, const std::string& what, float& a, float& b) {
        if (!node.IsSequence() || node.size() != 2) {
            errors_.Add(file_, node, what + " must be a list of two numbers");
            return false;
        }
        return Number(node[0], what, a) && Number(node[1], what, b);
    }
    bool Colours(const YAML::Node& node, const std::string& what, Colour& from, Colour& to) {
        if (!node.IsSequence() || node.size() != 2) {
            errors_.Add(file_, node, what + " must be a list of two colours");
            return false;
        }
        for (std::size_t i = 0; i < 2; ++i) {
            Colour& c = i == 0 ? from : to;
            if (!node[i].IsScalar() || !Colour::FromHex(node[i].Scalar().c_str(), c)) {
                errors_.Add(file_, node[i], what + " must be colours written #rrggbb or #rrggbbaa");
                return false;
            }
        }
        return true;
    }

    void Effect(const std::string& name, const YAML::Node& node, ParticleSettings& s) {
        if (!node.IsMap()) {
            errors_.Add(file_, node, "the effect \"" + name + "\" must be a map of its settings");
            return;
        }
        const std::map<std::string, float*> numbers{{"rate", &s.rate},
                                                    {"lifetime", &s.lifetime},
                                                    {"lifetimeSpread", &s.lifetimeSpread},
                                                    {"speed", &s.speed},
                                                    {"speedSpread", &s.speedSpread},
                                                    {"direction", &s.direction},
                                                    {"spread", &s.spread},
                                                    {"spin", &s.spin}};
        for (const auto& pair : node) {
            const std::string key = pair.first.Scalar();
            const std::string what = "\"" + key + "\" of \"" + name + "\"";
            float burst = 0;
            if (auto it = numbers.find(key); it != numbers.end()) {
                Number(pair.second, what, *it->second);
            } else if (key == "burst") {
                if (Number(pair.second, what, burst)) s.burst = static_cast<int>(burst);
            } else if (key == "gravity") {
                Pair(pair.second, what, s.gravity.x, s.gravity.y);
            } else if (key == "area") {
                Pair(pair.second, what, s.area.x, s.area.y);
            } else if (key == "size") {
                Pair(pair.second, what, s.startSize, s.endSize);
            } else if (key == "colour") {
                Colours(pair.second, what, s.startColour, s.endColour);
            } else if (key == "picture" && pair.second.IsScalar()) {
                std::error_code ec;
                if (!std::filesystem::is_regular_file(dir_ / pair.second.Scalar(), ec)) {
                    errors_.Add(file_, pair.second,
                                "the picture \"" + pair.second.Scalar() + "\" is missing");
                }
                s.picture = Picture{pair.second.Scalar()};
            } else {
                errors_.Add(file_, pair.first,
                            "unexpected key \"" + key + "\" in \"" + name + "\"");
            }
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
        if (!known) {
            errors.Add(file, pair.first, "there is no effect called \"" + name + "\"");
            continue;
        }
        reader.Effect(name, pair.second, out[name]);
    }
    for (const char* name : kEffectNames) {
        if (out.count(name) == 0)
            errors.Add(file, root, "the effect \"" + std::string(name) + "\" is missing");
    }
}

}  // namespace hope
