/*
 * Carries the options dialog's choice into a walk over the chosen points. AskPointExportChoice
 * reads the dialog and ChosenTraverses picks the traverses. CountExportedPoints gives the progress
 * maximum, and ForEachExportedPoint hands each point that has both coordinates to the writer,
 * stepping the progress as it goes. TExportProgress wraps an export, enabling abort while it runs
 * and restoring the previous setting at its end.
 */
#include "exchange/export_points.h"

#include "exchange/exchange_host.h"
#include "exchange/export_options_form.h"
#include "foundation/progress.h"
#include "platform/widgets/check_box.h"
#include "platform/widgets/radio_group.h"
#include "controls/text/group_panels.h"
#include "survey/additional_point.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/survey.h"
#include "survey/survey_point.h"
#include "survey/traverse_point.h"

#include <cmath>
#include <memory>

double ExportedHeight(TCustomGeoPoint& Point)
{
    const double height = Point.GetCorrectedH();
    // A NaN height becomes 0, so writers never receive NaN as a height.
    return std::isnan(height) ? 0 : height;
}

bool AskPointExportChoice(TPointExportChoice& Choice)
{
    // No owner is given; the unique_ptr frees the form on every path, the early return included.
    const auto form = std::make_unique<TExportToTextOptionsForm>(nullptr);
    if (form->ShowModal() != mrOk)
        return false;
    Choice.AllTraverses = form->RadioPanel->ItemIndex() == 1;
    Choice.Stations = form->CheckBox1->Checked();
    Choice.Pickets = form->CheckBox2->Checked();
    Choice.AdditionalPoints = form->CheckBox3->Checked();
    // Item 0 is "Геодезическая"; item 1 swaps the axes in the walk.
    Choice.Geodetic = form->CoordSysRadioGroup->ItemIndex() == 0;
    return true;
}

std::vector<TFieldTraverse*> ChosenTraverses(TExchangeHost& Host, const TPointExportChoice& Choice)
{
    std::vector<TFieldTraverse*> traverses;
    // With no active traverse, or with AllTraverses and no book, the list is empty and nothing is
    // exported.
    if (!Choice.AllTraverses) {
        if (TFieldTraverse* active = Host.GetActiveFieldTraverse())
            traverses.push_back(active);
    } else if (TGeodesyBook* book = Host.GetGeodesyBook()) {
        for (int i = 0; i < book->GetFieldTraverseCount(); ++i)
            traverses.push_back(book->GetFieldTraverse(i));
    }
    return traverses;
}

int32_t CountExportedPoints(const std::vector<TFieldTraverse*>& Traverses, const TPointExportChoice& Choice)
{
    int32_t count = 0;
    for (TFieldTraverse* traverse : Traverses) {
        // The walk steps the progress once for the begin point and once per station list element
        // but the last, so for one or more stations its steps equal this count.
        if (Choice.Stations)
            count += traverse->GetStationCount();
        if (Choice.Pickets)
            for (int i = 0; i < traverse->GetSurveyCount(); ++i)
                count += traverse->GetSurvey(i)->GetSurveyPointCount();
        if (Choice.AdditionalPoints)
            count += traverse->GetAdditionalPointCount();
    }
    return count;
}

void ForEachExportedPoint(const std::vector<TFieldTraverse*>& Traverses, const TPointExportChoice& Choice,
                          const std::function<void(const TExportedPoint&)>& Visit)
{
    const auto visit = [&](TCustomGeoPoint* Point) {
        const TModelPoint p = Point->GetCorrectedPosition();
        // A point missing either coordinate is skipped, but the caller still steps the progress
        // for it.
        if (std::isnan(p.X) || std::isnan(p.Y))
            return;
        // Mathematical order swaps the axes: First gets Y and Second gets X.
        Visit({Point, Choice.Geodetic ? p.X : p.Y, Choice.Geodetic ? p.Y : p.X, ExportedHeight(*Point)});
    };
    for (TFieldTraverse* traverse : Traverses) {
        if (Choice.Stations) {
            visit(traverse->BeginPoint.get());
            StepProgress(1);
            // i + 1 < count leaves out the list's last element; with a count of 0 or 1 no list
            // station is visited.
            for (int i = 0; i + 1 < traverse->GetStationCount(); ++i) {
                visit(traverse->GetStation(i));
                StepProgress(1);
            }
            // The end point takes no progress step.
            visit(traverse->EndPoint.get());
        }
        if (Choice.Pickets)
            for (int i = 0; i < traverse->GetSurveyCount(); ++i) {
                TSurvey* survey = traverse->GetSurvey(i);
                for (int j = 0; j < survey->GetSurveyPointCount(); ++j) {
                    visit(survey->GetSurveyPoint(j));
                    StepProgress(1);
                }
            }
        if (Choice.AdditionalPoints)
            for (int i = 0; i < traverse->GetAdditionalPointCount(); ++i) {
                visit(traverse->GetAdditionalPoint(i));
                StepProgress(1);
            }
    }
}

TExportProgress::TExportProgress(int32_t Max, const std::string& Caption) : FAbortWasEnabled(GetProgressAbortEnabled())
{
    // Abort is enabled before the progress begins, so Escape works from the first step.
    SetProgressAbortEnabled(true);
    BeginProgress(Max, Caption, 150);
}

TExportProgress::~TExportProgress()
{
    // The progress ends before the abort setting is restored, the reverse of the constructor's
    // order.
    EndProgress();
    SetProgressAbortEnabled(FAbortWasEnabled);
}
