// The page "План": the redraw after edits and switch changes, and the
// extent of the book on the plan.

#include "editor/geodesy_book_form.h"

#include "containers/container.h"
#include "editor/geo_point_tree.h"
#include "foundation/rect_operations.h"
#include "platform/actions.h"
#include "platform/page_control.h"
#include "platform/timers.h"
#include "survey/custom_survey_point.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"

#include <cmath>

namespace {

// Each pair of switches stays consistent: "all" cannot be on while its
// switch is off. Only the switch just toggled decides which one follows.
void KeepPairConsistent(TObject* Sender, TAction& Switch, TAction& All)
{
    if (Sender == &Switch && !Switch.Checked())
        All.SetChecked(false);
    else if (Sender == &All && All.Checked())
        Switch.SetChecked(true);
}

// The aiming points of a traverse oriented by direction angles hold a
// direction, not a place.
bool IsDirectionOnly(TCustomGeoPoint& Point)
{
    auto* point = dynamic_cast<TCustomSurveyPoint*>(&Point);
    if (!point || (point->Role != prAimingBeginPoint && point->Role != prAimingEndPoint))
        return false;
    auto* traverse = dynamic_cast<TFieldTraverse*>(point->GetMeasuring());
    return traverse && traverse->IsAimingDirAngle;
}

} // namespace

void TGeodesyBookForm::TimerTimer(TObject*)
{
    Timer->SetEnabled(false);
    ToolButton23Click(nullptr);
}

void TGeodesyBookForm::ToolButton23Click(TObject* Sender)
{
    KeepPairConsistent(Sender, *DrawSurveyPointsAction, *DrawAllSurveyPointsAction);
    KeepPairConsistent(Sender, *DrawFieldTraverseAction, *DrawAllFieldTraversiesAction);
    if (TCustomContainer* host = GetHostContainer())
        host->RedrawAll(true, true);
    if (PageControl->ActivePage() == PlanTabSheet)
        SelfContainer->RedrawAll(true, true);
    PointTree->Clear();
}

void TGeodesyBookForm::SelfContainerGetFullExtent(TObject*, TFlatRect& FullExtent)
{
    FullExtent = EmptyFlatRect;
    if (!GeodesyBook || GeodesyBook->GetFieldTraverseCount() == 0)
        return;
    TContainerTransformator& transformator = SelfContainer->GetTransformator(0);
    ForEachDrawnPoint(
        [&](TCustomGeoPoint* Point) {
            const TModelPoint p = Point->GetCalcPosition();
            if (std::isnan(p.X) || std::isnan(p.Y) || IsDirectionOnly(*Point))
                return;
            FullExtent = ExtendFlatRect(FullExtent, transformator.ModelPointToFlat(p));
        },
        true);
}

void TGeodesyBookForm::UpdateMisclosureStatus() {}
