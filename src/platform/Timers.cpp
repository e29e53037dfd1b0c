/*
 * Suspends as a coroutine, then deactivates an object that must still exist.
 */
#include "platform/Timers.h"

#include "platform/SceneObject.h"

namespace hope {

Routine HideAfter(SceneObject& object, double seconds) {
    co_await WaitForSeconds(seconds);
    object.SetActive(false);
}

}  // namespace hope
