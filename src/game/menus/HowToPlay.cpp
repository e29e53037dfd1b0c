#include "game/menus/HowToPlay.h"

#include <string>

#include "platform/CardSwipe.h"
#include "platform/PushButton.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "platform/Wiring.h"

namespace hope {

void HowToPlay::Open() {
    ShowPage(0);
}

void HowToPlay::Next() {
    if (page_ + 1 >= Count()) {
        Close();
        return;
    }
    ShowPage(page_ + 1);
}

void HowToPlay::Back() {
    if (page_ > 0) ShowPage(page_ - 1);
}

void HowToPlay::Close() {
    if (onClose) onClose();
}

void HowToPlay::ShowPage(int page) {
    if (pages.empty()) return;
    if (page < 0) page = 0;
    if (page >= Count()) page = Count() - 1;
    page_ = page;
    for (int i = 0; i < Count(); ++i) pages[static_cast<std::size_t>(i)]->SetActive(i == page);
    // On the first page there is nowhere back to: the button stays, greyed, so that next
    // never moves under the thumb.
    if (back != nullptr) back->SetInteractable(page > 0);
    if (nextWords != nullptr) nextWords->SetLocalizationKey(page + 1 < Count() ? nextKey : lastKey);
    // The slip turns no page past either end.
    if (swipe != nullptr) {
        swipe->left.option = page + 1 < Count() ? next : nullptr;
        swipe->right.option = page > 0 ? back : nullptr;
    }
    if (count != nullptr)
        count->SetText(std::to_string(page + 1) + " / " + std::to_string(Count()));
}

void HowToPlay::CheckWiring() const {
    Wiring("HowToPlay")
        .NeedsAll("pages", pages, 1)
        .Needs("back", back)
        .Needs("next", next)
        .Needs("nextWords", nextWords)
        .Needs("count", count)
        .Needs("swipe", swipe)
        .Check();
}

}  // namespace hope
