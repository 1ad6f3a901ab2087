/*
 * Writes the chosen book points into a new PointZ shapefile. After the choice dialog and the file
 * name prompt, it creates the file with three attribute fields. It then walks the points of the
 * chosen traverses under a progress display and a dependents scope, adding one figure per point
 * and filling the fields after each NewFigure call. An exception raised during the walk is held
 * until the file has been saved, then rethrown.
 */
#include "exchange/shape_export.h"

#include "exchange/exchange_host.h"
#include "exchange/export_names.h"
#include "exchange/export_points.h"
#include "graphics/shape_file.h"
#include "graphics/shape_point.h"
#include "platform/forms/file_dialogs.h"
#include "survey/book_dependents.h"
#include "survey/geo_point.h"

#include <exception>

void ExportPointsToShapeFile(TExchangeHost& Host)
{
    TPointExportChoice choice;
    if (!AskPointExportChoice(choice))
        return;
    TFileDialogOptions& dialog = Host.ExportSaveDialog;
    dialog.DefaultExt = ".shp";
    dialog.Filter = "Шейп-файлы ArcView (*.shp)|*.shp";
    dialog.FilterIndex = 0;
    std::string fileName;
    if (!PromptForExportFileName(Host, ".shp", fileName))
        return;

    const std::unique_ptr<TShapeFile> file = TShapeFile::CreateNew(fileName, stPointZ);
    file->AddField("Height", sftNumeric, 8, 3);
    file->AddField("Number", sftCharacter, 20, 0);
    file->AddField("Kind", sftCharacter, 50, 0);
    // Each lookup follows an AddField call with the same name, so each one finds a field created
    // just above.
    TShapeField& height = *file->FindField("Height");
    TShapeField& number = *file->FindField("Number");
    TShapeField& kind = *file->FindField("Kind");

    const std::vector<TFieldTraverse*> traverses = ChosenTraverses(Host, choice);
    std::exception_ptr stopped;
    {
        // The progress display and the dependents scope last until the closing brace, so the save
        // also runs inside them.
        const TExportProgress progress(CountExportedPoints(traverses, choice), "Экспорт в шейп-файл...");
        const TDependentsScope dependents(Host.GetGeodesyBook());
        try {
            ForEachExportedPoint(traverses, choice, [&](const TExportedPoint& Point) {
                // The file was created as stPointZ, which is why each new figure is cast to
                // TShapePointZ.
                auto& shape = static_cast<TShapePointZ&>(*file->GetSet().NewFigure());
                shape.SetX(Point.First);
                shape.SetY(Point.Second);
                shape.SetZ(Point.Height);
                height.SetAsFloat(Point.Height);
                number.SetAsString(Point.Point->GetDisplayName());
                kind.SetAsString(Point.Point->KindDescription);
            });
        } catch (...) {
            // What was gathered is saved; the interruption or error
            // passes on afterwards.
            stopped = std::current_exception();
        }
        // The save is outside the try, so it runs whether the walk finished or stopped. An
        // exception from Save itself leaves the block at once.
        file->Save();
    }
    if (stopped)
        std::rethrow_exception(stopped);
}
