// Book files: opening a book in place of the current one, adding the
// traverses of another book file, saving under the book's name or a new
// one, the editor options, and the caption that names the book.

#include "editor/window/geodesy_book_form.h"

#include "containers/container.h"
#include "controls/images/kelvo_image_indices.h"
#include "controls/grids/rich_grid.h"
#include "editor/window/book_caption.h"
#include "editor/dialogs/editor_options_dialog.h"
#include "editor/plan_profile/geo_point_tree.h"
#include "editor/window/geodesy_adapter.h"
#include "editor/window/map_book_streams.h"
#include "editor/window/menu_building.h"
#include "platform/forms/actions.h"
#include "platform/system/application.h"
#include "platform/widgets/check_list_box.h"
#include "platform/forms/menus.h"
#include "platform/system/shortcuts.h"
#include "platform/widgets/tool_button.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"

namespace {

// The view-change mode of a zoom that is not animated.
constexpr int ZoomAtOnce = 2;

} // namespace

void TGeodesyBookForm::CreateFileCommands()
{
    OpenDialog.Title = "Файл геодезического журнала";
    OpenDialog.Filter = "Геодезический журнал (*.vgb)|*.vgb";
    OpenDialog.DefaultExt = "vgb";

    Open = AddAction("Open", "Открыть журнал...", [this](TObject* s) { OpenExecute(s); });
    Open->SetShortCut(ShortCut('O', ssCtrl));
    Save = AddAction("Save", "Сохранить журнал", [this](TObject* s) { SaveExecute(s); });
    Save->SetShortCut(ShortCut('S', ssCtrl));
    SaveAs = AddAction("SaveAs", "Сохранить журнал как...", [this](TObject* s) { SaveAsExecute(s); });
    SaveAs->SetShortCut(ShortCut('S', ssCtrl | ssAlt));
    AddFieldTraverseFromFile = AddAction("AddFieldTraverseFromFile", "Добавить ходы из файла...",
                                         [this](TObject* s) { AddFieldTraverseFromFileExecute(s); });
    OptionsEditor = AddAction("OptionsEditor", "Настройка редактора...", [this](TObject* s) { ToolButton42Click(s); });
    OptionsEditor->SetShortCut(ShortCut('R', ssCtrl | ssAlt));
    SaveToStream->OnExecute = [this](TObject* s) { SaveToStreamExecute(s); };
    SaveToStream->OnUpdate = [this](TObject* s) { SaveToStreamUpdate(s); };
    OpenFromStream->OnExecute = [this](TObject* s) { OpenFromStreamExecute(s); };
    OpenFromStream->OnUpdate = [this](TObject* s) { OpenFromStreamUpdate(s); };
    SavedToStreamPrp->OnExecute = [this](TObject* s) { SavedToStreamPrpExecute(s); };
    SavedToStreamPrp->OnUpdate = [this](TObject* s) { SavedToStreamPrpUpdate(s); };

    // "Файл": the file commands after "Создать", the recent books at the end.
    AddActionItem(this, MenuItemFile, "MenuItemOpen", Open, 1);
    AddActionItem(this, MenuItemFile, "MenuItemAddFieldTraverseFromFile", AddFieldTraverseFromFile, 2);
    AddActionItem(this, MenuItemFile, "MenuItemSave", Save, 3);
    AddActionItem(this, MenuItemFile, "MenuItemSaveAs", SaveAs, 4);
    AddMenuItem(this, MenuItemFile, "MenuItemRecentSeparator", "-");
    MenuItemFile->OnClick = [this](TObject* s) { MenuFileClick(s); };
    PopupMenuOldFiles = new TPopupMenu(this);
    PopupMenuOldFiles->SetName("PopupMenuOldFiles");
    PopupMenuOldFiles->OnPopup = [this](TObject* s) { PopupMenuOldFilesPopup(s); };
    for (int k = 0; k < RecentBookItemCount; ++k) {
        const std::string number = std::to_string(k + 1);
        ItemOldFile[size_t(k)] = AddMenuItem(this, MenuItemFile, "ItemOldFile" + number, number);
        ItemOld[size_t(k)] = AddMenuItem(this, PopupMenuOldFiles->Items(), "ItemOld" + number, number);
        for (TMenuItem* item : {ItemOldFile[size_t(k)], ItemOld[size_t(k)]}) {
            item->SetVisible(false);
            item->OnClick = [this](TObject* s) { ItemOldClick(s); };
        }
    }
    AddActionItem(this, MenuItemBook, "MenuItemOptionsEditor", OptionsEditor);

    ToolButtonOpen = AddToolButton(this, ToolBar1, "ToolButtonOpen", Open);
    ToolButtonOpen->SetStyle(tbsDropDown);
    ToolButtonOpen->SetDropdownMenu(PopupMenuOldFiles);
    ToolButtonOpen->SetImageIndex(kiFolderOpen);
    ToolButtonSave = AddToolButton(this, ToolBar1, "ToolButtonSave", Save);
    ToolButtonSave->SetImageIndex(kiDocument);
}

void TGeodesyBookForm::LoadBook(const std::string& FileName, std::vector<TMapBookStream>* Streams, bool Merge)
{
    // The caption shows the book once it is in place, also after a failure.
    ++UpdateLock;
    struct TUnlock {
        TGeodesyBookForm& Form;
        ~TUnlock()
        {
            --Form.UpdateLock;
            Form.UpdateCaption();
        }
    } unlock{*this};

    auto book = std::make_unique<TGeodesyBook>();
    if (Streams == nullptr) {
        book->LoadFromFile(FileName);
    } else {
        ReadBookFromMapStream(*Streams, FileName, *book);
        book->Filename = FileName;
    }
    // The closures round to the decimals and the angle display in force,
    // which need not be those the book was saved with: every road that
    // opens a book shows it worked out again under them. The read book
    // refers only to its own points, so it is worked out before it takes
    // the current one's place or joins it; a failure leaves the window as
    // it was.
    RecalculateBook(*book);
    if (!Merge) {
        if (Streams == nullptr)
            AddRecentBook(FileName);
        ReplaceBook(std::move(book));
        SelfContainer->SetSystemAxes(GeodesyBook->SystemAxes);
        SelfContainer->SetSystemAxesRotation(GeodesyBook->SystemAxesRotation);
        SetModified(false);
    } else {
        // Every object that refers to its book comes to refer to this one
        // before the merged book goes.
        GeodesyBook->MergeFrom(*book);
        book.reset();
        SetModified(true);
    }
    ZoomToLabelledPoints(*SelfContainer, ZoomAtOnce);
    RefreshBook();
    FocusGrid(FieldTraverseList);
}

void TGeodesyBookForm::OpenExecute(TObject*)
{
    bool canClose = true;
    FormCloseQuery(this, canClose);
    std::string name;
    if (canClose && PromptForOpenFileName(OpenDialog, name))
        LoadBook(name, nullptr, false);
}

void TGeodesyBookForm::AddFieldTraverseFromFileExecute(TObject*)
{
    std::string name;
    if (PromptForOpenFileName(OpenDialog, name))
        LoadBook(name, nullptr, true);
}

void TGeodesyBookForm::SaveExecute(TObject*)
{
    EndOpenEdit();
    // A book from a host map goes back into the map; that command clears
    // the modified mark itself, and only when it wrote the book.
    if (!GeodesyBook->MapName.empty()) {
        SaveToStreamExecute(nullptr);
        return;
    }
    GeodesyBook->SaveToFile("");
    AddRecentBook(GeodesyBook->Filename);
    SetModified(false);
}

void TGeodesyBookForm::SaveAsExecute(TObject*)
{
    EndOpenEdit();
    const std::string previous = GeodesyBook->Filename;
    GeodesyBook->Filename.clear();
    try {
        GeodesyBook->SaveToFile("");
    } catch (...) {
        // A cancelled dialog or a failed write: the book keeps its name.
        GeodesyBook->Filename = previous;
        throw;
    }
    AddRecentBook(GeodesyBook->Filename);
    SetModified(false);
}

void TGeodesyBookForm::ToolButton42Click(TObject*)
{
    if (!EditEditorOptions(FormStyle() == fsNormal))
        return;
    FitEndsValueColumns();
    if (GeodesyBook->GetFieldTraverseCount() == 0)
        return;
    // The closures round to the decimals and the angle display: they are
    // worked out again under the new ones. Only the display changed, so the
    // book is not marked modified.
    RecalculateBook(*GeodesyBook);
    ShowFieldTraverse(FieldTraverseList->ItemIndex());
    DataChanged();
    PointsRichGrid->Invalidate();
    SurveyPointRichGrid->Invalidate();
}

void TGeodesyBookForm::UpdateCaption()
{
    if (UpdateLock > 0)
        return;
    SetCaption(BookWindowCaption(GeodesyBook.get(), Adapter != nullptr, Application()->Title));
}
