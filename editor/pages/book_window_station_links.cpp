// The button of the grids' name-and-code editor: on the start and end
// grids it links a special point to a standing point of an earlier
// traverse, elsewhere it chooses a point's code.

#include "editor/window/geodesy_book_form.h"

#include "controls/images/kelvo_image_indices.h"
#include "controls/grids/rich_grid.h"
#include "controls/edits/text_edits.h"
#include "editor/dialogs/point_code_dialog.h"
#include "editor/pages/station_rows.h"
#include "platform/forms/menus.h"
#include "platform/widgets/page_control.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/survey.h"
#include "survey/survey_point.h"

namespace {

// Keeps popup menus clear of a screen rectangle while it lives.
class TPopupExclusionScope {
public:
    // Passes the address of its own stored copy of the rectangle, so the registered rectangle
    // stays valid for exactly as long as this scope lives; the destructor clears the registration.
    explicit TPopupExclusionScope(const TRect& Rect) : rect_(Rect) { SetPopupExclusionRect(&rect_); }
    ~TPopupExclusionScope() { SetPopupExclusionRect(nullptr); }
    // Copying is deleted so that no second object's destructor can clear an exclusion that the
    // first one still holds.
    TPopupExclusionScope(const TPopupExclusionScope&) = delete;
    TPopupExclusionScope& operator=(const TPopupExclusionScope&) = delete;

private:
    TRect rect_;
};

} // namespace

// Resolves the traverse point on the current row of the start or end grid of the active traverse.
// Any other control, or no active traverse, gives null.
TTraversePoint* TGeodesyBookForm::LinkTargetOf(TWinControl* Grid) const
{
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    if (!traverse)
        return nullptr;
    if (Grid == StartPointsGrid)
        return EndsRowPoint(*traverse, TEndsGrid::Start, StartPointsGrid->Row());
    if (Grid == EndPointsGrid)
        return EndsRowPoint(*traverse, TEndsGrid::End, EndPointsGrid->Row());
    return nullptr;
}

// GetFocusedGrid maps a focused in-cell editor back to its grid, so the link target is still found
// while the user is editing a cell.
TTraversePoint* TGeodesyBookForm::GetLinkTarget() const { return LinkTargetOf(GetFocusedGrid()); }

void TGeodesyBookForm::ComplexEditDefaultButtonClick(TObject*)
{
    TWinControl* grid = GetFocusedGrid();
    if (grid == StartPointsGrid || grid == EndPointsGrid)
        ShowLinkPopup(static_cast<TRichGrid&>(*grid));
    else
        ChoosePointCode();
}

// Rebuilds the whole menu on each call from the target's current link, so the check marks always
// show the present state.
void TGeodesyBookForm::ShowLinkPopup(TRichGrid& Grid)
{
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    TTraversePoint* target = LinkTargetOf(&Grid);
    if (!traverse || !target)
        return;
    // The editor's screen rectangle is kept clear of popups while Popup runs, and the menu opens
    // at the editor's lower-left corner.
    const TPoint origin = ComplexEditDefault->ClientToScreen({0, 0});
    const TRect editor = Bounds(origin.X, origin.Y, ComplexEditDefault->Width(), ComplexEditDefault->Height());
    const TPopupExclusionScope exclusion(editor);

    // LinkMenuItemClick receives only the clicked item, so the grid whose row is being linked
    // travels in the menu's Tag.
    PopupMenuLinks->Tag = reinterpret_cast<intptr_t>(&Grid);
    TMenuItem* root = PopupMenuLinks->Items();
    root->Clear();
    const TTraversePoint* link = target->GetLinkedPoint();
    // Each item is created with the popup menu as its owner and added under Parent; the item is
    // returned so callers can set its Tag and handler.
    const auto addItem = [this](TMenuItem* Parent, const std::string& Caption, int Image, bool Checked) {
        auto* item = new TMenuItem(PopupMenuLinks);
        item->SetCaption(Caption);
        item->ImageIndex = Image;
        item->SetChecked(Checked);
        Parent->Add(item);
        return item;
    };
    // Checked when the target has no link. This item sets no Tag of its own, unlike the station
    // items below.
    addItem(root, "(Нет)", kiNoLink, link == nullptr)->OnClick = [this](TObject* s) { LinkMenuItemClick(s); };
    // A traverse may refer only to traverses above it in the book.
    for (int i = 0; i < GeodesyBook->GetFieldTraverseCount(); ++i) {
        TFieldTraverse* earlier = GeodesyBook->GetFieldTraverse(i);
        // Listing stops at the active traverse. With the active traverse at index 2, submenus are
        // built for indices 0 and 1 only; for the first traverse, only "(Нет)" is offered.
        if (earlier == traverse)
            break;
        // The traverse's submenu is checked when the present link belongs to that traverse.
        TMenuItem* sub = addItem(root, earlier->Name, kiLinkTraverse, link && link->Traverse == earlier);
        std::vector<TStationListItem> points;
        earlier->FillStationList(points, false);
        for (const TStationListItem& point : points) {
            TMenuItem* item = addItem(sub, point.Text, kiLinkStation, point.Point == link);
            // The point's address is stored in the item's Tag and read back as the new link in
            // LinkMenuItemClick.
            item->Tag = reinterpret_cast<intptr_t>(point.Point);
            item->OnClick = [this](TObject* s) { LinkMenuItemClick(s); };
        }
    }
    PopupMenuLinks->Popup(editor.Left, editor.Bottom);
}

// The target is resolved again from the grid's current row, not remembered from when the menu
// opened. After linking, the traverse is recalculated from that point and the grid and editor are
// refreshed.
void TGeodesyBookForm::LinkMenuItemClick(TObject* Sender)
{
    auto* grid = reinterpret_cast<TRichGrid*>(PopupMenuLinks->Tag);
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    TTraversePoint* target = LinkTargetOf(grid);
    if (!traverse || !target)
        return;
    target->SetLinkedPoint(reinterpret_cast<TTraversePoint*>(static_cast<TMenuItem*>(Sender)->Tag));
    traverse->Recalculate(target);
    DataChanged();
    grid->Invalidate();
    ComplexEditDefault->SetText(LinkCaption(*target));
    SetModified(true);
}

// On the surveys tab the point is the survey point of the current row. Otherwise each station
// takes two grid rows, so row 5 gives station 2, whose SQ point is used.
void TGeodesyBookForm::ChoosePointCode()
{
    TCustomGeoPoint* point = nullptr;
    TRichGrid* grid = PointsRichGrid;
    if (PageControl->ActivePage() == SurveysTabSheet) {
        TSurvey* survey = GetActiveSurvey();
        const int row = SurveyPointRichGrid->Row();
        // An empty grid or a stale row index leaves point null, and nothing happens.
        if (survey && row >= 0 && row < survey->GetSurveyPointCount())
            point = survey->GetSurveyPoint(row);
        grid = SurveyPointRichGrid;
    } else if (TFieldTraverse* traverse = GetActiveFieldTraverse(); traverse && PointsRichGrid->Row() >= 0) {
        point = StationRowPoints(*traverse, PointsRichGrid->Row() / 2).SQ;
    }
    if (!point)
        return;
    int code = point->KindCode;
    std::string text = point->KindDescription;
    // Nothing is stored when the dialog is cancelled or when the description comes back the same
    // as before.
    if (!SelectPointCode(code, text) || text == point->KindDescription)
        return;
    point->KindCode = code;
    point->KindDescription = text;
    ComplexEditDefault->SetText(text);
    // Only the current cell is repainted, in the grid that supplied the point.
    grid->InvalidateCurrentCell();
    SetModified(true);
}
