/*
 * One function rewrites the selection list in place according to the click's modifiers; when both
 * are held, Shift decides.
 */
#include "editor/pages/row_selection.h"

#include <algorithm>

void ToggleRowSelection(int Row, std::vector<int>& List, bool Shift, bool Ctrl)
{
    if (List.empty() || (!Shift && !Ctrl)) {
        List.assign(1, Row);
        return;
    }
    if (!Shift) {
        const auto found = std::find(List.begin(), List.end(), Row);
        if (found != List.end())
            List.erase(found);
        else
            List.push_back(Row);
        return;
    }
    std::sort(List.begin(), List.end());
    // The range runs from Row up to the largest selected row, or from the smallest up to Row: {3,
    // 7} with Shift on 5 adds 5 and 6.
    const int first = Row < List.back() ? Row : List.front();
    const int last = Row < List.back() ? List.back() : Row;
    std::vector<int> missing;
    for (int r = first; r <= last; ++r)
        if (!std::binary_search(List.begin(), List.end(), r))
            missing.push_back(r);
    // Only rows not already present are added, so the list keeps no duplicates.
    List.insert(List.end(), missing.begin(), missing.end());
    std::sort(List.begin(), List.end());
}
