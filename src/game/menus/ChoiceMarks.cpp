#include "game/menus/ChoiceMarks.h"

#include "platform/SceneObject.h"
#include "platform/Wiring.h"

namespace hope {

void ChoiceMarks::Start() {
    Show(true);
}

void ChoiceMarks::Update() {
    // A choice changes from many places (a button here, the other menu, a restart): what is
    // marked follows what is set, whoever set it.
    Show(false);
}

void ChoiceMarks::Show(bool always) {
    shown_.resize(choices.size(), false);
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const Choice& c = choices[i];
        const bool chosen = c.chosen && c.chosen();
        if (!always && chosen == shown_[i]) continue;
        shown_[i] = chosen;
        if (c.mark != nullptr) c.mark->SetActive(chosen);
        Touch();
    }
}

void ChoiceMarks::CheckWiring() const {
    Wiring wiring("ChoiceMarks");
    for (std::size_t i = 0; i < choices.size(); ++i) wiring.Needs("choices", i, choices[i].mark);
    wiring.Check();
}

}  // namespace hope
