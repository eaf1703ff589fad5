#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

// The contents of one list box of a page, without the box. A sorted list
// keeps its items in byte order (an item equal to others goes after them),
// an unsorted one in the order of adding. The selection is a position or
// none; emptying the list drops it.
class PageList {
public:
    enum class Order { Insertion, Sorted };

    explicit PageList(Order order) : order_(order) {}

    void Clear();
    // Returns the position the item took.
    std::size_t Add(const std::string& item);

    const std::vector<std::string>& Items() const { return items_; }
    std::size_t Size() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    const std::string& At(std::size_t position) const { return items_.at(position); }
    Order ListOrder() const { return order_; }

    // First position holding exactly this text.
    std::optional<std::size_t> Find(const std::string& item) const;

    // Selecting a position outside the list clears the selection.
    void Select(std::size_t position);
    void ClearSelection() { selected_.reset(); }
    std::optional<std::size_t> Selected() const { return selected_; }
    // Text of the selected item, or nothing.
    std::optional<std::string> SelectedText() const;

private:
    Order order_;
    std::vector<std::string> items_;
    std::optional<std::size_t> selected_;
};

}  // namespace corvane
