/*
 * Keeps a list box's items and selection without a window: Add appends, or for a sorted list
 * places the item after its equals by binary search and shifts the selection so it keeps naming
 * the same item, while Clear drops items and selection together.
 */
#include "PageList.h"

#include <algorithm>

namespace corvane {

void PageList::Clear()
{
    items_.clear();
    selected_.reset();
}

std::size_t PageList::Add(const std::string& item)
{
    if (order_ == Order::Insertion) {
        items_.push_back(item);
        return items_.size() - 1;
    }
    // std::string compares through char_traits<char>, i.e. as unsigned bytes,
    // which is the byte order the sorted boxes show.
    const auto at = std::upper_bound(items_.begin(), items_.end(), item);
    const auto position = static_cast<std::size_t>(at - items_.begin());
    items_.insert(at, item);
    // Example: with position 2 selected, an item inserted at 1 moves the selected item to 3, and
    // the selection follows it there.
    if (selected_ && *selected_ >= position)
        ++*selected_;
    return position;
}

std::optional<std::size_t> PageList::Find(const std::string& item) const
{
    const auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end())
        return std::nullopt;
    return static_cast<std::size_t>(it - items_.begin());
}

void PageList::Select(std::size_t position)
{
    if (position < items_.size())
        selected_ = position;
    else
        selected_.reset();
}

std::optional<std::string> PageList::SelectedText() const
{
    if (!selected_)
        return std::nullopt;
    return items_[*selected_];
}

}  // namespace corvane
