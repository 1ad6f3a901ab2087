// The book on the plan and on a host view: the labels of its points, the
// drawing after a view's content, and the redraw scheduled after every
// edit.

#include "editor/window/geodesy_book_form.h"

#include "containers/container.h"
#include "controls/images/kelvo_image_indices.h"
#include "controls/grids/rich_grid.h"
#include "editor/plan_profile/book_drawing.h"
#include "editor/window/book_window_settings.h"
#include "editor/plan_profile/geo_point_tree.h"
#include "editor/window/geodesy_adapter.h"
#include "editor/window/menu_building.h"
#include "editor/plan_profile/point_label.h"
#include "foundation/numbers/number_format.h"
#include "foundation/storage/storage.h"
#include "platform/forms/actions.h"
#include "platform/drawing/canvas.h"
#include "platform/system/shortcuts.h"
#include "platform/system/timers.h"
#include "platform/widgets/tool_bar.h"
#include "platform/widgets/tool_button.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"

// Builds one checkable action and tool button per switch. Each switch starts checked, gets Ctrl
// with the digits 1 to 7 in table order, and runs ToolButton23Click.
void TGeodesyBookForm::CreateDrawSwitches()
{
    // The reference members let the loop store each new action and button in the form's own
    // fields.
    struct TSwitch {
        TAction*& Action;
        TToolButton*& Button;
        const char* Name;
        const char* ButtonName;
        const char* Caption;
        int Image;
    };
    const TSwitch switches[] = {
        {DrawFieldTraverseAction, ToolButton19, "DrawFieldTraverseAction", "ToolButton19", "Рисовать ходы",
         kiDrawTraverses},
        {DrawAllFieldTraversiesAction, ToolButton48, "DrawAllFieldTraversiesAction", "ToolButton48",
         "Рисовать все ходы", kiDrawAllTraverses},
        {DrawSurveyPointsAction, ToolButton20, "DrawSurveyPointsAction", "ToolButton20", "Рисовать съемочные точки",
         kiDrawSurveyPoints},
        {DrawAllSurveyPointsAction, ToolButton21, "DrawAllSurveyPointsAction", "ToolButton21",
         "Рисовать все съемочные точки", kiDrawAllSurveyPoints},
        {DrawLabelsAction, ToolButton63, "DrawLabelsAction", "ToolButton63", "Подписывать имена точек",
         kiDrawPointNames},
        {DrawLinesAction, ToolButton25, "DrawLinesAction", "ToolButton25", "Рисовать проложения", kiDrawLengths},
        {AutoDrawAction, ToolButton26, "AutoDrawAction", "ToolButton26", "Автоматически обновлять", kiAutoRedraw},
    };
    // A separator goes before the switch buttons on ToolBar1.
    AddToolButton(this, ToolBar1, "ToolButtonDrawSeparator", nullptr);
    char digit = '1';
    for (const TSwitch& s : switches) {
        s.Action = AddAction(s.Name, s.Caption, [this](TObject* sender) { ToolButton23Click(sender); });
        s.Action->AutoCheck = true;
        s.Action->ImageIndex = s.Image;
        s.Action->SetChecked(true);
        // The digit character doubles as the key code of its digit key, and the post-increment
        // moves to the next digit for the next switch.
        s.Action->SetShortCut(ShortCut(uint16_t(digit++), ssCtrl));
        s.Button = AddToolButton(this, ToolBar1, s.ButtonName, s.Action);
        s.Button->SetStyle(tbsCheck);
        // The switches keep their states with the window's settings.
        Storage->StoredProps.push_back({std::string(s.Name) + ".Checked", s.Action});
    }
}

// The label follows LabelParams, and its numbers use DefaultNumberPrecision.
std::string TGeodesyBookForm::GetPointLabel(TCustomGeoPoint* Point)
{
    return FormatPointLabel(*Point, LabelParams, DefaultNumberPrecision);
}

TDrawSwitches TGeodesyBookForm::GetDrawSwitches() const
{
    // Only the six drawing switches are read here; the auto-redraw switch acts through DataChanged
    // instead.
    return {.Traverses = DrawFieldTraverseAction->Checked(),
            .AllTraverses = DrawAllFieldTraversiesAction->Checked(),
            .SurveyPoints = DrawSurveyPointsAction->Checked(),
            .AllSurveyPoints = DrawAllSurveyPointsAction->Checked(),
            .Labels = DrawLabelsAction->Checked(),
            .Lines = DrawLinesAction->Checked()};
}

// Draws the current traverse on the plan itself when Sender is null, or on the host view when
// Sender is set. With a Sender but no host, nothing is drawn, and nothing is drawn without an
// adapter or an active traverse either.
void TGeodesyBookForm::DrawOnContainer(TCustomContainer* Sender)
{
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    if (!Adapter || !traverse)
        return;
    TCustomContainer* host = Sender ? GetHostContainer() : nullptr;
    if (Sender && !host)
        return;
    // target is the view whose content bitmap and scale are used.
    TCustomContainer& target = host ? *host : static_cast<TCustomContainer&>(*SelfContainer);

    TBookDrawing drawing;
    drawing.Book = GeodesyBook.get();
    drawing.Switches = GetDrawSwitches();
    drawing.CurrentTraverse = traverse;
    drawing.CurrentSurvey = GetActiveSurvey();
    drawing.ActiveStation = GetActiveStation();
    drawing.SurveyPointRow = SurveyPointRichGrid->Row();
    drawing.SelectedAdditionalPoint = GetActiveAdditionalPoint();
    drawing.Colors = {SurveyPointColor, SurveyLinesColor, TraverseColor, CorrectTraverseColor};
    drawing.Label = [this](TCustomGeoPoint& P) { return GetPointLabel(&P); };
    if (host) {
        // On a host, a plan point is first brought into host coordinates and then into screen
        // pixels by the adapter. The callback always reports success, so only points with NaN
        // coordinates are dropped, by the painter.
        drawing.ToDevice = [this, host](const TModelPoint& P, TPoint& D) {
            TModelPoint q;
            PlanPointToHost(*SelfContainer, *host, P, q);
            Adapter->ModelToScreen(q, D);
            return true;
        };
    } else {
        TContainerTransformator& transformator = SelfContainer->GetTransformator(0);
        // The transformator is captured by reference, and the callback runs only inside DrawBook
        // below, within this call.
        drawing.ToDevice = [&transformator](const TModelPoint& P, TPoint& D) {
            D = transformator.ModelPointToDevice(P);
            return true;
        };
    }
    // Converts 40 device pixels into the target's flat length, so the aiming stub keeps one screen
    // size at any zoom.
    drawing.StubLength = target.DeviceToFlatLength(40);
    DrawBook(target.GetContentBitmap().Canvas(), drawing);
}

void TGeodesyBookForm::DataChanged()
{
    // Restarted, so the redraw comes 500 ms after the last of a series of
    // edits.
    Timer->SetEnabled(false);
    // The timer is armed again only while the auto-redraw button is down.
    if (ToolButton26->Down())
        Timer->SetEnabled(true);
    UpdateMisclosureStatus();
    PointTree->Clear();
}

void TGeodesyBookForm::DrawSnapMarker(TCanvas& Canvas)
{
    // An X of INT_MAX means there is no marker to draw.
    if (SnapMarker.X == INT_MAX)
        return;
    Canvas.Pen.Style = psSolid;
    Canvas.Pen.Width = 1;
    Canvas.Pen.Color = clBlack;
    // With the not-xor mode, drawing the same circle a second time puts the pixels back as they
    // were.
    Canvas.Pen.Mode = pmNotXor;
    Canvas.Brush.Style = bsClear;
    // A 13-pixel circle centred on the marker.
    Canvas.Ellipse(SnapMarker.X - 6, SnapMarker.Y - 6, SnapMarker.X + 7, SnapMarker.Y + 7);
}
