#pragma once
// The tree selectors from which the book window and the additional-point
// editors let the user choose a book point: a point node carries its point
// as the node's data, traverse and survey nodes carry none.

#include <string>
#include <vector>

class TCustomGeoPoint;
class TCustomTreeSelector;
class TFieldTraverse;
class TGeodesyBook;
class TTreeNode;
struct TPointTreeOptions;

// The point a node stands for; nullptr for a traverse or survey node.
TCustomGeoPoint* PointOfNode(const TTreeNode* Node);

// The traverse Point belongs to: a station's, the traverse of a picket's
// survey, an additional point's; nullptr for a point of none.
const TFieldTraverse* TraverseOfPoint(const TCustomGeoPoint* Point);

// Shows LinkedPoint in a visible Selector: selects the node carrying it,
// or, when the tree has none, adds a root "-" with one child named after
// the point (the survey-point, additional-point or station picture) and
// selects that. The child's name is followed by the point's traverse name
// in brackets when Home is given and the point belongs to another
// traverse, so that a point of another traverse is never taken for one of
// Home's. Without a linked point, or on a hidden selector, nothing is
// selected.
void ShowLinkedPoint(TCustomTreeSelector& Selector, TCustomGeoPoint* LinkedPoint,
                     const TFieldTraverse* Home = nullptr);

// Refills Selector's tree with the points of Book that Options offers
// (TGeodesyBook::FillPointTree), each node with its picture.
void FillPointSelectorTree(TCustomTreeSelector& Selector, TGeodesyBook& Book, const TPointTreeOptions& Options);

// The names of the points of Book that Options offers, as their nodes read,
// without building a tree.
std::vector<std::string> OfferedPointNames(TGeodesyBook& Book, const TPointTreeOptions& Options);
