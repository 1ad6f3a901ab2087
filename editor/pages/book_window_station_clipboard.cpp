// "Копировать" and "Вставить" of station rows on the stations page.

#include "editor/window/geodesy_book_form.h"

#include "controls/grids/rich_grid.h"
#include "editor/pages/station_clipboard.h"
#include "foundation/streams/clipboard_blocks.h"
#include "platform/forms/actions.h"
#include "platform/files/memory_stream.h"
#include "platform/widgets/page_control.h"
#include "platform/system/shortcuts.h"
#include "platform/system/virtual_keys.h"
#include "survey/field_traverse.h"
#include "survey/point_clipboard.h"

// Creates the copy and paste actions of the stations page; each action's update handler sets
// whether it is enabled, and Ctrl+Insert and Shift+Insert are bound as their shortcuts.
void TGeodesyBookForm::CreateStationClipboard()
{
    EditCopy = AddAction("EditCopy", "Копировать", [this](TObject* s) { EditCopyExecute(s); },
                         [this](TObject* s) { EditCopyUpdate(s); });
    EditCopy->SetShortCut(ShortCut(VK_INSERT, ssCtrl));
    EditPaste = AddAction("EditPaste", "Вставить", [this](TObject* s) { EditPasteExecute(s); },
                          [this](TObject* s) { EditPasteUpdate(s); });
    EditPaste->SetShortCut(ShortCut(VK_INSERT, ssShift));
}

void TGeodesyBookForm::EditCopyUpdate(TObject*)
{
    // Station rows are pasted from other programs only; this one never
    // copies them.
    EditCopy->SetEnabled(false);
}

void TGeodesyBookForm::EditCopyExecute(TObject*) { CopyStationsToClipboard(GetActiveFieldTraverse()); }

void TGeodesyBookForm::EditPasteUpdate(TObject*)
{
    // Paste is offered only on the stations tab, and only while the clipboard holds data in the
    // CF_TRAVERSEPOINT format.
    EditPaste->SetEnabled(PageControl->ActivePage() == TraversePointsTabSheet &&
                          IsClipboardFormatAvailable(CF_TRAVERSEPOINT()));
}

void TGeodesyBookForm::EditPasteExecute(TObject*) { PasteStationsFromClipboard(GetActiveFieldTraverse()); }

void TGeodesyBookForm::CopyStationsToClipboard(TFieldTraverse* Traverse)
{
    if (!Traverse)
        return;
    TMemoryStream stream;
    // The records of the stations listed in SelectedStationRows are written as one block.
    WriteStationBlock(stream, TakeStationRecords(*Traverse, SelectedStationRows));
    // Writing leaves the position at the end, so the stream is rewound for the clipboard to take
    // the block from its first byte.
    stream.SetPosition(0);
    PutClipboardStream(CF_TRAVERSEPOINT(), stream, -1);
}

void TGeodesyBookForm::PasteStationsFromClipboard(TFieldTraverse* Traverse)
{
    if (!Traverse)
        return;
    TMemoryStream stream;
    // Nothing changes when the clipboard holds no block in this format.
    if (!GetClipboardBlock(CF_TRAVERSEPOINT(), stream))
        return;
    stream.SetPosition(0);
    // The whole block is read and checked before the traverse changes.
    const TStationBlock block = ReadStationBlock(stream);
    // Each station takes two grid rows, so a cursor on grid row 5 pastes at station 2.
    // ApplyStationBlock gives the first point it placed, or null; the traverse is recalculated
    // from that point only when there is one.
    TTraversePoint* first = ApplyStationBlock(*Traverse, PointsRichGrid->Row() / 2, block);
    UpdateStationGrids(Traverse, true);
    if (first)
        StationsEdited(*Traverse, first);
}
