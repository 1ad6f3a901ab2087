#pragma once
// The tree selectors from which the book window and the additional-point
// editors let the user choose a book point: a point node carries its point
// as the node's data, traverse and survey nodes carry none.

class TCustomGeoPoint;
class TCustomTreeSelector;
class TGeodesyBook;
class TTreeNode;
struct TPointTreeOptions;

// The point a node stands for; nullptr for a traverse or survey node.
TCustomGeoPoint* PointOfNode(const TTreeNode* Node);

// Shows LinkedPoint in a visible Selector: selects the node carrying it,
// or, when the tree has none, adds a root "-" with one child named after
// the point (the survey-point, additional-point or station picture) and
// selects that. Without a linked point, or on a hidden selector, nothing is
// selected.
void ShowLinkedPoint(TCustomTreeSelector& Selector, TCustomGeoPoint* LinkedPoint);

// Refills Selector's tree with the points of Book that Options offers
// (TGeodesyBook::FillPointTree), each node with its picture.
void FillPointSelectorTree(TCustomTreeSelector& Selector, TGeodesyBook& Book, const TPointTreeOptions& Options);
