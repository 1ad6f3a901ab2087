// Filling the point-picking tree of the dialogs from the book. Surveys and
// additional points may only refer to points of earlier traverses and of
// their own traverse up to themselves, so the tree ends where the options
// say.

#include "platform/system/screen_cursor.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/point_tree_nodes.h"

#include <vector>

TPointTreeNodes::~TPointTreeNodes() = default;

namespace {

// Ends the update of the tree also when an exception passes.
class TTreeUpdate {
public:
    explicit TTreeUpdate(TPointTreeNodes& Nodes) : Nodes(Nodes) { Nodes.BeginUpdate(); }
    ~TTreeUpdate() { Nodes.EndUpdate(); }
    TTreeUpdate(const TTreeUpdate&) = delete;
    TTreeUpdate& operator=(const TTreeUpdate&) = delete;

private:
    TPointTreeNodes& Nodes;
};

} // namespace

void TGeodesyBook::FillPointTree(TPointTreeNodes& Nodes, const TPointTreeOptions& Options)
{
    const TTreeUpdate update(Nodes);
    const TScreenCursorScope cursor(crHourGlass);
    Nodes.Clear();
    bool surveysStopped = false;
    for (const auto& traverse : FieldTraverses) {
        const bool last = traverse.get() == Options.UpToTraverse;
        const auto node = Nodes.AddNode(TPointTreeNodes::NoNode, traverse->Name, traverse.get(),
                                        PointTreeTraverseImage);

        std::vector<TStationListItem> stations;
        traverse->FillStationList(stations, false);
        for (const auto& station : stations)
            Nodes.AddNode(node, station.Text, station.Point, PointTreeStationImage);

        if (Options.WithSurveys)
            for (int i = 0; i < traverse->GetSurveyCount() && !surveysStopped; ++i) {
                if (last && i >= Options.SurveyLimit) {
                    surveysStopped = true;
                    break;
                }
                TSurvey* survey = traverse->GetSurvey(i);
                const auto surveyNode = Nodes.AddNode(node, survey->Name, survey, PointTreeSurveyImage);
                for (const auto& point : survey->SurveyPoints)
                    Nodes.AddNode(surveyNode, point->GetDisplayName(), point.get(), PointTreeSurveyPointImage);
            }

        if (Options.WithAdditionalPoints)
            for (const auto& point : traverse->AdditionalPoints) {
                if (point.get() == Options.UpToAdditionalPoint)
                    break;
                Nodes.AddNode(node, point->GetDisplayName(), point.get(), PointTreeAdditionalPointImage);
            }

        if (last) {
            Nodes.Expand(node);
            break;
        }
    }
}
