// The point-picking tree that the book fills for the dialogs.

#include "platform/system/exceptions.h"
#include "survey/additional_point.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/known_add_point.h"
#include "survey/point_tree_nodes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A tree that records what it is told: each node as "parent/text/image".
class TRecordedTree : public TPointTreeNodes {
public:
    // One AddNode call as received. Parent is the handle of an earlier record, or NoNode for a
    // root, so Children can rebuild the tree by matching parents.
    struct TNodeRecord {
        TNode Parent;
        std::string Text;
        TPointTreeObject Object;
        int Image;
    };
    // A handle is the index of its record here, so Nodes[handle] finds the node that AddNode
    // returned.
    std::vector<TNodeRecord> Nodes;
    // The nodes passed to Expand, in the order of the calls.
    std::vector<TNode> Expanded;
    int Updates = 0;  // open BeginUpdate brackets
    int Clears = 0;

    // Updates returns to 0 only when each BeginUpdate is matched by an EndUpdate. The tests check
    // this after a fill, including one that throws.
    void BeginUpdate() override { ++Updates; }
    void EndUpdate() override { --Updates; }
    // Clear also drops the records, so a node added before the fill, such as "old", no longer
    // appears afterwards.
    void Clear() override
    {
        ++Clears;
        Nodes.clear();
    }
    TNode AddNode(TNode Parent, const std::string& Text, TPointTreeObject Object, int Image) override
    {
        Nodes.push_back({Parent, Text, Object, Image});
        // Handles run 0, 1, 2 in the order of adding, which matches the record indices.
        return static_cast<TNode>(Nodes.size()) - 1;
    }
    void Expand(TNode Node) override { Expanded.push_back(Node); }

    // The texts of the children of Parent.
    std::vector<std::string> Children(TNode Parent) const
    {
        // Children come back in the order they were added, so the expectations also check the
        // order in which the book fills the tree.
        std::vector<std::string> texts;
        for (const auto& node : Nodes)
            if (node.Parent == Parent)
                texts.push_back(node.Text);
        return texts;
    }
    TNode Find(const std::string& Text) const
    {
        // Returns the first record with this text, or NoNode when there is none. The fixture's
        // names are all distinct, so each text finds a single node.
        for (size_t i = 0; i < Nodes.size(); ++i)
            if (Nodes[i].Text == Text)
                return static_cast<TNode>(i);
        return NoNode;
    }
};

// Three traverses "Ход № 1..3"; each has its begin point named "Bn", one
// intermediate station "Sn", surveys "Съемка n.k" with one point "пn.k",
// and two additional points "Дn.1", "Дn.2".
class PointTree : public testing::Test {
protected:
    // The second station that AddStation gives each traverse stays unnamed. The tree lists only S,
    // because the last station is the leg into the end point and is never listed.
    void SetUp() override
    {
        for (int n = 1; n <= 3; ++n) {
            TFieldTraverse* t = Book.AddFieldTraverse();
            const std::string s = std::to_string(n);
            t->BeginPoint->SetNumber("B" + s);
            t->AimingBeginPoint->SetNumber("A" + s);
            t->EndPoint->SetNumber("E" + s);
            t->AimingEndPoint->SetNumber("F" + s);
            t->GetStation(0)->SetNumber("S" + s);
            t->AddStation();
            for (int k = 1; k <= 3; ++k) {
                TSurvey* survey = t->AddSurvey();
                survey->Name = "Съемка " + s + "." + std::to_string(k);
                survey->AddSurveyPoint()->SetNumber("п" + s + "." + std::to_string(k));
            }
            for (int k = 1; k <= 2; ++k)
                AppendAdditionalPoint(std::make_unique<TKnownAddPoint>(t, &Book))
                    ->SetNumber("Д" + s + "." + std::to_string(k));
        }
    }

    TGeodesyBook Book;
    TRecordedTree Tree;
};

// Only the traverse named as the limit is cut. The first traverse keeps all three surveys and both
// additional points. The second keeps SurveyLimit = 1 survey, and only the additional points
// before index 1.
TEST_F(PointTree, UpToTheSecondTraverseWithItsFirstSurvey)
{
    TFieldTraverse* second = Book.GetFieldTraverse(1);
    TPointTreeOptions options;
    options.UpToTraverse = second;
    options.SurveyLimit = 1;
    options.WithSurveys = true;
    options.WithAdditionalPoints = true;
    options.UpToAdditionalPoint = second->GetAdditionalPoint(1);
    // A node added before the fill. Clears == 1, together with its absence among the roots, shows
    // that the fill clears the tree first.
    Tree.AddNode(TPointTreeNodes::NoNode, "old", second, 0);
    Book.FillPointTree(Tree, options);

    EXPECT_EQ(Tree.Updates, 0);
    EXPECT_EQ(Tree.Clears, 1);
    EXPECT_EQ(Tree.Children(TPointTreeNodes::NoNode), (std::vector<std::string>{"Ход № 1", "Ход № 2"}));
    const auto first = Tree.Find("Ход № 1");
    EXPECT_EQ(Tree.Children(first), (std::vector<std::string>{"A1", "B1", "S1", "E1", "F1", "Съемка 1.1",
                                                              "Съемка 1.2", "Съемка 1.3", "Д1.1", "Д1.2"}));
    const auto node = Tree.Find("Ход № 2");
    EXPECT_EQ(Tree.Children(node),
              (std::vector<std::string>{"A2", "B2", "S2", "E2", "F2", "Съемка 2.1", "Д2.1"}));
    EXPECT_EQ(Tree.Children(Tree.Find("Съемка 2.1")), std::vector<std::string>{"п2.1"});
    // Only the node of the UpTo traverse is expanded, not the first one.
    EXPECT_EQ(Tree.Expanded, std::vector<TPointTreeNodes::TNode>{node});

    const auto& record = Tree.Nodes[node];
    // std::get throws when the variant holds another alternative, so these checks also confirm the
    // kind of object stored, not just the pointer.
    EXPECT_EQ(std::get<TFieldTraverse*>(record.Object), second);
    EXPECT_EQ(record.Image, PointTreeTraverseImage);
    EXPECT_EQ(std::get<TCustomGeoPoint*>(Tree.Nodes[Tree.Find("B2")].Object), second->BeginPoint.get());
    EXPECT_EQ(Tree.Nodes[Tree.Find("B2")].Image, PointTreeStationImage);
    EXPECT_EQ(std::get<TSurvey*>(Tree.Nodes[Tree.Find("Съемка 2.1")].Object), second->GetSurvey(0));
    EXPECT_EQ(Tree.Nodes[Tree.Find("Съемка 2.1")].Image, PointTreeSurveyImage);
    EXPECT_EQ(Tree.Nodes[Tree.Find("п2.1")].Image, PointTreeSurveyPointImage);
    EXPECT_EQ(std::get<TCustomGeoPoint*>(Tree.Nodes[Tree.Find("Д2.1")].Object), second->GetAdditionalPoint(0));
    EXPECT_EQ(Tree.Nodes[Tree.Find("Д2.1")].Image, PointTreeAdditionalPointImage);
}

// With empty options there are no surveys and no additional points. The type decides which
// standing points appear. Without adjoining drops A1 and F1, closed drops E2 and F2, and the open
// third traverse keeps all five.
TEST_F(PointTree, WithoutLimitsEveryTraverseAndOnlyItsStandingPoints)
{
    Book.GetFieldTraverse(0)->SetFieldTraverseType(FieldTraverseWithoutAdjoining);
    Book.GetFieldTraverse(1)->SetFieldTraverseType(FieldTraverseClosed);
    Book.FillPointTree(Tree, {});
    EXPECT_EQ(Tree.Children(TPointTreeNodes::NoNode),
              (std::vector<std::string>{"Ход № 1", "Ход № 2", "Ход № 3"}));
    EXPECT_EQ(Tree.Children(Tree.Find("Ход № 1")), (std::vector<std::string>{"B1", "S1", "E1"}));
    EXPECT_EQ(Tree.Children(Tree.Find("Ход № 2")), (std::vector<std::string>{"A2", "B2", "S2"}));
    EXPECT_EQ(Tree.Children(Tree.Find("Ход № 3")), (std::vector<std::string>{"A3", "B3", "S3", "E3", "F3"}));
    EXPECT_TRUE(Tree.Expanded.empty());
}

TEST_F(PointTree, TheUpdateEndsWhenTheTreeFails)
{
    // AddNode throws on the first node. FillPointTree must still close its update bracket and pass
    // the same exception type on.
    class TFailingTree : public TRecordedTree {
    public:
        TNode AddNode(TNode, const std::string&, TPointTreeObject, int) override { throw Exception("full"); }
    } tree;
    EXPECT_THROW(Book.FillPointTree(tree, {}), Exception);
    EXPECT_EQ(tree.Updates, 0);
}

} // namespace
