#include "persistence/SaveWarning.h"

#include "platform/LanguageSetting.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"

namespace hope {

void SaveWarning::Start() {
    Update();
    if (movedNotice == nullptr) return;
    const std::string& where = services().saveHealth.movedAsideTo;
    const bool show = !where.empty() && !movedShown_;
    movedNotice->SetActive(show);
    if (!show) return;
    movedShown_ = true;
    if (movedText != nullptr)
        movedText->SetText(services().language.Text("save.moved") + "\n" + where);
}

void SaveWarning::Update() {
    if (notice != nullptr) notice->SetActive(services().saveHealth.failing);
}

}  // namespace hope
