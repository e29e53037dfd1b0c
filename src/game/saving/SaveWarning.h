#pragma once

#include <string>

#include "platform/SceneComponent.h"
#include "platform/Services.h"

namespace hope {

class SceneObject;
class TextLabel;

// A short notice while the game cannot be saved (a full disk, a removed file, a folder
// without write access). Nothing is lost meanwhile: the values wait in memory and the
// engine tries again; the notice goes once a save succeeds.
// And, once a run, where an unreadable save found at start-up was kept, and that a save
// without write access is played but not saved; and, once each time, that values of the
// saved game could not be used and others were taken.
class SaveWarning : public SceneComponent {
  public:
    // Stops the scene's build, naming them, if links it cannot work without were not made.
    void CheckWiring() const override;

    SceneObject* notice = nullptr;
    SceneObject* movedNotice = nullptr;
    TextLabel* movedText = nullptr;

    void Start() override;
    void Update() override;

    // Values of the saved game were replaced, the save as it was kept under copy (empty when
    // none could be): the next notice on screen says so.
    static void ValuesReplaced(const std::string& copy) {
        replaced_ = true;
        replacedCopy_ = copy;
    }

  private:
    // True when a note is on screen now.
    bool ShowNotes();
    // What is true of a save that could not be opened, and what the player can do.
    std::string UnopenedNote(const SaveHealth& health) const;

    static inline bool replaced_ = false;
    static inline std::string replacedCopy_;
    static inline bool movedShown_ = false;
    static inline bool readOnlyShown_ = false;
    static inline bool unopenedShown_ = false;
};

}  // namespace hope
