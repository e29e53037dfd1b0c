/*
 * Spends each Escape press on one thing: the first active panel in list order, or the fallback
 * when none is active.
 */
#include "frontend/BackKey.h"

#include "platform/Keyboard.h"
#include "platform/SceneObject.h"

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
        // Stopping here keeps one press from closing the panels beneath as well.
        return;
    }
    if (otherwise) otherwise();
}

}  // namespace hope
