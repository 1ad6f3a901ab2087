/*
 * Group boxes that paint their own frame and formatted caption: a plain one, one headed by a check
 * box, and one holding a grid of radio buttons. TGroupPanel::Paint asks the virtual CaptionRect
 * and DrawsCaption where the caption lies and who draws it; TCheckPanel answers with its header
 * box's bounds and leaves the drawing to that box. TRadioPanel owns its TGroupButtons through
 * ButtonList, which each button joins when constructed and leaves when destroyed; their clicks and
 * unhandled keys come back to the panel. While PanelReading is set, ItemIndex and Items are only
 * stored; ReadState then builds the buttons.
 */
#include "controls/text/group_panels.h"

#include "controls/windows/themed_parts.h"
#include "platform/forms/control_canvas.h"
#include "platform/drawing/regions.h"
#include "platform/drawing/themes.h"
#include "platform/forms/published_properties.h"
#include "platform/system/virtual_keys.h"

#include <algorithm>

// ------------------------------------------------------------- TGroupPanel

TGroupPanel::TGroupPanel(TComponent* owner) : TCustomGroupBox(owner) {}

void TGroupPanel::SetStyle(TTextLabelStyle value)
{
    // Setting the same style returns early, without a repaint.
    if (value == PanelStyle)
        return;
    PanelStyle = value;
    Invalidate();
}

void TGroupPanel::SetTopIndexOffset(int value)
{
    PanelTopIndexOffset = value;
    Invalidate();
}

void TGroupPanel::SetBottomIndexOffset(int value)
{
    PanelBottomIndexOffset = value;
    Invalidate();
}

void TGroupPanel::SetEnabled(bool value)
{
    TCustomGroupBox::SetEnabled(value);
    Invalidate();
}

TRect TGroupPanel::CaptionRect()
{
    TCanvas& canvas = *Canvas();
    canvas.Font = Font();
    // An empty caption has no width but keeps one line's height, so FrameRect still puts the frame
    // through the middle of a line.
    if (Caption().empty())
        return Rect(0, 0, 0, canvas.TextHeight("Gg"));
    TSize size{0, 0};
    // Size starts at 0 by 0, so a measurement that fails yields an empty rectangle.
    MeasureStyledText(Caption(), PanelStyle, &canvas, PanelTopIndexOffset, PanelBottomIndexOffset, false,
                      taLeftJustify, Rect(0, 0, Width(), Height()), size);
    // The caption starts 8 pixels in, takes one pixel more than measured and stops 8 pixels before
    // the right edge: a 50-pixel caption in a 200-wide panel gives right 59, and in a 40-wide
    // panel min(59, 32) gives 32.
    return Rect(8, 0, std::min(size.cx + 1 + 8, Width() - 8), size.cy);
}

TRect TGroupPanel::FrameRect()
{
    const TRect caption = CaptionRect();
    // With FrameTop 0 and a caption from 0 to 16, the frame's top is 8.
    return Rect(0, FrameTop > 0 ? FrameTop : (caption.Top + caption.Bottom) / 2, Width(), Height());
}

void TGroupPanel::Paint()
{
    TCanvas& canvas = *Canvas();
    canvas.Font = Font();
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = Color();
    canvas.FillRect(Rect(0, 0, Width(), Height()));
    const TRect caption = CaptionRect();
    TRect frame = FrameRect();
    const HDC dc = canvas.GetHandle();
    // Cutting the caption rectangle out of the clip keeps the frame line from running through the
    // caption.
    ExcludeClipRect(dc, caption.Left, caption.Top, caption.Right, caption.Bottom);
    if (ThemesEnabled()) {
        DrawThemedGroupBox(this, canvas, frame, Enabled());
    } else {
        // The unthemed frame is etched: first a highlight rectangle one pixel in from the left,
        // then a shadow rectangle one pixel up and left drawn over it.
        frame.Left += 1;
        canvas.Brush.Color = clBtnHighlight;
        canvas.FrameRect(frame);
        frame = Rect(frame.Left - 1, frame.Top - 1, frame.Right - 1, frame.Bottom - 1);
        canvas.Brush.Color = clBtnShadow;
        canvas.FrameRect(frame);
    }
    // The clip is lifted before the caption is drawn, because the caption lies inside the excluded
    // rectangle.
    SelectClipRgn(canvas.GetHandle(), nullptr);
    canvas.Brush.Color = clBtnFace;
    // Panels whose caption a child control draws, and panels with no caption, stop after the
    // frame.
    if (!DrawsCaption() || Caption().empty())
        return;
    const TThemedText look = Enabled() ? TThemedText::GroupBoxCaption : TThemedText::GroupBoxCaptionDisabled;
    // The caption is drawn transparent over the fill above. The theme element is passed only with
    // themes on, and Enabled picks the disabled look when needed.
    DrawStyledText(Caption(), PanelStyle, &canvas, true, ThemesEnabled() ? &look : nullptr, PanelTopIndexOffset,
                   PanelBottomIndexOffset, false, Enabled(), taLeftJustify, caption);
}

// ------------------------------------------------------------- TCheckPanel

TCheckPanel::TCheckPanel(TComponent* owner) : TGroupPanel(owner), HeaderBox(new TAutoCheckBox(this))
{
    HeaderBox->SetParent(this);
    // The header box sits 8 pixels in, where TGroupPanel::CaptionRect puts a caption.
    HeaderBox->SetLeft(8);
    HeaderBox->SetHeaderMode(true);
    HeaderBox->Show();
    HeaderBox->SetCaption("CheckPanel");
    // The box's clicks are passed on as the panel's OnClick, with the panel as sender.
    HeaderBox->OnClick = [this](TObject*) {
        if (OnClick)
            OnClick(this);
    };
    UpdateLayout();
}

void TCheckPanel::SetChecked(bool value)
{
    TInternalCheckBox& box = HeaderBox->CheckBox();
    // Clicks are suppressed only while the panel loads, and the box's earlier ClicksDisabled is
    // put back, so a stored Checked value fires no OnClick.
    const bool disabled = box.ClicksDisabled;
    if (ComponentState() & csLoading)
        box.ClicksDisabled = true;
    HeaderBox->SetChecked(value);
    box.ClicksDisabled = disabled;
}

void TCheckPanel::SetStyle(TTextLabelStyle value)
{
    HeaderBox->SetStyle(value);
    TGroupPanel::SetStyle(value);
}

void TCheckPanel::SetDeltaWidth(int value)
{
    PanelDeltaWidth = value;
    UpdateLayout();
}

void TCheckPanel::SetEnabled(bool value)
{
    HeaderBox->SetEnabled(value);
    TGroupPanel::SetEnabled(value);
}

bool TCheckPanel::GetEnabled() const { return HeaderBox->Enabled(); }

void TCheckPanel::UpdateLayout()
{
    HeaderBox->SetTabOrder(0);
    Canvas()->Font = Font();
    // Half the header's height becomes FrameTop, so the frame runs through the middle of the check
    // box. A header under 2 pixels high gives 0, and FrameRect falls back to the middle of
    // CaptionRect, which is the header's bounds.
    FrameTop = HeaderBox->Height() / 2;
    Invalidate();
}

// The header's bounds serve as the caption area, so Paint keeps the frame out from under the check
// box.
TRect TCheckPanel::CaptionRect() { return HeaderBox->BoundsRect(); }

TRect TCheckPanel::ClientRect() const
{
    TRect r = TGroupPanel::ClientRect();
    // Child controls are laid out below the header box.
    r.Top = HeaderBox->BoundsRect().Bottom;
    return r;
}

void TCheckPanel::Paint()
{
    // A theme switch can change the header's height. The new layout is queued as CM_UPDATELAYOUT,
    // so it is not redone inside the paint.
    if (ThemesEnabled() != ThemesWereEnabled) {
        ThemesWereEnabled = ThemesEnabled();
        PostMessage(this, CM_UPDATELAYOUT, 0, 0);
    }
    TGroupPanel::Paint();
}

void TCheckPanel::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CM_UPDATELAYOUT: UpdateLayout(); break;
    case CM_FONTCHANGED:
        // The header takes the panel's font before UpdateLayout reads its new height.
        HeaderBox->SetFont(Font());
        UpdateLayout();
        break;
    default: break;
    }
    TGroupPanel::WndProc(message);
}

std::string TCheckPanel::GetText() const { return HeaderBox->Caption(); }

void TCheckPanel::TextChanged(const std::string& value)
{
    HeaderBox->SetCaption(value);
    UpdateLayout();
}

// ------------------------------------------------------------ TGroupButton

TGroupButton::TGroupButton(TRadioPanel* panel) : TAutoRadioButton(panel), Panel(panel)
{
    SetAutoSize(false);
    // Joining the list first makes the button's position there its item index. The button stays
    // hidden until ArrangeButtons places it.
    Panel->ButtonList.push_back(this);
    Hide();
    SetEnabled(Panel->Enabled());
    SetParentShowHint(false);
    OnClick = [panel](TObject* sender) { panel->ButtonClick(sender); };
    SetStyle(Panel->Style());
    SetParent(Panel);
}

TGroupButton::~TGroupButton()
{
    // OnClick is cleared first, so teardown cannot reach ButtonClick. Erasing itself from the list
    // is what lets SetButtonCount's delete loop shrink.
    OnClick = nullptr;
    std::erase(Panel->ButtonList, this);
}

bool TGroupButton::CanClick() const { return Panel->CanModify(); }

void TGroupButton::KeyDown(uint16_t& key, TShiftState shift)
{
    // Keys the button leaves unhandled go on to the panel, where up and down move the choice.
    TAutoRadioButton::KeyDown(key, shift);
    if (key != 0)
        Panel->KeyDown(key, shift);
}

void TGroupButton::KeyPress(char32_t& key)
{
    TAutoRadioButton::KeyPress(key);
    if (key != 0)
        Panel->KeyPress(key);
    // Backspace is always swallowed, and space is swallowed when the panel forbids changes.
    if (key == U'\b' || (key == U' ' && !Panel->CanModify()))
        key = 0;
}

// ------------------------------------------------------------- TRadioPanel

TRadioPanel::TRadioPanel(TComponent* owner) : TGroupPanel(owner)
{
    SetParentColor(true);
}

TRadioPanel::~TRadioPanel() { SetButtonCount(0); }

void TRadioPanel::SetItems(const std::vector<std::string>& value)
{
    PanelItems = value;
    ItemsChange();
}

void TRadioPanel::SetItemIndex(int value)
{
    // While reading, the value is stored unclamped, since the buttons are built only afterwards.
    if (PanelReading) {
        PanelItemIndex = value;
        return;
    }
    // The value is clamped to the buttons: 5 with 3 buttons becomes 2, and -7 becomes -1.
    value = std::clamp(value, -1, ButtonCount() - 1);
    if (value == PanelItemIndex)
        return;
    if (PanelItemIndex >= 0)
        Buttons(PanelItemIndex)->SetChecked(false);
    // PanelItemIndex is set before the new button is checked, so the click this fires finds the
    // same index in ButtonClick and then raises OnClick.
    PanelItemIndex = value;
    if (value >= 0)
        Buttons(value)->SetChecked(true);
}

void TRadioPanel::SetColumns(int value)
{
    value = std::clamp(value, 1, 16);
    if (value == PanelColumns)
        return;
    PanelColumns = value;
    ArrangeButtons();
    Invalidate();
}

void TRadioPanel::ArrangeButtons()
{
    if (ButtonList.empty() || PanelReading)
        return;
    TCanvas& canvas = *Canvas();
    canvas.Font = Font();
    const int textHeight = canvas.TextHeight("Gg");
    const int count = ButtonCount();
    // Rows are count divided by columns, rounded up, and items fill each column top to bottom, so
    // fewer columns may be used than Columns: 4 items in 3 columns give 2 rows and only 2 columns.
    const int rows = (count + PanelColumns - 1) / PanelColumns;
    const int buttonWidth = (Width() - 10) / PanelColumns;
    const int avail = Height() - textHeight - 5;
    const int buttonHeight = avail / rows;
    // The height left over after dividing is split, half of it above the buttons, below one
    // caption line. Width 310, height 120, text height 15, 7 items in 3 columns: 3 rows 100 wide
    // and 33 high, topMargin 16, and item 4 lands at left 108, top 49.
    const int topMargin = (avail % rows) / 2 + textHeight + 1;
    for (int i = 0; i < count; ++i) {
        TGroupButton* button = ButtonList[size_t(i)];
        button->SetBounds((i / rows) * buttonWidth + 8, (i % rows) * buttonHeight + topMargin, buttonWidth,
                          buttonHeight);
        button->Show();
    }
}

void TRadioPanel::UpdateButtons()
{
    SetButtonCount(int(PanelItems.size()));
    for (size_t i = 0; i < PanelItems.size(); ++i)
        ButtonList[i]->SetCaption(PanelItems[i]);
    if (PanelItemIndex >= 0) {
        // Updating makes ButtonClick ignore the click that checking fires, so a rebuild raises no
        // OnClick. The guard clears the flag even if SetChecked throws.
        Updating = true;
        struct TDone {
            bool& Flag;
            ~TDone() { Flag = false; }
        } done{Updating};
        Buttons(PanelItemIndex)->SetChecked(true);
    }
    ArrangeButtons();
    Invalidate();
}

void TRadioPanel::SetButtonCount(int count)
{
    // A new TGroupButton adds itself to ButtonList, and deleting the last one removes it, so both
    // loops end.
    while (ButtonCount() < count)
        new TGroupButton(this);
    while (ButtonCount() > count)
        delete ButtonList.back();
}

void TRadioPanel::ButtonClick(TObject* sender)
{
    if (Updating)
        return;
    const auto it = std::find(ButtonList.begin(), ButtonList.end(), sender);
    // A sender not in the list gives -1.
    PanelItemIndex = it == ButtonList.end() ? -1 : int(it - ButtonList.begin());
    Click();
}

void TRadioPanel::ItemsChange()
{
    if (PanelReading)
        return;
    // An index past the items drops to the last one: 4 with 3 items becomes 2, and with no items
    // it becomes -1.
    if (PanelItemIndex >= int(PanelItems.size()))
        PanelItemIndex = int(PanelItems.size()) - 1;
    UpdateButtons();
}

void TRadioPanel::ReadState(const std::function<void()>& readProperties)
{
    // The guard clears PanelReading even if reading throws, in which case the buttons are not
    // rebuilt.
    PanelReading = true;
    {
        struct TDone {
            bool& Flag;
            ~TDone() { Flag = false; }
        } done{PanelReading};
        readProperties();
    }
    UpdateButtons();
}

void TRadioPanel::SetStyle(TTextLabelStyle value)
{
    TGroupPanel::SetStyle(value);
    for (TGroupButton* button : ButtonList)
        button->SetStyle(value);
}

void TRadioPanel::SetEnabled(bool value)
{
    TGroupPanel::SetEnabled(value);
    for (TGroupButton* button : ButtonList)
        button->SetEnabled(value);
}

void TRadioPanel::KeyDown(uint16_t& key, TShiftState shift)
{
    if (key != VK_UP && key != VK_DOWN) {
        TGroupPanel::KeyDown(key, shift);
        return;
    }
    const int count = int(PanelItems.size());
    if (count > 0) {
        // The choice wraps around. With 3 items, up from 0 gives 2 and down from 2 gives 0. From
        // -1, down gives 0 and up gives 1.
        SetItemIndex(key == VK_UP ? (count + PanelItemIndex - 1) % count : (PanelItemIndex + 1) % count);
        if (PanelItemIndex >= 0 && Buttons(PanelItemIndex)->InternalButton()->CanFocus())
            Buttons(PanelItemIndex)->InternalButton()->SetFocus();
    }
    // Up and down are consumed even when there are no items.
    key = 0;
}

void TRadioPanel::Resize()
{
    TGroupPanel::Resize();
    ArrangeButtons();
}

void TRadioPanel::Loaded()
{
    TGroupPanel::Loaded();
    ArrangeButtons();
}

void TRadioPanel::WndProc(TMessage& message)
{
    if (message.Msg == CM_FONTCHANGED)
        ArrangeButtons();
    TGroupPanel::WndProc(message);
}

const TPropertyTable& TRadioPanel::PublishedProperties() const
{
    // The table is built once and adds ItemIndex to the base panel's table.
    static const TPropertyTable table(
        {IntegerProperty<TRadioPanel>("ItemIndex", &TRadioPanel::ItemIndex, &TRadioPanel::SetItemIndex)},
        &TGroupPanel::PublishedProperties());
    return table;
}
