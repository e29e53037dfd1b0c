#include "persistence/SaveWarning.h"

#include "platform/SceneObject.h"

namespace hope {

void SaveWarning::Update() {
    if (notice != nullptr) notice->SetActive(services().saveHealth.failing);
}

}  // namespace hope
