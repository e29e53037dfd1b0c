/*
 * Turns intro.yaml into parallel lists of Turkish texts, English texts and pictures, where one
 * index means one slide. Problems are reported to the error collector and reading goes on, so one
 * run can show the mistakes of several slides. Nothing is appended when the file does not load or
 * is not a non-empty list. The lists are not emptied first, so a second load into the same object
 * adds to them.
 */
#include "content/IntroContent.h"

#include <yaml-cpp/yaml.h>

#include "content/Content.h"
#include "content/ContentFiles.h"
#include "content/ContentReader.h"

namespace hope {

void LoadIntro(const std::filesystem::path& dir, ContentErrors& errors, IntroSlides& out) {
    const std::string file = (dir / "intro.yaml").string();
    YAML::Node root;
    if (!LoadYamlFile(dir / "intro.yaml", file, errors, root)) return;
    if (!root.IsSequence() || root.size() == 0) {
        errors.Add(file, root, "expected a list of at least one slide");
        return;
    }
    const ContentReader reader(file, errors, {.fitsOn = "the slide", .suggestKeys = true});
    int number = 0;
    for (const auto& slide : root) {
        const std::string what = "slide " + std::to_string(++number);
        std::string texts[2];
        std::string picture;
        if (!slide.IsMap()) {
            reader.Error(slide, what + " needs a Turkish text, an English text and a picture");
        } else {
            auto fields = reader.Keys(slide, {"Turkish", "English", "picture"}, what);
            const auto text = [&](const char* key, const std::string& name, std::string& into) {
                auto it = fields.find(key);
                if (it == fields.end()) {
                    reader.Error(slide, what + " has no " + name);
                } else {
                    reader.Text(it->second, "the " + name + " of " + what, 0, into);
                }
            };
            text("Turkish", "Turkish text", texts[0]);
            text("English", "English text", texts[1]);
            text("picture", "picture", picture);
            // A non-empty name proves that the picture key was found, so looking it up in fields
            // again adds no blank entry. A name that fails the check is cleared.
            if (!picture.empty() &&
                !CheckContentFile(
                    dir, picture, ContentFileKind::Picture, reader, fields["picture"].value,
                    "the picture " + ContentReader::Quoted(picture) + " of " + what)) {
                picture.clear();
            }
        }
        // A faulty slide is appended too, with blanks, which keeps the three lists equally long.
        out.turkish.push_back(texts[0]);
        out.english.push_back(texts[1]);
        out.pictures.push_back(Picture{picture});
    }
}

}  // namespace hope
