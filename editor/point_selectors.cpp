/*
 * Links book points to tree nodes. A node's Data holds its point, and ShowLinkedPoint brings a
 * point's node into view in a tree selector, adding a node when the tree has none.
 */
#include "editor/point_selectors.h"

#include "controls/tree_selector.h"
#include "survey/additional_point.h"
#include "survey/point_tree_nodes.h"
#include "survey/survey_point.h"

TCustomGeoPoint* PointOfNode(const TTreeNode* Node)
{
    return Node ? static_cast<TCustomGeoPoint*>(Node->Data) : nullptr;
}

namespace {

int PointImage(TCustomGeoPoint* Point)
{
    // Any point that is neither a survey point nor an additional point gets the station image.
    if (dynamic_cast<TSurveyPoint*>(Point))
        return PointTreeSurveyPointImage;
    if (dynamic_cast<TAdditionalPoint*>(Point))
        return PointTreeAdditionalPointImage;
    return PointTreeStationImage;
}

} // namespace

void ShowLinkedPoint(TCustomTreeSelector& Selector, TCustomGeoPoint* LinkedPoint)
{
    TTreeNodes& nodes = Selector.TreeView()->Items();
    // A hidden selector or a missing point clears the shown node.
    if (!Selector.Visible() || LinkedPoint == nullptr) {
        Selector.ShowNode(nullptr);
        return;
    }
    for (int i = 0; i < nodes.Count(); ++i)
        if (PointOfNode(nodes.Item(i)) == LinkedPoint) {
            Selector.ShowNode(nodes.Item(i));
            return;
        }
    // The new node hangs under a new root named "-".
    TTreeNode* root = nodes.Add(nullptr, "-");
    TTreeNode* node = nodes.AddChildObject(root, LinkedPoint->GetDisplayName(), LinkedPoint);
    node->ImageIndex = node->SelectedIndex = PointImage(LinkedPoint);
    Selector.ShowNode(node);
}
