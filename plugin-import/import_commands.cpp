/*
 * Maps each command id to its importer and runs one import. The importer's Execute and begin-point
 * resolution go through RunGuarded. Then the book is recalculated and the editor is zoomed and
 * refreshed.
 */
#include "plugin-import/import_commands.h"

#include "plugin-import/book_access.h"
#include "plugin-import/gts7_survey_imports.h"
#include "plugin-import/nikon_raw_survey_imports.h"
#include "plugin-import/sdr_survey_imports.h"
#include "plugin-import/trimble_survey_imports.h"
#include "typelib/book_interface.h"

std::unique_ptr<TSurveyImports> CreateImporter(int32_t commandID, ISurveyEditor* editor)
{
    switch (commandID) {
    case 1: return std::make_unique<TSDRSurveyImports>(editor, false, false);
    case 2: return std::make_unique<TGTS7SurveyImports>(editor, false, false);
    // Only the Nikon importer gets true as its second argument, matching its zenith-based vertical
    // angles.
    case 3: return std::make_unique<TNikonRawSurveyImports>(editor, true, false);
    case 4: return std::make_unique<TTrimbleSurveyImports>(editor, false, false);
    default: return nullptr;
    }
}

void RunImportCommand(int32_t commandID, ISurveyEditor* editor)
{
    const std::unique_ptr<TSurveyImports> importer = CreateImporter(commandID, editor);
    if (!importer)
        return;
    importer->RunGuarded([&] {
        importer->Execute();
        importer->ResolveAimingBeginPoints();
    });
    OleCall(OleGet(editor, &ISurveyEditor::Get_GeodesyBook), &IGeodesyBook::Recalculate);
    OleCall(editor, &ISurveyEditor::ZoomToAll);
    // The traverse that is active after the import is read before Update and set again afterwards.
    const ComPtr<IFieldTraverse> active = OleGet(editor, &ISurveyEditor::Get_ActiveFieldTraverse);
    OleCall(editor, &ISurveyEditor::Update);
    if (active)
        OleCall(editor, &ISurveyEditor::Set_ActiveFieldTraverse, active.Get());
}
