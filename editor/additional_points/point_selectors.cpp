/*
 * Builds the book's point tree inside tree selectors, lists the names of offered points, and finds
 * the traverse of a point. FillPointSelectorTree and OfferedPointNames both let
 * TGeodesyBook::FillPointTree drive a TPointTreeNodes sink. The first sink creates real tree nodes
 * and keeps them in a vector, so the integer TNode handles the book passes back index into it. The
 * second sink only collects the texts of point nodes. ShowLinkedPoint searches a filled tree for
 * the node whose data is a given point, and adds a root of its own for that point when the tree
 * has none.
 */
#include "editor/additional_points/point_selectors.h"

#include "controls/trees/tree_selector.h"
#include "survey/additional_point.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/point_tree_nodes.h"
#include "survey/survey.h"
#include "survey/survey_point.h"

#include <string>
#include <utility>
#include <vector>

TCustomGeoPoint* PointOfNode(const TTreeNode* Node)
{
    // Node data is read as a point pointer without checking. Traverse and survey nodes were added
    // with nullptr data, so they come back as nullptr.
    return Node ? static_cast<TCustomGeoPoint*>(Node->Data) : nullptr;
}

namespace {

// Checks survey point first, then additional point; every other point type, stations included,
// gets the station picture.
int PointImage(TCustomGeoPoint* Point)
{
    if (dynamic_cast<TSurveyPoint*>(Point))
        return PointTreeSurveyPointImage;
    if (dynamic_cast<TAdditionalPoint*>(Point))
        return PointTreeAdditionalPointImage;
    return PointTreeStationImage;
}

// The book's point tree built in a selector's tree: a point node carries
// its point, traverse and survey nodes nothing.
class TSelectorPointNodes : public TPointTreeNodes {
public:
    explicit TSelectorPointNodes(TTreeNodes& Nodes) : nodes_(Nodes) {}

    void BeginUpdate() override { nodes_.BeginUpdate(); }
    void EndUpdate() override { nodes_.EndUpdate(); }
    // made_ is emptied together with the tree, so that no later handle can index a node that is no
    // longer in it.
    void Clear() override
    {
        nodes_.Clear();
        made_.clear();
    }
    // A returned TNode is the index of the new node in made_, and Parent NoNode puts the node at
    // the top level. For example, the first call returns 0, and a child added with Parent 0 hangs
    // under made_[0]. Only the TCustomGeoPoint* alternative of Object becomes the node data.
    TNode AddNode(TNode Parent, const std::string& Text, TPointTreeObject Object, int ImageIndex) override
    {
        TCustomGeoPoint* const* point = std::get_if<TCustomGeoPoint*>(&Object);
        TTreeNode* node =
            nodes_.AddChildObject(Parent == NoNode ? nullptr : made_[size_t(Parent)], Text, point ? *point : nullptr);
        node->ImageIndex = node->SelectedIndex = ImageIndex;
        made_.push_back(node);
        return TNode(made_.size() - 1);
    }
    void Expand(TNode Node) override { made_[size_t(Node)]->SetExpanded(true); }

private:
    TTreeNodes& nodes_;
    std::vector<TTreeNode*> made_;
};

// The tree only read for the names of its point nodes.
class TPointNames : public TPointTreeNodes {
public:
    std::vector<std::string> Names;

    void BeginUpdate() override {}
    void EndUpdate() override {}
    void Clear() override { Names.clear(); }
    TNode AddNode(TNode, const std::string& Text, TPointTreeObject Object, int) override
    {
        if (std::holds_alternative<TCustomGeoPoint*>(Object))
            Names.push_back(Text);
        // Nothing is built here, so every node answers NoNode; children then name NoNode as their
        // parent, which this sink ignores.
        return NoNode;
    }
    void Expand(TNode) override {}
};

} // namespace

std::vector<std::string> OfferedPointNames(TGeodesyBook& Book, const TPointTreeOptions& Options)
{
    TPointNames names;
    Book.FillPointTree(names, Options);
    return std::move(names.Names);
}

void FillPointSelectorTree(TCustomTreeSelector& Selector, TGeodesyBook& Book, const TPointTreeOptions& Options)
{
    TSelectorPointNodes nodes(Selector.TreeView()->Items());
    // Clearing first leaves only this fill's nodes in the tree and starts the handles again at 0.
    nodes.Clear();
    Book.FillPointTree(nodes, Options);
}

const TFieldTraverse* TraverseOfPoint(const TCustomGeoPoint* Point)
{
    if (const auto* station = dynamic_cast<const TTraversePoint*>(Point))
        return station->Traverse;
    if (const auto* picket = dynamic_cast<const TSurveyPoint*>(Point))
        return picket->Survey ? picket->Survey->Traverse : nullptr;
    if (const auto* added = dynamic_cast<const TAdditionalPoint*>(Point))
        return added->Traverse;
    return nullptr;
}

void ShowLinkedPoint(TCustomTreeSelector& Selector, TCustomGeoPoint* LinkedPoint, const TFieldTraverse* Home)
{
    TTreeNodes& nodes = Selector.TreeView()->Items();
    if (!Selector.Visible() || LinkedPoint == nullptr) {
        Selector.ShowNode(nullptr);
        return;
    }
    // This is a linear search over every node, top level and children alike, and the first node
    // carrying the point wins.
    for (int i = 0; i < nodes.Count(); ++i)
        if (PointOfNode(nodes.Item(i)) == LinkedPoint) {
            Selector.ShowNode(nodes.Item(i));
            return;
        }
    // Reached only when no node carries the point. A later call finds this child in the search
    // above, so repeated calls for the same point add no second "-" root.
    TTreeNode* root = nodes.Add(nullptr, "-");
    std::string name = LinkedPoint->GetDisplayName();
    const TFieldTraverse* traverse = TraverseOfPoint(LinkedPoint);
    // The suffix is added only when Home and the point's traverse are both known and differ.
    if (Home && traverse && traverse != Home)
        name += " (" + traverse->Name + ")";
    TTreeNode* node = nodes.AddChildObject(root, name, LinkedPoint);
    node->ImageIndex = node->SelectedIndex = PointImage(LinkedPoint);
    Selector.ShowNode(node);
}
