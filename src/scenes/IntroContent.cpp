/*
 * Reads the slides of the introduction from a YAML list and checks them, gathering errors instead
 * of stopping at the first. Texts and pictures go into three parallel lists, where one index means
 * one slide.
 */
#include "scenes/IntroContent.h"

#include <yaml-cpp/yaml.h>

#include "scenes/Content.h"

namespace hope {

void LoadIntro(const std::filesystem::path& dir, ContentErrors& errors, IntroSlides& out) {
    const std::string file = (dir / "intro.yaml").string();
    YAML::Node root;
    if (!LoadYamlFile(dir / "intro.yaml", file, errors, root)) return;
    // An empty list is an error as well, so nothing is added to the slides in that case.
    if (!root.IsSequence() || root.size() == 0) {
        errors.Add(file, root, "expected a list of at least one slide");
        return;
    }
    int number = 0;
    for (const auto& slide : root) {
        const std::string what = "slide " + std::to_string(++number);
        if (!slide.IsMap()) {
            errors.Add(file, slide, what + " needs a Turkish text, an English text and a picture");
            continue;
        }
        std::string texts[2];
        std::string picture;
        for (const auto& pair : slide) {
            const std::string key = pair.first.Scalar();
            const bool text = pair.second.IsScalar() && !pair.second.Scalar().empty();
            if (key == "Turkish" || key == "English" || key == "picture") {
                if (!text) {
                    errors.Add(file, pair.second, "the " + key + " of " + what + " is empty");
                    continue;
                }
                (key == "Turkish"   ? texts[0]
                 : key == "English" ? texts[1]
                                    : picture) = pair.second.Scalar();
            } else {
                errors.Add(file, pair.first, "unexpected key \"" + key + "\" in " + what);
            }
        }
        // Reports only a key that is absent. One that is present but empty was already reported in
        // the loop, so a mistake is listed once.
        if (texts[0].empty() && !slide["Turkish"])
            errors.Add(file, slide, what + " has no Turkish text");
        if (texts[1].empty() && !slide["English"])
            errors.Add(file, slide, what + " has no English text");
        if (picture.empty() && !slide["picture"]) errors.Add(file, slide, what + " has no picture");
        // With an error code the check does not throw: a path that cannot be examined counts as
        // missing.
        std::error_code ec;
        if (!picture.empty() && !std::filesystem::is_regular_file(dir / picture, ec)) {
            errors.Add(file, slide["picture"],
                       "the picture \"" + picture + "\" of " + what + " is missing");
        }
        // Added even when a part is faulty, so the three lists stay equally long.
        out.turkish.push_back(texts[0]);
        out.english.push_back(texts[1]);
        out.pictures.push_back(Picture{picture});
    }
}

}  // namespace hope
