#pragma once

#include <functional>
#include <vector>

#include "platform/SceneComponent.h"

namespace hope {

class CardSwipe;
class PushButton;
class SceneObject;
class TextLabel;

// How to play, a few pages the player leafs through: back and next, "n / N" between them,
// and a close. On the last page next closes too, with the words of a close.
class HowToPlay : public SceneComponent {
  public:
    // Stops the scene's build, naming them, if links it cannot work without were not made.
    void CheckWiring() const override;

    std::vector<SceneObject*> pages;
    PushButton* back = nullptr;
    PushButton* next = nullptr;
    TextLabel* nextWords = nullptr;
    TextLabel* count = nullptr;
    // The slip the finger draws aside to turn a page; nothing is turned past either end.
    CardSwipe* swipe = nullptr;
    // The text keys of next on every page but the last, and on the last.
    const char* nextKey = "howto.next";
    const char* lastKey = "explain.close";
    // Hides the panel the pages are in, as its menu does.
    std::function<void()> onClose;

    // From the first page, as every opening begins.
    void Open();
    void Next();
    void Back();
    void Close();
    void ShowPage(int page);
    int Page() const { return page_; }
    int Count() const { return static_cast<int>(pages.size()); }

  private:
    int page_ = 0;
};

}  // namespace hope
