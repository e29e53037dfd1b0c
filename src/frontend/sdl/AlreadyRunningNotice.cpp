#include "frontend/sdl/AlreadyRunningNotice.h"

#include <SDL2/SDL.h>

#include "frontend/sdl/ChildProcesses.h"

namespace hope {

AlreadyRunningNotice::Text AlreadyRunningNotice::For(const std::string& language) {
    if (language == "Turkish") {
        return {"Umut Kolonisi",
                "Umut Kolonisi bu kayıtla zaten açık. Açık olan pencereden devam edin ya da "
                "oyunu yeniden başlatmadan önce onu kapatın."};
    }
    return {"Hope Colony",
            "Hope Colony is already running on this save. Carry on in the window that is open, "
            "or close it before you start the game again."};
}

bool AlreadyRunningNotice::Show(const std::string& language) {
    const Text text = For(language);
    // Nothing is open that a signal could leave half done: SIGINT and SIGTERM end the box
    // at once, as they would any program that waits for a reply.
    EndChildrenWithThisProcess();
    // SDL may show a box before it is started; it needs no window of ours.
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, text.title.c_str(),
                                    text.message.c_str(), nullptr) == 0;
}

}  // namespace hope
