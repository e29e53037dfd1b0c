#pragma once

#include "platform/Routine.h"

namespace hope {

class SceneObject;

// A routine that hides an object once some seconds have passed: the notices and change
// indicators that show for a moment.
Routine HideAfter(SceneObject& object, double seconds);

}  // namespace hope
