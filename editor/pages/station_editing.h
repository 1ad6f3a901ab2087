#pragma once
// Adding and deleting the stations of a traverse as the stations page does
// it, on the model alone. The element numbering follows the station list:
// its last element is the measured leg into the end point, and the grid's
// row pair v shows element v - 1 (pair 0 the begin point's standing row).

#include <vector>

class TFieldTraverse;
class TTraversePoint;

// Appends a new last element P to Traverse, measured from the previous last
// element S (the begin point for an empty list), which becomes a visible
// station: S is numbered after its own source (the source's display name
// as an integer plus 1, else the new element count minus 1), and P takes
// over the end row's horizontal angle. A known end point keeps its name and
// kind; the end of a hanging traverse hands its kind to S and starts
// unnamed. Returns P.
TTraversePoint* AppendTraverseStation(TFieldTraverse& Traverse);

// The element a grid row's delete removes: the row pair minus 1; -1 for the
// begin point's rows 0 and 1.
int StationOfRow(int Row);

// Deletes element K of Traverse's station list with its references:
//  - K = -1, the begin point's rows: the references from the book to the
//    begin point are asked about and removed, the traverse's references to
//    element 0 go to the begin point, and element 0 goes;
//  - an element before the last: the references to it are asked about and
//    removed, and the next element is measured from its source;
//  - the last element: the element before it becomes the leg into the end
//    point (the end point takes its number, the aiming end point its angle).
// Cancel in a question raises EAbort before that step changes anything.
// The caller keeps at least two elements in the list and K in -1 .. count - 1.
void DeleteTraverseStationStep(TFieldTraverse& Traverse, int K);

// Deletes the elements of the selected row pairs, the last first. The begin
// point's pair 0 deletes nothing (the begin point cannot go), pairs whose
// element lies outside the list are skipped, and deleting stops while fewer
// than two elements remain, so one always stays. Returns whether anything
// was deleted; a Cancel raises EAbort, the deletions before it staying
// done.
bool DeleteSelectedTraverseStations(TFieldTraverse& Traverse, std::vector<int> RowPairs);

// Asks every reference question DeleteSelectedTraverseStations would ask
// for RowPairs, each point once, changing nothing; Cancel raises EAbort.
void ConfirmSelectedStationsDeletion(TFieldTraverse& Traverse, std::vector<int> RowPairs);
