#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace hope {

// A list that is made once and then only read, which copies share: a copy costs a count,
// not a copy of every item. Every card's person draws from the lists of its kind, a
// hundred and more copies of the same few lists in every game. A list is changed only by
// putting a new one in its place.
template <typename T>
class SharedList {
  public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;
    using iterator = const_iterator;

    SharedList() = default;
    // Not explicit: a list is made from its items wherever they are given.
    SharedList(std::vector<T> items)
        : items_(std::make_shared<const std::vector<T>>(std::move(items))) {}
    SharedList(std::initializer_list<T> items) : SharedList(std::vector<T>(items)) {}

    const std::vector<T>& Items() const { return items_ ? *items_ : None(); }
    // Read wherever a plain list of the items is wanted.
    operator const std::vector<T>&() const { return Items(); }

    const_iterator begin() const { return Items().begin(); }
    const_iterator end() const { return Items().end(); }
    std::size_t size() const { return Items().size(); }
    bool empty() const { return Items().empty(); }
    const T& front() const { return Items().front(); }
    const T& operator[](std::size_t i) const { return Items()[i]; }

    friend bool operator==(const SharedList& a, const SharedList& b) {
        return a.Items() == b.Items();
    }

  private:
    static const std::vector<T>& None() {
        static const std::vector<T> none;
        return none;
    }

    std::shared_ptr<const std::vector<T>> items_;
};

}  // namespace hope
