/*
 * Lists the endings and deaths the player has met, as the store records them. Start and Open both
 * go through Refresh, which rewrites the rows and the count, so the panel is up to date whenever
 * Open shows it.
 */
#include "game/menus/Gallery.h"

#include <string>

#include "game/saving/Settings.h"
#include "platform/Colour.h"
#include "platform/SaveStore.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "platform/Wiring.h"

namespace hope {

namespace {

constexpr Colour kMet{0.85f, 0.66f, 0.33f, 1.0f};
constexpr Colour kUnmet{0.55f, 0.58f, 0.65f, 1.0f};

}  // namespace

void Gallery::Start() {
    Refresh();
    if (GalleryPanel != nullptr) GalleryPanel->SetActive(false);
}

void Gallery::Open() {
    Refresh();
    if (GalleryPanel != nullptr) GalleryPanel->SetActive(true);
}

void Gallery::Close() {
    if (GalleryPanel != nullptr) GalleryPanel->SetActive(false);
}

void Gallery::Refresh() {
    const SaveStore& store = services().store;
    // Counted afresh, so that repeated calls don't add up.
    met_ = 0;
    for (std::size_t i = 0; i < Rows.size() && i < 7; ++i) {
        const bool ending = i < 4;
        // Rows 0 to 3 are endings 1 to 4, and rows 4 to 6 are deaths 1 to 3: i = 5 gives n = 2 and
        // the key "loss.2".
        const int n = static_cast<int>(ending ? i + 1 : i - 3);
        const bool met = store.GetInt(ending ? settings::EndingMet(n) : settings::LossMet(n)) == 1;
        met_ += met ? 1 : 0;
        const std::string key = (ending ? "ending." : "loss.") + std::to_string(n);
        Rows[i]->SetLocalizationKey(
            met ? key : (ending ? "gallery.unknownEnding" : "gallery.unknownLoss"));
        Rows[i]->SetColour(met ? kMet : kUnmet);
    }
    if (CountText != nullptr) CountText->SetText(std::to_string(met_) + " / 7");
}

void Gallery::CheckWiring() const {
    // A row for each of the four endings and the three deaths.
    Wiring("Gallery")
        .Needs("GalleryPanel", GalleryPanel)
        .NeedsAll("Rows", Rows, 7)
        .Needs("CountText", CountText)
        .Check();
}

}  // namespace hope
