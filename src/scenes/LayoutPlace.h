#pragma once

#include "platform/SceneComponent.h"

namespace hope {

struct LayoutItem;

// Which layout item placed an object, and which member of its family: the checker reports
// a fault at the line that placed the object, and a screen taller than 9:16 moves the
// object with the item's anchor. The item lives in the content, which outlives the scene.
class LayoutPlace final : public CopyableComponent<LayoutPlace> {
  public:
    LayoutPlace(const LayoutItem& item, int index) : item_(&item), index_(index) {}

    const LayoutItem& Item() const { return *item_; }
    int Index() const { return index_; }

  private:
    const LayoutItem* item_;
    int index_;
};

}  // namespace hope
