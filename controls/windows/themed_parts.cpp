/*
 * Draws themed parts onto a TCanvas by handing QStyle drawing calls the QPainter behind the
 * canvas's device context. Each drawing function builds a style option with OptionFor, then adds
 * the state it needs. OptionFor takes palette, font and direction from the control when there is
 * one, sets the rectangle and clears focus, hover and pressed state. WithPainter runs the drawing
 * between painter save and restore and then tells the context that its painter was used and which
 * rectangle was drawn. Without a control, the application's style and palette are used.
 */
#include "controls/windows/themed_parts.h"

#include "platform/forms/controls.h"
#include "platform/drawing/canvas.h"
#include "platform/drawing/system_colors.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionFrame>

#include <functional>

namespace {

// TRect holds edges and QRect holds a size: {10, 20, 30, 50} becomes QRect(10, 20, 20, 30).
QRect ToQRect(const TRect& R) { return QRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top); }

// A null control falls back to the application-wide style.
QStyle* StyleOf(const TControl* Control) { return Control ? Control->style() : QApplication::style(); }

// Runs Draw with the painter of Canvas's context, set up for plain copying,
// and marks R as drawn.
void WithPainter(TCanvas& Canvas, const TRect& R, const std::function<void(QPainter&)>& Draw)
{
    TDeviceContext* dc = FindDeviceContext(Canvas.GetHandle());
    // With no device context for the canvas handle, or when BeginGdi fails, nothing is drawn and
    // nothing is reported.
    if (!dc || !dc->BeginGdi(R2_COPYPEN))
        return;
    QPainter& painter = dc->Painter();
    // Save and restore keep the pen, brush and clip the style sets from leaking into later canvas
    // drawing.
    painter.save();
    Draw(painter);
    painter.restore();
    // The style drew straight on the painter, so the context drops the painter setup it had made
    // before the next canvas call.
    dc->ForgetPainterSetup();
    dc->MarkTouched(QRectF(ToQRect(R)));
}

template <class TOption>
TOption OptionFor(const TControl* Control, const TRect& R, bool Enabled)
{
    TOption option;
    // initFrom copies the widget's state, palette, font metrics and direction; with no control the
    // option keeps its defaults.
    if (Control)
        option.initFrom(Control);
    option.rect = ToQRect(R);
    // initFrom can set focus and hover from the widget's live state. They are cleared so that only
    // the caller's Hot and Pressed decide them.
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver | QStyle::State_Sunken);
    if (Enabled)
        option.state |= QStyle::State_Enabled;
    else
        option.state &= ~QStyle::State_Enabled;
    return option;
}

}  // namespace

TColor ThemedTextColor(TThemedText Element)
{
    const QPalette palette = QApplication::palette();
    // Only the disabled group-box caption takes the Disabled colour group; both elements use the
    // WindowText role.
    const QPalette::ColorGroup group =
        Element == TThemedText::GroupBoxCaptionDisabled ? QPalette::Disabled : QPalette::Active;
    return FromQColor(palette.color(group, QPalette::WindowText));
}

void DrawParentBackground(const TControl* Control, TCanvas& Canvas, const TRect& R)
{
    const TControl* parent = Control ? Control->Parent() : nullptr;
    Canvas.Brush.Style = bsSolid;
    // With no control, or a control with no parent, the button-face colour is used; the fill is
    // solid.
    Canvas.Brush.Color = parent ? parent->Color() : clBtnFace;
    Canvas.FillRect(R);
}

void DrawThemedGroupBox(const TControl* Control, TCanvas& Canvas, const TRect& R, bool Enabled)
{
    WithPainter(Canvas, R, [&](QPainter& painter) {
        auto option = OptionFor<QStyleOptionFrame>(Control, R, Enabled);
        // A single one-pixel line with no middle line.
        option.lineWidth = 1;
        option.midLineWidth = 0;
        StyleOf(Control)->drawPrimitive(QStyle::PE_FrameGroupBox, &option, &painter, Control);
    });
}

void DrawThemedStatusBackground(const TControl* Control, TCanvas& Canvas, const TRect& R)
{
    WithPainter(Canvas, R, [&](QPainter& painter) {
        // The control's own palette when one is given, else the application's.
        const QPalette palette = Control ? Control->palette() : QApplication::palette();
        painter.fillRect(ToQRect(R), palette.window());
    });
}

void DrawThemedStatusPane(const TControl* Control, TCanvas& Canvas, const TRect& R)
{
    WithPainter(Canvas, R, [&](QPainter& painter) {
        auto option = OptionFor<QStyleOption>(Control, R, true);
        StyleOf(Control)->drawPrimitive(QStyle::PE_FrameStatusBarItem, &option, &painter, Control);
    });
}

void DrawThemedSizeGrip(const TControl* Control, TCanvas& Canvas, const TRect& R)
{
    WithPainter(Canvas, R, [&](QPainter& painter) {
        QStyleOptionSizeGrip option = OptionFor<QStyleOptionSizeGrip>(Control, R, true);
        // The grip is drawn for the bottom-right corner.
        option.corner = Qt::BottomRightCorner;
        StyleOf(Control)->drawControl(QStyle::CE_SizeGrip, &option, &painter, Control);
    });
}

void DrawThemedGlyph(const TControl* Control, TCanvas& Canvas, const TRect& R, TThemedGlyph Kind, int State,
                     bool Enabled, bool Hot, bool Pressed)
{
    WithPainter(Canvas, R, [&](QPainter& painter) {
        auto option = OptionFor<QStyleOptionButton>(Control, R, Enabled);
        // State 1 gives On and 2 gives NoChange (mixed); any other value, 0 included, gives Off.
        option.state |= State == 1 ? QStyle::State_On : State == 2 ? QStyle::State_NoChange : QStyle::State_Off;
        // Hot and pressed looks apply only while enabled.
        if (Enabled && Hot)
            option.state |= QStyle::State_MouseOver;
        if (Enabled && Pressed)
            option.state |= QStyle::State_Sunken;
        const auto element =
            Kind == TThemedGlyph::CheckBox ? QStyle::PE_IndicatorCheckBox : QStyle::PE_IndicatorRadioButton;
        StyleOf(Control)->drawPrimitive(element, &option, &painter, Control);
    });
}

void DrawThemedTreeGlyph(const TControl* Control, TCanvas& Canvas, const TRect& R, bool Expanded)
{
    WithPainter(Canvas, R, [&](QPainter& painter) {
        auto option = OptionFor<QStyleOption>(Control, R, true);
        // State_Children makes the style draw an expander, and State_Open draws it expanded. No
        // sibling flags are set, so only the glyph is drawn, without branch lines.
        option.state |= QStyle::State_Children;
        if (Expanded)
            option.state |= QStyle::State_Open;
        StyleOf(Control)->drawPrimitive(QStyle::PE_IndicatorBranch, &option, &painter, Control);
    });
}

void DrawThemedEditFrame(const TControl* Control, TCanvas& Canvas, const TRect& R, bool Enabled)
{
    WithPainter(Canvas, R, [&](QPainter& painter) {
        auto option = OptionFor<QStyleOptionFrame>(Control, R, Enabled);
        option.lineWidth = 1;
        option.midLineWidth = 0;
        // An edit frame is always drawn sunken.
        option.state |= QStyle::State_Sunken;
        StyleOf(Control)->drawPrimitive(QStyle::PE_FrameLineEdit, &option, &painter, Control);
    });
}

void DrawThemedPushButton(const TControl* Control, TCanvas& Canvas, const TRect& R, bool Enabled, bool Hot,
                          bool Pressed)
{
    WithPainter(Canvas, R, [&](QPainter& painter) {
        auto option = OptionFor<QStyleOptionButton>(Control, R, Enabled);
        // Not pressed means raised. Only the bevel is drawn, with no label or focus rectangle.
        option.state |= Pressed ? QStyle::State_Sunken : QStyle::State_Raised;
        if (Hot && Enabled)
            option.state |= QStyle::State_MouseOver;
        StyleOf(Control)->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, Control);
    });
}

void DrawThemedComboButton(const TControl* Control, TCanvas& Canvas, const TRect& R, bool Enabled, bool Hot,
                           bool Pressed)
{
    WithPainter(Canvas, R, [&](QPainter& painter) {
        auto option = OptionFor<QStyleOptionComboBox>(Control, R, Enabled);
        // Only the arrow part of the combo box is drawn. When both are set, pressed takes
        // precedence over hot.
        option.subControls = QStyle::SC_ComboBoxArrow;
        if (Enabled && Pressed)
            option.state |= QStyle::State_Sunken;
        else if (Enabled && Hot)
            option.state |= QStyle::State_MouseOver;
        // The arrow is marked active whenever Pressed is set, even on a disabled button.
        option.activeSubControls = Pressed ? QStyle::SC_ComboBoxArrow : QStyle::SC_None;
        StyleOf(Control)->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, Control);
    });
}

void WashRect(TCanvas& Canvas, const TRect& R, TColor Color, int Alpha)
{
    WithPainter(Canvas, R, [&](QPainter& painter) {
        // ColorToRGB turns system colours into plain RGB before conversion; the alpha then goes on
        // the QColor.
        QColor wash = ToQColor(ColorToRGB(Color));
        wash.setAlpha(Alpha);
        painter.fillRect(ToQRect(R), wash);
    });
}
