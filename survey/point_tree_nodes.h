#pragma once
// The tree from which dialogs let the user pick a point: the book fills it
// (TGeodesyBook::FillPointTree) through TPointTreeNodes, which the tree
// control of a dialog implements, and the options say which points may be
// referred to from the place the dialog serves.

#include <string>
#include <variant>

class TAdditionalPoint;
class TCustomGeoPoint;
class TFieldTraverse;
class TSurvey;

// What a node stands for: a traverse, a survey or a point.
using TPointTreeObject = std::variant<TFieldTraverse*, TSurvey*, TCustomGeoPoint*>;

// The images of the nodes, indices into the tree control's image list.
inline constexpr int PointTreeTraverseImage = 1470;
inline constexpr int PointTreeStationImage = 1479;
inline constexpr int PointTreeSurveyImage = 1299;
inline constexpr int PointTreeSurveyPointImage = 1300;
inline constexpr int PointTreeAdditionalPointImage = 339;

// The nodes of a tree control, as the book fills them.
class TPointTreeNodes {
public:
    // A node as AddNode hands it out; NoNode is the tree's root.
    using TNode = int;
    static constexpr TNode NoNode = -1;

    virtual ~TPointTreeNodes();

    // Bracket a filling, so that the control redraws once at the end.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    // Removes every node.
    virtual void Clear() = 0;
    // Appends a node with Text, Object and ImageIndex as the last child of
    // Parent and returns it.
    virtual TNode AddNode(TNode Parent, const std::string& Text, TPointTreeObject Object,
                          int ImageIndex) = 0;
    // Shows the children of Node.
    virtual void Expand(TNode Node) = 0;
};

// Which points the tree offers.
struct TPointTreeOptions {
    // The last traverse listed (its node expanded); nullptr lists them all.
    const TFieldTraverse* UpToTraverse = nullptr;
    // The additional point at which a traverse's additional points stop
    // (it is not listed itself).
    const TAdditionalPoint* UpToAdditionalPoint = nullptr;
    // The number of surveys of UpToTraverse that are listed.
    int SurveyLimit = 0;
    bool WithAdditionalPoints = false;
    bool WithSurveys = false;
};
