#pragma once
// The selection of grid rows in the row selection mode, built click by
// click.

#include <vector>

// Updates the selected rows List for a click on Row. A plain click selects
// Row alone; Ctrl toggles Row; Shift extends the selection from its nearest
// end to Row, filling every row in between. Shift or Ctrl on an empty
// selection select Row alone. List ends sorted when Shift extended it.
void ToggleRowSelection(int Row, std::vector<int>& List, bool Shift, bool Ctrl);
