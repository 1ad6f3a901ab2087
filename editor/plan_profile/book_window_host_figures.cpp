// The commands a host map offers the book window: pickets taken from the
// host's selected figures, pickets placed on the map, and lines, polylines,
// segments and polygons traced on the host's view and handed to the host.
// A window without a host view keeps them disabled (and the program hides
// them).

#include "editor/window/geodesy_book_form.h"
#include "editor/plan_profile/map_pick_scope.h"

#include "containers/container.h"
#include "controls/grids/rich_grid.h"
#include "editor/window/geodesy_adapter.h"
#include "graphics/shape_figure.h"
#include "graphics/shape_multipart.h"
#include "graphics/shape_types.h"
#include "platform/forms/actions.h"
#include "platform/widgets/page_control.h"
#include "survey/survey.h"

#include <memory>
#include <string>

// Adds a survey point at a flat position of the host, turned into a plan model point by the plan's
// first transformator. The height becomes Z, and the number is "#" with the new point count, so
// the fifth point is "#5".
void TGeodesyBookForm::AddSurveyPointFromFeature(double X, double Y, double Z)
{
    TSurvey* survey = GetActiveSurvey();
    if (!survey)
        return;
    // The duplicate test compares the point that would be added.
    const TModelPoint m = SelfContainer->GetTransformator(0).FlatPointToModel({X, Y});
    for (const auto& point : survey->SurveyPoints) {
        const TModelPoint p = point->GetCalcPosition();
        // A point closer than the square root of 1e-7, about 0.0003 units, to an existing point
        // counts as a duplicate and is not added.
        if ((p.X - m.X) * (p.X - m.X) + (p.Y - m.Y) * (p.Y - m.Y) < 1e-7)
            return;
    }
    TSurveyPoint* point = survey->AddSurveyPoint();
    point->SetPosition(m);
    point->SetHeight(Z);
    point->SetNumber("#" + std::to_string(survey->SurveyPoints.size()));
}

void TGeodesyBookForm::SurveyPointsFromFeaturesUpdate(TObject*)
{
    // Needs an active survey, a host container and selected features on the adapter.
    SurveyPointsFromFeatures->SetEnabled(GetActiveSurvey() && GetHostContainer() && Adapter->HasSelectedFeatures());
}

void TGeodesyBookForm::SurveyPointsFromFeaturesExecute(TObject*)
{
    if (!Adapter)
        return;
    // An edit in progress is ended before the points are added and the page is refilled.
    if (SurveyPointRichGrid->IsEditing())
        SurveyPointRichGrid->StopEdit(true);
    // Each selected point becomes a survey point unless it duplicates one already there.
    for (int i = 0; i < Adapter->GetSelectedPointCount(); ++i) {
        TPoint3D p;
        Adapter->GetSelectedPoint(i, p);
        AddSurveyPointFromFeature(p.X, p.Y, p.Z);
    }
    RefillSurveyPage();
    DataChanged();
    SetModified(true);
}

void TGeodesyBookForm::PlaceSurveyPointsUpdate(TObject*)
{
    const TSurvey* survey = GetActiveSurvey();
    // Enabled only on the surveys page, with a host, an active survey and at least one survey
    // point.
    PlaceSurveyPoints->SetEnabled(PageControl->ActivePage() == SurveysTabSheet && GetHostContainer() && survey &&
                                  !survey->SurveyPoints.empty());
}

void TGeodesyBookForm::PlaceSurveyPointsExecute(TObject*)
{
    if (Adapter)
        Adapter->PlaceSurveyPoints(this, 0);
}

void TGeodesyBookForm::TrackLineUpdate(TObject* Sender)
{
    // The figure kinds checked here are the ones TrackLineExecute passes for the matching actions:
    // 1 for a line, 4 for a polygon.
    static_cast<TAction*>(Sender)->SetEnabled(PageControl->ActivePage() == SurveysTabSheet && Adapter &&
                                              Adapter->CanCreateFigure(1));
}

void TGeodesyBookForm::TrackPolygonUpdate(TObject*)
{
    TrackPolygon->SetEnabled(PageControl->ActivePage() == SurveysTabSheet && Adapter && Adapter->CanCreateFigure(4));
}

void TGeodesyBookForm::TrackLineExecute(TObject* Sender)
{
    // Serves all four tracing actions. The action stays checked while the user traces on the host,
    // and the guard unchecks it and redraws the host on every exit, an exception from tracking
    // included.
    TCustomContainer* host = GetHostContainer();
    if (!Adapter || !host)
        return;
    auto* action = static_cast<TAction*>(Sender);
    struct TChecked {
        TAction& Action;
        TCustomContainer& Host;
        ~TChecked()
        {
            Action.SetChecked(false);
            Host.RedrawAll(true, true);
        }
    } checked{*action, *host};
    action->SetChecked(true);
    // The pick scope installs the snap handlers on the host for the length of the trace, and the
    // marker starts hidden.
    const TMapPickScope pick(*this, *host, mpoSnapHandlers);
    SnapMarker.X = INT_MAX;
    const char* vertices =
        "Укажите вершины полилинии. Завершение - правая кнопка. Используйте $i1Alt$iw для привязки к узлам";
    if (action == TrackLine) {
        host->StatusMessage("Укажите 2 точки. Используйте $i1Alt$iw для привязки к узлам");
        const std::unique_ptr<TShapeFigure> shape = host->TrackModelSegment(stPolyLine, 0);
        Adapter->CreateFigure(this, 1, dynamic_cast<TShapeMultipart*>(shape.get()));
    } else if (action == TrackPolygon) {
        host->StatusMessage(
            "Укажите вершины полигона. Завершение - правая кнопка. Используйте $i1Alt$iw для привязки к узлам");
        const std::unique_ptr<TShapeFigure> shape = host->TrackModelPolygon(stPolygon, 0);
        Adapter->CreateFigure(this, 4, dynamic_cast<TShapeMultipart*>(shape.get()));
    } else {
        host->StatusMessage(vertices);
        const std::unique_ptr<TShapeFigure> shape = host->TrackModelPolyline(stPolyLine, 0);
        // A polyline goes to the host as one figure. The remaining action sends one segment for
        // each pair of consecutive vertices of the first part, so 4 vertices give 3 segments.
        if (action == TrackPolyline) {
            Adapter->CreateFigure(this, 2, dynamic_cast<TShapeMultipart*>(shape.get()));
        } else {
            const TShapeGeometry geometry = shape->GetGeometry();
            if (!geometry.Parts.empty())
                for (size_t i = 0; i + 1 < geometry.Parts[0].size(); ++i) {
                    const TModelPoint segment[2] = {geometry.Parts[0][i], geometry.Parts[0][i + 1]};
                    Adapter->CreateSegment(this, 3, segment);
                }
        }
    }
}
