#pragma once

namespace hope {

class SceneObject;
class WorkersPanel;
class BuildingPanel;
class LawButtonsFunctions;
class PanelController;
class ShipYard;
class ConversationPlayer;
class ConversationView;
struct LayoutBook;

// The panels the row of panel buttons opens, built into the game scene's canvas. Each
// returns the panel, hidden. The panels share one frame so that they open in one place.
SceneObject& BuildWorkersPanel(SceneObject& canvas, WorkersPanel& workers, PanelController& panels,
                               const LayoutBook& layouts);
SceneObject& BuildConstructionPanel(SceneObject& canvas, BuildingPanel& building,
                                    PanelController& panels, const LayoutBook& layouts);
SceneObject& BuildLawsPanel(SceneObject& canvas, LawButtonsFunctions& laws, PanelController& panels,
                            const LayoutBook& layouts);
SceneObject& BuildShipyardPanel(SceneObject& canvas, ShipYard& ships, PanelController& panels,
                                const LayoutBook& layouts);
// The dialogue panel of the conversations, wired to its view.
SceneObject& BuildDialoguePanel(SceneObject& canvas, ConversationView& view,
                                const LayoutBook& layouts);
// The explanation panel of an index: a title, a text and a button that closes it.
SceneObject& BuildExplanationPanel(SceneObject& canvas, int index, PanelController& panels,
                                   const LayoutBook& layouts);
// The panel an access button opens, for a finished building: a picture and its story.
SceneObject& BuildUniversityPanel(SceneObject& canvas, PanelController& panels, int index,
                                  const LayoutBook& layouts);

}  // namespace hope
