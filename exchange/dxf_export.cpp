#include "exchange/dxf_export.h"

#include "exchange/dxf_drawing.h"
#include "exchange/exchange_host.h"
#include "exchange/export_names.h"
#include "exchange/export_points.h"
#include "foundation/progress.h"
#include "platform/forms/file_dialogs.h"
#include "survey/additional_point.h"
#include "survey/book_dependents.h"
#include "survey/field_traverse.h"
#include "survey/survey.h"
#include "survey/survey_point.h"
#include "survey/traverse_point.h"

#include <cmath>
#include <exception>

namespace {

// The flag of TEXT generation that the geodetic labels carry.
constexpr int32_t GeodeticLabelFlags = 4;
// The labels' height, and the text style they name, which the drawing's
// STYLE table defines: CAD programs refuse or repair texts of a style the
// drawing lacks.
constexpr double LabelHeight = 0.2;
const char* const LabelStyle = "STANDARD";

void AddLabelStyle(TAutoCadDrawing& Drawing)
{
    auto& style = *Drawing.Styles.Entries.emplace_back(std::make_unique<TAutoCADDrawingStyle>());
    style.Name = LabelStyle;
    style.WidthFactor = 1.0;
    style.LastHeight = LabelHeight;
    style.FontFile = "txt";
}

// The progress count of the export: two entities per point, and for each
// traverse's stations two more.
int32_t CountEntities(const std::vector<TFieldTraverse*>& Traverses, const TPointExportChoice& Choice)
{
    int32_t count = CountExportedPoints(Traverses, Choice);
    if (Choice.Stations)
        count += 2 * int32_t(Traverses.size());
    return 2 * count;
}

class TBookDrawingBuilder {
public:
    TBookDrawingBuilder(const TPointExportChoice& Choice, TAutoCadDrawing& Drawing) : C(Choice), D(Drawing) {}

    void Traverse(TFieldTraverse& T)
    {
        const std::string& layer = T.Name;
        FLabelLayer = layer + "-Подписи";
        if (C.Stations) {
            AddPoint(*T.BeginPoint, layer);
            for (int i = 0; i + 1 < T.GetStationCount(); ++i)
                AddPoint(*T.GetStation(i), layer);
            PolyLine(T);
            AddPoint(*T.EndPoint, layer);
        }
        if (C.Pickets) {
            const std::string pickets = layer + "-Пикеты";
            for (int i = 0; i < T.GetSurveyCount(); ++i) {
                TSurvey& survey = *T.GetSurvey(i);
                for (int j = 0; j < survey.GetSurveyPointCount(); ++j)
                    AddPoint(*survey.GetSurveyPoint(j), pickets);
            }
        }
        if (C.AdditionalPoints) {
            const std::string additional = layer + "-Засечки";
            for (int i = 0; i < T.GetAdditionalPointCount(); ++i)
                AddPoint(*T.GetAdditionalPoint(i), additional);
        }
    }

    // The stored entities; the slots beyond them are empty.
    int Stored() const { return FStored; }

private:
    // A point whose position is the DXF position in the chosen axes; false
    // when X or Y is unknown.
    bool DxfPosition(TCustomGeoPoint& Point, TModelPoint& P) const
    {
        const TModelPoint q = Point.GetCorrectedPosition();
        if (std::isnan(q.X) || std::isnan(q.Y))
            return false;
        P = C.Geodetic ? q : TModelPoint{q.Y, q.X};
        return true;
    }

    void Store(std::unique_ptr<TEntity> Entity)
    {
        D.SetEntity(FStored++, std::move(Entity));
        StepProgress(1);
    }

    // A POINT at the height the book shows for Point, and its label.
    void AddPoint(TCustomGeoPoint& Point, const std::string& Layer)
    {
        TModelPoint p;
        if (!DxfPosition(Point, p))
            return;
        auto entity = std::make_unique<TPointEntity>();
        entity->Layer = Layer;
        entity->Position = {p.X, p.Y, ExportedHeight(Point)};
        Store(std::move(entity));
        const std::string name = Point.GetDisplayName();
        if (name.empty())
            return;
        auto label = NewTextEntity(p, name, 0, LabelHeight, C.Geodetic ? 90 : 0, 1);
        label->Layer = FLabelLayer;
        label->Style = LabelStyle;
        if (C.Geodetic)
            label->GenerationFlags |= GeodeticLabelFlags;
        Store(std::move(label));
    }

    // Through the begin point (its vertex on a layer named after it, as
    // the drawing has always had it) and every element of the station
    // list; dropped with fewer than two vertices.
    void PolyLine(TFieldTraverse& T)
    {
        auto polyline = std::make_unique<TPolyLineEntity>();
        polyline->Layer = T.Name;
        const auto vertex = [&](TTraversePoint& Point, const std::string& Layer) {
            TModelPoint p;
            if (!DxfPosition(Point, p))
                return;
            auto entity = std::make_unique<TVertexEntity>();
            entity->Layer = Layer;
            entity->Position = {p.X, p.Y, ExportedHeight(Point)};
            polyline->Vertices.push_back(std::move(entity));
        };
        vertex(*T.BeginPoint, T.BeginPoint->GetDisplayName());
        for (int i = 0; i < T.GetStationCount(); ++i)
            vertex(*T.GetStation(i), T.Name);
        if (polyline->Vertices.size() >= 2)
            D.SetEntity(FStored++, std::move(polyline));
        StepProgress(1);
    }

    const TPointExportChoice& C;
    TAutoCadDrawing& D;
    std::string FLabelLayer;
    int FStored = 0;
};

} // namespace

void FillBookDrawing(TExchangeHost& Host, const TPointExportChoice& Choice, TAutoCadDrawing& Drawing)
{
    const std::vector<TFieldTraverse*> traverses = ChosenTraverses(Host, Choice);
    Drawing.SetEntityCount(CountEntities(traverses, Choice));
    AddLabelStyle(Drawing);
    TBookDrawingBuilder builder(Choice, Drawing);
    // Whatever happens, the list ends with the stored entities.
    struct TCut {
        TAutoCadDrawing& Drawing;
        const TBookDrawingBuilder& Builder;
        ~TCut() { Drawing.SetEntityCount(Builder.Stored()); }
    } cut{Drawing, builder};

    {
        const TDependentsScope dependents(Host.GetGeodesyBook());
        for (TFieldTraverse* traverse : traverses)
            builder.Traverse(*traverse);
    }

    TAutoCADDrawingViewPort& view = Drawing.ViewPort;
    view.ViewRect = Host.GetPlanFullExtent();
    if (!Choice.Geodetic)
        return;
    for (const char* name : {"$UCSBASE", "$UCSNAME"}) {
        auto variable = std::make_unique<TAutoCADStringVariable>(name, 2);
        variable->Value = "KelvoSurvey";
        Drawing.Variables.push_back(std::move(variable));
    }
    for (const auto& [name, direction] : {std::pair{"$UCSXDIR", TPoint3D{0, 1, 0}}, std::pair{"$UCSYDIR", TPoint3D{1, 0, 0}}}) {
        auto variable = std::make_unique<TAutoCADFloat3Variable>(name, 10, 20, 30);
        variable->X = direction.X;
        variable->Y = direction.Y;
        variable->Z = direction.Z;
        Drawing.Variables.push_back(std::move(variable));
    }
    view.ViewMode = 8;
    view.ViewDirection = {0, 0, -1};
    view.ViewTwist = 270;
}

void ExportBookToDxf(TExchangeHost& Host)
{
    TPointExportChoice choice;
    if (!AskPointExportChoice(choice))
        return;
    TFileDialogOptions& dialog = Host.ExportSaveDialog;
    dialog.DefaultExt = ".dxf";
    dialog.Filter = "Обменные файлы AutoCad (*.dxf)|*.dxf";
    dialog.FilterIndex = 0;
    std::string fileName;
    if (!PromptForExportFileName(Host, ".dxf", fileName))
        return;

    TAutoCadDrawing drawing;
    std::exception_ptr stopped;
    const TExportProgress progress(CountEntities(ChosenTraverses(Host, choice), choice), "Экспорт в DXF...");
    try {
        FillBookDrawing(Host, choice, drawing);
    } catch (...) {
        // The entities gathered are written; the interruption or error
        // passes on afterwards.
        stopped = std::current_exception();
    }
    drawing.SaveToFile(fileName, false);
    if (stopped)
        std::rethrow_exception(stopped);
}
