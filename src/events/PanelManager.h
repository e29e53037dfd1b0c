#pragma once

#include <cstdint>
#include <vector>

#include "platform/SceneComponent.h"

namespace hope {

class LawButtonsFunctions;
class SourceManager;
class WorkersPanel;
class RenkAta;
class SceneObject;

// The deck of event cards: a draw pile, a discard pile whose last card is the one on
// show, and the groups of the rich and of the two laws that join and leave play.
class PanelManager : public SceneComponent {
  public:
    LawButtonsFunctions* lawButtonsFunctions = nullptr;
    SourceManager* sourceManager = nullptr;
    WorkersPanel* workersPanel = nullptr;
    RenkAta* renkAta = nullptr;
    std::vector<SceneObject*> panels;
    std::vector<SceneObject*> ZenginlerPanels;
    std::vector<SceneObject*> YedekPanels;
    std::vector<SceneObject*> ChildWorkersPanels;
    std::vector<SceneObject*> ExtraWorkTimePanels;
    std::int32_t ZenginlerGeldiMi = 0;

    void SecondStart();
    void NextPanel();
    void RemovePanel();
    void AddPanelToZenginlerPanels();
    void RemovePanelToZenginlerPanels();
    void AddPanelChildWorkersPanels();
    void RemovePanelChildWorkersPanels();
    void AddPanelExtraWorkTimePanels();
    void RemovePanelExtraWorkTimePanels();

    // The card on show, or null.
    SceneObject* CardOnShow() const;

  private:
    void Hide(const std::vector<SceneObject*>& list);
    void HideAll();
    void ShowWithNewLook(SceneObject& card);
    // The discard pile back into the draw pile, in its order.
    void Refill();
    // A uniform index into the draw pile; the pile must not be empty.
    std::size_t Draw();
    // The drawn card onto the discard pile, where it is the card on show.
    void Discard(std::size_t drawn);
    void RemoveGroup(const std::vector<SceneObject*>& group);
    void ShowRichAndPoorBar(bool shown);
};

}  // namespace hope
