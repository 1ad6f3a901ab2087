// The book window's commands that export the book's points to a text file,
// a DXF drawing and a shapefile.

#include "editor/window/geodesy_book_form.h"

#include "exchange/dxf_export.h"
#include "exchange/shape_export.h"
#include "exchange/text_export.h"
#include "platform/forms/actions.h"

void TGeodesyBookForm::CreateExportCommands()
{
    ExportAction2 = AddAction("ExportAction2", "Экспорт точек в текстовый файл...", [this](TObject* s) { N23Click(s); });
    ExportAction3 = AddAction("ExportAction3", "Экспорт в DXF...", [this](TObject* s) { ExportAction3Execute(s); });
    ExportAction4 =
        AddAction("ExportAction4", "Экспорт в шейп-файл...", [this](TObject* s) { ExportAction4Execute(s); });
}

// Each export first ends an open edit, so that what stands typed goes out.

void TGeodesyBookForm::N23Click(TObject*)
{
    EndOpenEdit();
    ExportPointsToText(*this);
}

void TGeodesyBookForm::ExportAction3Execute(TObject*)
{
    EndOpenEdit();
    ExportBookToDxf(*this);
}

void TGeodesyBookForm::ExportAction4Execute(TObject*)
{
    EndOpenEdit();
    ExportPointsToShapeFile(*this);
}
