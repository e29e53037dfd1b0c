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

// The panels the row of panel buttons opens, built into the game scene's canvas. Each
// returns the panel, hidden. The panels share one frame so that they open in one place.
SceneObject& BuildWorkersPanel(SceneObject& canvas, WorkersPanel& workers, PanelController& panels);
SceneObject& BuildConstructionPanel(SceneObject& canvas, BuildingPanel& building,
                                    PanelController& panels);
SceneObject& BuildLawsPanel(SceneObject& canvas, LawButtonsFunctions& laws,
                            PanelController& panels);
SceneObject& BuildShipyardPanel(SceneObject& canvas, ShipYard& ships, PanelController& panels);
// The dialogue panel of the conversations, wired to its view.
SceneObject& BuildDialoguePanel(SceneObject& canvas, ConversationView& view);
// The explanation panel of an index: a title, a text and a button that closes it.
SceneObject& BuildExplanationPanel(SceneObject& canvas, int index, PanelController& panels);
// The panel an access button opens, for a finished building: a picture and its story.
SceneObject& BuildUniversityPanel(SceneObject& canvas, PanelController& panels, int index);

}  // namespace hope
