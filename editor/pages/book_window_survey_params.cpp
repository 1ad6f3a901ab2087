// The survey parameters that are not plain numbers: the standing and aiming
// points chosen from the book's point tree, left or right angles, and
// computing the pickets from their coordinates only.

#include "editor/window/geodesy_book_form.h"

#include "controls/text/group_panels.h"
#include "controls/grids/rich_grid.h"
#include "controls/trees/tree_selector.h"
#include "editor/additional_points/point_selectors.h"
#include "platform/widgets/check_box.h"
#include "platform/widgets/label.h"
#include "platform/widgets/list_view.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/point_tree_nodes.h"
#include "survey/survey.h"

// Connects the standing-point and aiming-point selectors, the right/left angle panel and the
// coordinates-only check box to the active survey. Each selector fills its tree only when it drops
// down. The tree holds the book's points up to the active traverse, limited by the selected survey
// row. A node can be picked only if it carries a point. Picking a point other than the current one
// writes it into the survey, which is then recalculated, reshown, redrawn and marked modified.
// Entering a selector turns its label red until focus leaves it. The panel and the check box write
// to the survey only when their state differs from the survey's.
void TGeodesyBookForm::CreateSurveyParameterHandlers()
{
    // One selecting handler serves both selectors, so the standing point is held to the same rule
    // as the aiming point.
    const auto selecting = [this](TObject* s, TTreeNode* node, bool& allow) {
        SurveyAimingPointTreeSelectorNodeSelecting(s, node, allow);
    };
    SurveyFromPointComboEdit->OnDropDown = [this](TObject* s, bool&) { SurveyFromPointComboEditDropDown(s); };
    SurveyFromPointComboEdit->OnNodeSelecting = selecting;
    SurveyFromPointComboEdit->OnNodeSelected = [this](TObject* s, TTreeNode* node) {
        SurveyFromPointComboEditNodeSelected(s, node);
    };
    SurveyAimingPointTreeSelector->OnDropDown = [this](TObject* s, bool&) {
        SurveyAimingPointTreeSelectorDropDown(s);
    };
    SurveyAimingPointTreeSelector->OnNodeSelecting = selecting;
    SurveyAimingPointTreeSelector->OnNodeSelected = [this](TObject* s, TTreeNode* node) {
        SurveyAimingPointTreeSelectorNodeSelected(s, node);
    };
    for (TTreeSelector* selector : {SurveyFromPointComboEdit, SurveyAimingPointTreeSelector}) {
        selector->OnEnter = [this](TObject* s) { SurveyPointSelectorEnter(s); };
        selector->OnExit = [this](TObject* s) { SurveyPointSelectorExit(s); };
    }
    LeftRightRadioPanel->OnClick = [this](TObject* s) { LeftRightRadioPanelClick(s); };
    SurveyFixedXYZCheckBox->OnClick = [this](TObject* s) { SurveyFixedXYZCheckBoxClick(s); };
}

void TGeodesyBookForm::FillSurveyPointSelector(TTreeSelector& Selector, TCustomGeoPoint* Station)
{
    // Without an active traverse and a selected survey row the tree is left unfilled.
    // FillSurveysList empties both trees, so a drop-down is the only place they get filled again.
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    const TListItem* item = SurveysListView->Selected();
    if (!traverse || !item)
        return;
    TPointTreeOptions options;
    options.UpToTraverse = traverse;
    // The selected row's index is the survey limit, so the tree's contents depend on which survey
    // is selected as well as on the traverse.
    options.SurveyLimit = item->Index();
    options.WithSurveys = true;
    FillPointSelectorTree(Selector, *GeodesyBook, options);
    // After a refill the selector is set to show the survey's current point for that station.
    ShowLinkedPoint(Selector, Station, traverse);
}

void TGeodesyBookForm::SurveyFromPointComboEditDropDown(TObject*)
{
    if (const TSurvey* survey = GetActiveSurvey())
        FillSurveyPointSelector(*SurveyFromPointComboEdit, survey->GetFromStation());
}

void TGeodesyBookForm::SurveyAimingPointTreeSelectorDropDown(TObject*)
{
    if (const TSurvey* survey = GetActiveSurvey())
        FillSurveyPointSelector(*SurveyAimingPointTreeSelector, survey->AimingStation);
}

void TGeodesyBookForm::SurveyAimingPointTreeSelectorNodeSelecting(TObject*, TTreeNode* Node, bool& Allow)
{
    // A node for which PointOfNode yields null is refused, so a selection event never reaches the
    // NodeSelected handlers without a point.
    Allow = PointOfNode(Node) != nullptr;
}

void TGeodesyBookForm::SurveyStationChosen(TSurvey& Survey)
{
    // Shared tail for both station changes. The survey is recomputed before ShowSurvey, so the
    // grid and edits show the new results, and the row selection collapses to the current row.
    Survey.Recalculate();
    ShowSurvey(&Survey, true);
    DataChanged();
    SetModified(true);
}

void TGeodesyBookForm::SurveyFromPointComboEditNodeSelected(TObject*, TTreeNode* Node)
{
    TSurvey* survey = GetActiveSurvey();
    TCustomGeoPoint* point = PointOfNode(Node);
    // Re-picking the station already set returns early, so it neither recalculates nor marks the
    // book modified.
    if (!survey || !point || point == survey->GetFromStation())
        return;
    survey->SetFromStation(point);
    SurveyStationChosen(*survey);
}

void TGeodesyBookForm::SurveyAimingPointTreeSelectorNodeSelected(TObject*, TTreeNode* Node)
{
    TSurvey* survey = GetActiveSurvey();
    TCustomGeoPoint* point = PointOfNode(Node);
    if (!survey || !point || point == survey->AimingStation)
        return;
    survey->AimingStation = point;
    SurveyStationChosen(*survey);
}

TLabel* TGeodesyBookForm::LabelOfSurveyPointSelector(TObject* Selector) const
{
    // Any sender other than the standing selector is treated as the aiming selector.
    return Selector == SurveyFromPointComboEdit ? LabelSurveyFromPoint : LabelSurveyAimingPoint;
}

void TGeodesyBookForm::SurveyPointSelectorEnter(TObject* Sender)
{
    LabelOfSurveyPointSelector(Sender)->SetFontColor(clRed);
}

void TGeodesyBookForm::SurveyPointSelectorExit(TObject* Sender)
{
    LabelOfSurveyPointSelector(Sender)->SetFontColor(clWindowText);
}

void TGeodesyBookForm::LeftRightRadioPanelClick(TObject*)
{
    TSurvey* survey = GetActiveSurvey();
    // Item 1 is "Левые" and item 0 is "Правые", in the order CreateSurveyCommands gives the panel.
    const bool left = LeftRightRadioPanel->ItemIndex() == 1;
    // Showing a survey sets the panel too: only a change is an edit.
    if (!survey || survey->AnglesAreLeft == left)
        return;
    survey->AnglesAreLeft = left;
    survey->Recalculate();
    ShowSurvey(survey, true);
    DataChanged();
    SetModified(true);
}

void TGeodesyBookForm::SurveyFixedXYZCheckBoxClick(TObject*)
{
    TSurvey* survey = GetActiveSurvey();
    // As with the angle panel, ShowSurvey sets this box, so a click that matches the survey's flag
    // is ignored.
    const bool fixed = SurveyFixedXYZCheckBox->Checked();
    if (!survey || survey->FixedXYZ == fixed)
        return;
    // The flag is stored without calling Recalculate or DataChanged. The survey is then reshown
    // and the picket grid repainted.
    survey->FixedXYZ = fixed;
    SetModified(true);
    ShowSurvey(survey, true);
    SurveyPointRichGrid->Invalidate();
}
