/*
 * Base of the additional-point editors. Each is a form, shown modally or embedded in a page panel,
 * that shows a point's fields and computed X and Y. It lets the user pick range points on the plan
 * or choose linked points in tree selectors, and it marks the construction on the plan view. Edits
 * go through PointChanged, which marks the book modified and calls ShowPoint. ShowPoint recomputes
 * the position, refreshes fields and result labels, enables the OK buttons only for a defined
 * position and repaints the view. InstallPlanHook chains the editor's drawing into the view's
 * OnBeforePaint, and RestorePlanHook, also run by the destructor, puts the earlier handler back.
 */
#include "editor/additional_points/add_point_editor.h"

#include "containers/container.h"
#include "containers/custom_container.h"
#include "controls/images/kelvo_image_list.h"
#include "controls/text/text_label.h"
#include "controls/trees/tree_selector.h"
#include "editor/additional_points/add_point_images.h"
#include "editor/window/geodesy_adapter.h"
#include "editor/window/geodesy_book_form.h"
#include "editor/plan_profile/map_pick.h"
#include "editor/window/scope_exit.h"
#include "editor/additional_points/point_selectors.h"
#include "foundation/numbers/number_format.h"
#include "platform/system/application.h"
#include "platform/widgets/buttons.h"
#include "platform/drawing/bitmap.h"
#include "platform/system/exceptions.h"
#include "platform/text/format.h"
#include "platform/text/text_fit.h"
#include "platform/widgets/image.h"
#include "platform/widgets/panel.h"
#include "platform/widgets/speed_button.h"
#include "survey/geodesy_book.h"
#include "survey/point_tree_nodes.h"
#include "survey/range_add_point.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

std::string ResultLabelText(const std::string& Axis, double Value, int Precision)
{
    const std::string prefix = Axis + " = $i1";
    // An undefined (NaN) value shows "?" after the prefix.
    if (std::isnan(Value))
        return prefix + "?";
    // Otherwise the value is shown with Precision decimals: 3.14159 at precision 2 gives "3.14"
    // after the prefix.
    return prefix + Format("%1.*f", {Precision, Value});
}

std::pair<TFlatPoint, TFlatPoint> SegmentLabelCentres(const TFlatPoint& A, const TFlatPoint& B, int TextHeight)
{
    // Each label centre lies d beyond its end of the segment, along its direction. A(0,0), B(10,0)
    // and TextHeight 12 give d = 8 and centres (-8,0) and (18,0).
    const double d = TextHeight / 2.0 + 2;
    const double length = std::hypot(B.X - A.X, B.Y - A.Y);
    // A zero-length segment gives a zero direction, so both centres stay on the points.
    const double ux = length > 0 ? (B.X - A.X) / length : 0;
    const double uy = length > 0 ? (B.Y - A.Y) / length : 0;
    return {{A.X - d * ux, A.Y - d * uy}, {B.X + d * ux, B.Y + d * uy}};
}

namespace {

// The room an embedded editor keeps between its parts and the page's edge,
// and between the boxes and the picture below them.
constexpr int PageMargin = 8;

// Widens Control by Delta within the room its parent has: the controls on
// its right in its row move along.
void WidenWithinParent(TControl& Control, int Delta)
{
    // Never narrows: zero or negative Delta does nothing.
    if (Delta <= 0)
        return;
    TWinControl& parent = *Control.Parent();
    const int right = Control.Left() + Control.Width();
    for (int i = 0; i < parent.ControlCount(); ++i) {
        TControl* sibling = parent.Controls(i);
        // A row is vertical overlap with Control; only siblings starting at or right of Control's
        // old right edge are moved.
        const bool sameRow = sibling->Top() < Control.Top() + Control.Height() &&
                             Control.Top() < sibling->Top() + sibling->Height();
        if (sibling != &Control && sameRow && sibling->Left() >= right)
            sibling->SetLeft(sibling->Left() + Delta);
    }
    // Widened last, so the right edge used above is the one before growing.
    Control.SetWidth(Control.Width() + Delta);
}

} // namespace

TAddPointEditor::TAddPointEditor(TComponent* AOwner) : TForm(AOwner) {}

TAddPointEditor::~TAddPointEditor() { RestorePlanHook(); }

TGeodesyBookForm* TAddPointEditor::BookWindow() const { return Adapter ? Adapter->Form() : nullptr; }

TCustomContainer* TAddPointEditor::GetWorkView() const
{
    if (!Adapter)
        return nullptr;
    // The adapter's host container comes first; the book window's own container is used only when
    // there is none.
    if (TCustomContainer* host = Adapter->HostContainer())
        return host;
    TGeodesyBookForm* window = BookWindow();
    return window ? window->SelfContainer : nullptr;
}

void TAddPointEditor::ShowPoint()
{
    // The position first: computing it brings what the point derives from
    // its linked points up to date before the fields show it.
    const TModelPoint position = Point->GetPosition();
    ShowFields();
    XResLabel->SetCaption(ResultLabelText("X", position.X, DefaultNumberPrecision));
    YResLabel->SetCaption(ResultLabelText("Y", position.Y, DefaultNumberPrecision));
    const bool defined = !std::isnan(position.X) && !std::isnan(position.Y);
    // A NaN in either coordinate disables both the OK button and Button1.
    OKBtn->SetEnabled(defined);
    Button1->SetEnabled(defined);
    if (TCustomContainer* view = GetWorkView())
        view->Invalidate();
    if (TGeodesyBookForm* window = BookWindow())
        window->DataChanged();
}

void TAddPointEditor::PointChanged()
{
    if (TGeodesyBookForm* window = BookWindow())
        window->SetModified(true);
    ShowPoint();
}

void TAddPointEditor::ShowPicture(uint8_t Index, bool Alternative)
{
    // Without an Image nothing loads; the loaded bitmap is freed on return, after Assign.
    if (!Image)
        return;
    const std::unique_ptr<TBitmap> picture = LoadAddPointImage(Index, Alternative);
    Image->Picture().Assign(picture.get());
    Image->Invalidate();
}

void TAddPointEditor::InstallPlanHook()
{
    TCustomContainer* view = GetWorkView();
    // Installs at most once, and not at all without a view.
    if (!view || HookInstalled)
        return;
    WorkView = view;
    // The earlier handler is kept both to be chained in DrawOnView and to be put back later.
    SavedBeforePaint = view->OnBeforePaint;
    view->OnBeforePaint = [this](TObject* sender) { DrawOnView(sender); };
    HookInstalled = true;
}

void TAddPointEditor::RestorePlanHook()
{
    if (!HookInstalled)
        return;
    // Cleared first, so a second call, such as the destructor's after an explicit restore, does
    // nothing.
    HookInstalled = false;
    // The view may have gone before the editor: nothing to give back then.
    if (TCustomContainer* view = WorkView.data()) {
        view->OnBeforePaint = SavedBeforePaint;
        view->Invalidate();
    }
    SavedBeforePaint = nullptr;
}

void TAddPointEditor::DrawOnView(TObject* Sender)
{
    // The earlier handler paints first, so the editor's marks land on top of its drawing.
    if (SavedBeforePaint)
        SavedBeforePaint(Sender);
    TCustomContainer* view = WorkView.data();
    if (!view || !Point)
        return;
    // Marks are drawn on the view's paint bitmap, in the fuchsia-on-white style set below.
    TCanvas& canvas = view->PaintBitmap().Canvas();
    SetMarkStyle(canvas);
    DrawMarks(canvas, *view);
}

bool TAddPointEditor::DevicePoint(TCustomContainer& View, const TModelPoint& P, TPoint& D) const
{
    // An undefined coordinate gives false and leaves D untouched.
    if (std::isnan(P.X) || std::isnan(P.Y))
        return false;
    TModelPoint host = P;
    // The adapter turns plan coordinates into the host's before the view's first transformator
    // maps them to device pixels.
    if (Adapter)
        Adapter->PlanToHost(host);
    D = View.GetTransformator(0).ModelPointToDevice(host);
    return true;
}

void TAddPointEditor::SetMarkStyle(TCanvas& Canvas)
{
    Canvas.Pen.Mode = pmCopy;
    Canvas.Pen.Style = psSolid;
    Canvas.Pen.Color = clFuchsia;
    Canvas.Pen.Width = 1;
    Canvas.Brush.Style = bsSolid;
    Canvas.Brush.Color = clWhite;
    Canvas.Font.Color = clFuchsia;
    Canvas.Font.SetSize(10);
}

void TAddPointEditor::DrawConstruction(TCanvas& Canvas, TPoint A, TPoint B)
{
    Canvas.Pen.Width = 3;
    Canvas.MoveTo(A.X, A.Y);
    Canvas.LineTo(B.X, B.Y);
    // The width goes back to 1, the width the other marks are drawn with.
    Canvas.Pen.Width = 1;
}

void TAddPointEditor::DrawResultMarker(TCanvas& Canvas, TPoint P)
{
    Canvas.Pen.Width = 1;
    // A 7×7 circle around P with a diagonal cross through it.
    Canvas.Ellipse(P.X - 3, P.Y - 3, P.X + 4, P.Y + 4);
    Canvas.MoveTo(P.X - 3, P.Y - 3);
    Canvas.LineTo(P.X + 4, P.Y + 4);
    Canvas.MoveTo(P.X + 3, P.Y - 3);
    Canvas.LineTo(P.X - 4, P.Y + 4);
}

void TAddPointEditor::DrawSegmentLabels(TCanvas& Canvas, TPoint A, TPoint B, const std::string& TA,
                                        const std::string& TB)
{
    // Text is drawn with no background, and the caller's brush is put back afterwards.
    const TBrush brush = Canvas.Brush;
    Canvas.Brush.Style = bsClear;
    const int height = Canvas.TextHeight("0");
    const auto [a, b] = SegmentLabelCentres({double(A.X), double(A.Y)}, {double(B.X), double(B.Y)}, height);
    // An empty text is skipped; each other one is centred on its point.
    for (const auto& [centre, text] : {std::pair{a, TA}, std::pair{b, TB}})
        if (!text.empty())
            Canvas.TextOut(int(std::lround(centre.X)) - Canvas.TextWidth(text) / 2,
                           int(std::lround(centre.Y)) - height / 2, text);
    Canvas.Brush = brush;
}

std::vector<TModelPoint> TAddPointEditor::PickOnMap(TSpeedButton* Button, TPickTrack Track, const std::string& Prompt,
                                                    TTrackedPosEvent OwnTracked)
{
    TCustomContainer* view = GetWorkView();
    // With no view to pick on, EAbort stops the caller's pick.
    if (!view)
        throw EAbort();
    const bool shown = isVisible();
    // The form is hidden while picking so it leaves the plan free, and the button is held down
    // meanwhile.
    if (shown)
        hide();
    if (Button)
        Button->SetDown(true);
    // The guard shows the form again and releases the button on every exit, including an exception
    // from PickOnView.
    const TOnExit release([&] {
        if (shown)
            show();
        if (Button)
            Button->SetDown(false);
    });
    return PickOnView(Adapter, *view, Track, Prompt, std::move(OwnTracked));
}

TCustomGeoPoint* TAddPointEditor::FindLinkPointAt(const TModelPoint& P)
{
    TGeodesyBookForm* window = BookWindow();
    // Without a book window no link is found.
    return window ? window->ConfirmLinkToPointNear(P, false, false) : nullptr;
}

void TAddPointEditor::SetPickedRangePoint(TRangeAddPoint& Range, int Index, const TModelPoint& P)
{
    // The link is looked up at the picked spot; the point then takes P and, after that, the link,
    // which is null when nothing was found.
    TCustomGeoPoint* link = FindLinkPointAt(P);
    Range.SetRangePoint(Index, P);
    Range.SetRangeLinkToPoint(Index, link);
}

void TAddPointEditor::SetRangeCoordinate(TRangeAddPoint& Range, int Index, bool IsX, double Value)
{
    TModelPoint p = Range.GetRangePoint(Index);
    (IsX ? p.X : p.Y) = Value;
    // A typed coordinate drops the range point's link; the other coordinate keeps its value.
    Range.SetRangeLinkToPoint(Index, nullptr);
    Range.SetRangePoint(Index, p);
    PointChanged();
}

void TAddPointEditor::SetupSelector(TTreeSelector* Selector, int Tag)
{
    // The Tag is the range-point index; FillPointSelector and SelectorNodeSelected read it back.
    Selector->Tag = Tag;
    Selector->TreeView()->Images = ImageResources()->ImageList.get();
    // A point's name too long for the narrow face shows whole in the hint.
    Selector->SetAutoHint(true);
    // The tree is filled only when it drops down.
    Selector->OnDropDown = [this, Selector](TObject*, bool&) { FillPointSelector(*Selector); };
    Selector->OnNodeSelecting = [this](TObject* s, TTreeNode* node, bool& allow) {
        SelectorNodeSelecting(s, node, allow);
    };
    Selector->OnNodeSelected = [this](TObject* s, TTreeNode* node) { SelectorNodeSelected(s, node); };
}

void TAddPointEditor::FillPointSelector(TTreeSelector& Selector)
{
    TGeodesyBookForm* window = BookWindow();
    TTreeNodes& nodes = Selector.TreeView()->Items();
    // Filled only while the tree is empty or starts with the "-" node; a filled tree is kept.
    if (!window || (nodes.Count() > 0 && nodes.GetFirstNode()->Text() != "-"))
        return;
    FillPointSelectorTree(Selector, *window->GeodesyBook, SelectorOptions(*window));
    auto* range = dynamic_cast<TRangeAddPoint*>(Point);
    // The node of the point this selector's range point links to is shown. Null shows none: no
    // link, or a point not in the tree.
    TCustomGeoPoint* linked = range ? range->GetRangeLinkToPoint(int(Selector.Tag)) : nullptr;
    TTreeNode* found = nullptr;
    for (int i = 0; linked && !found && i < nodes.Count(); ++i)
        if (PointOfNode(nodes.Item(i)) == linked)
            found = nodes.Item(i);
    Selector.ShowNode(found);
}

TPointTreeOptions TAddPointEditor::SelectorOptions(TGeodesyBookForm& Window) const
{
    TPointTreeOptions options;
    options.UpToTraverse = Window.GetActiveFieldTraverse();
    options.UpToAdditionalPoint = Window.GetActiveAdditionalPoint();
    // No limit on the number of surveys offered.
    options.SurveyLimit = INT_MAX;
    options.WithSurveys = true;
    options.WithAdditionalPoints = true;
    return options;
}

void TAddPointEditor::FitSelectorsToNames(const std::vector<TTreeSelector*>& Selectors, const TPanel& Page)
{
    TGeodesyBookForm* window = BookWindow();
    if (!window || Selectors.empty())
        return;
    std::vector<std::string> names = OfferedPointNames(*window->GeodesyBook, SelectorOptions(*window));
    // Names of points already linked are added, as they may not be among those offered.
    if (auto* range = dynamic_cast<TRangeAddPoint*>(Point))
        for (int i = 0; i < range->RangePointCount(); ++i)
            if (TCustomGeoPoint* linked = range->GetRangeLinkToPoint(i))
                names.push_back(linked->GetDisplayName());
    // The selectors share the form's font: the name widest in one is the
    // widest in all.
    TTreeSelector& first = *Selectors.front();
    const auto widest = std::max_element(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        return first.WidthToShow(a) < first.WidthToShow(b);
    });
    // No names at all leaves every selector as it is.
    if (widest == names.end())
        return;
    // The page's panel fills its parent's client area, but is hidden while
    // the editor fills it, so its own width is not laid out yet.
    const int room = Page.Parent() ? Page.Parent()->ClientWidth() : Page.ClientWidth();
    // The part of the form each selector lies in, a box, and its width
    // before any selector grew.
    const auto partOf = [this](TControl* control) {
        // Climbs to the ancestor that is a direct child of the form.
        while (control->Parent() && control->Parent() != this)
            control = control->Parent();
        return control;
    };
    // Box widths are taken before any selector grows, so a later selector can see how much its box
    // has already grown.
    std::vector<std::pair<TControl*, int>> before;
    for (TTreeSelector* selector : Selectors)
        before.emplace_back(partOf(selector), partOf(selector)->Width());
    for (size_t i = 0; i < Selectors.size(); ++i) {
        TTreeSelector& selector = *Selectors[i];
        const auto [part, width] = before[i];
        const int need = selector.WidthToShow(*widest) - selector.Width();
        // Boxes standing in one column grow alike: a box already widened
        // for a selector of another one has the room in itself. Else the
        // box grows, keeping the page's margin on its right.
        if (selector.Parent() == part && part->Width() - width >= need)
            WidenWithinParent(selector, need);
        else
            GrowWidthBy(selector, std::min(need, room - PageMargin - (part->Left() + part->Width())));
    }
}

void TAddPointEditor::SelectorNodeSelecting(TObject*, TTreeNode* Node, bool& Allow)
{
    // Only nodes that stand for a point can be selected.
    Allow = PointOfNode(Node) != nullptr;
}

void TAddPointEditor::SelectorNodeSelected(TObject* Sender, TTreeNode* Node)
{
    auto* range = dynamic_cast<TRangeAddPoint*>(Point);
    TCustomGeoPoint* point = PointOfNode(Node);
    if (!range || !point)
        return;
    // A link that would close a cycle is refused with the model's message;
    // the range point keeps its link.
    try {
        // The selector's Tag names the range point being linked.
        range->SetRangeLinkToPoint(int(static_cast<TComponent*>(Sender)->Tag), point);
    } catch (const Exception&) {
        HandleCurrentException();
        // ShowPoint shows the range point as it still is.
        ShowPoint();
        return;
    }
    PointChanged();
}

void TAddPointEditor::FinishOpening(bool Embedded)
{
    if (!Embedded) {
        // Not embedded: shown modally, returning when closed.
        ShowModal();
        return;
    }
    FinishLoading();
    if (Panel1 && EmbeddedPanel) {
        // Panel1's designed bounds are kept for PlacePicture.
        DrawnPicture = Panel1->BoundsRect();
        // The panel may outlive the editor; the guarded pointer is null then and the handler does
        // nothing.
        EmbeddedPanel->OnResize = [editor = QPointer<TAddPointEditor>(this)](TObject*) {
            if (editor)
                editor->PlacePicture();
        };
        PlacePicture();
    }
}

void TAddPointEditor::PlacePicture()
{
    const int room = EmbeddedPanel->ClientWidth();
    // A panel wide enough for the designed picture plus the margin keeps it where it was designed.
    if (room >= DrawnPicture.Right + PageMargin) {
        Panel1->SetBoundsRect(DrawnPicture);
        return;
    }
    int left = INT_MAX;
    int bottom = 0;
    // Otherwise the picture goes below the lowest visible part, lined up with the leftmost; with
    // no visible parts it keeps its designed left.
    for (int i = 0; i < EmbeddedPanel->ControlCount(); ++i)
        if (TControl* part = EmbeddedPanel->Controls(i); part != Panel1 && part->Visible()) {
            left = std::min(left, part->Left());
            bottom = std::max(bottom, part->Top() + part->Height());
        }
    if (left == INT_MAX)
        left = DrawnPicture.Left;
    // The picture keeps its proportions in a narrower panel.
    const int width = std::clamp(room - left - PageMargin, 1, DrawnPicture.Width());
    Panel1->SetBounds(left, bottom + PageMargin, width, DrawnPicture.Height());
}

void TAddPointEditor::OKBtnClick(TObject*)
{
    // Acts only with an adapter that has no book window, and only on a defined position.
    if (!Adapter || BookWindow())
        return;
    const TModelPoint position = Point->GetPosition();
    if (std::isnan(position.X) || std::isnan(position.Y))
        return;
    Adapter->AddConstructedPoint(position);
    AddConstructionLines();
}

void TAddPointEditor::Button1Click(TObject* Sender)
{
    OKBtnClick(Sender);
    // Button1 adds the point as OK does, then closes the modal form with mrOk.
    SetModalResult(mrOk);
}

void TAddPointEditor::Embed(TPanel* Panel, const std::vector<TControl*>& Parts)
{
    EmbeddedPanel = Panel;
    // The parts show their hints in the page as the editor's form does.
    Panel->SetShowHint(ShowHint());
    for (TControl* part : Parts)
        part->SetParent(Panel);
    if (Panel1)
        Panel1->SetColor(clWhite);
}

void TAddPointEditor::EnablePickButtons(const std::vector<TSpeedButton*>& Buttons)
{
    // Pick buttons are enabled only when there is a view, since PickOnMap throws EAbort without
    // one.
    const bool view = GetWorkView() != nullptr;
    for (TSpeedButton* button : Buttons)
        button->SetEnabled(view);
}
