/*
 * Each press of Escape closes just the first open panel in the list, so stacked panels go one
 * press at a time.
 */
#include "game/menus/BackKey.h"

#include "platform/Keyboard.h"
#include "platform/SceneObject.h"
#include "platform/Wiring.h"

namespace hope {

void BackKey::Update() {
    if (!services().keyboard.GetKeyDown(Key::Escape)) return;
    for (const Panel& p : panels) {
        if (!p.panel->ActiveSelf()) continue;
        if (p.close) {
            p.close();
        } else {
            p.panel->SetActive(false);
        }
        return;
    }
    // Reached only when the loop found no panel open.
    if (otherwise) otherwise();
}

void BackKey::CheckWiring() const {
    Wiring wiring("BackKey");
    for (std::size_t i = 0; i < panels.size(); ++i) wiring.Needs("panels", i, panels[i].panel);
    wiring.Check();
}

}  // namespace hope
