/*
 * Builds the calendar popup for the date edits and ties it to the owning edit. Free helpers turn a
 * value into the grid's first Monday, a client point into a date, and a month or year into a menu
 * placement and caption. TDateSelector paints six weeks from that first date, tracks the day under
 * the held mouse and writes it into the edit on release before posting the close message.
 * TDatePanel lays out the selector, three labels and four arrows, sized by whether themes are on,
 * and passes keys, menu choices and arrow clicks to the edit, whose Change calls UpdateLabels
 * back.
 */
#include "controls/edits/date_panel.h"

#include "platform/forms/control_canvas.h"
#include "platform/drawing/classic_look.h"
#include "platform/drawing/image_list.h"
#include "platform/drawing/themes.h"
#include "platform/forms/menus.h"
#include "platform/forms/messages.h"
#include "platform/system/virtual_keys.h"
#include "platform/system/standard_cursors.h"
#include "platform/system/system_info.h"

#include <QCursor>

#include <cmath>

// DayOfWeek counts Sunday as 1, so (d + 5) % 7 is the number of days since Monday: a 1st on
// Wednesday (4) goes back 2, a 1st on Monday stays in the first cell, and a 1st on Sunday goes
// back 6.
TDateTime CalendarFirstDate(TDateTime value)
{
    const TDateTimeParts parts = DecodeDateTime(value);
    const TDateTime first = EncodeDate(parts.Year, parts.Month, 1);
    return first - (DayOfWeek(first) + 5) % 7;
}

TDateTime CalendarDateAt(TDateTime first, int x, int y)
{
    // Inverse of the cell layout in Draw, with columns 27 wide from x 4 and rows 15 high from y
    // 16. Example: (60, 50) gives 56 / 27 = 2 and 34 / 15 = 2, so first + 16. Division truncates
    // toward zero, so the few pixels left of or above the grid also fall into column or row 0.
    return first + (x - 4) / 27 + 7 * ((y - 16) / 15);
}

int MonthMenuOffset(int month)
{
    // Adds 22 for each month entry and 5 for each separator listed before Month, from a base of
    // 12; for March that is 12 + 22 + 22 + 5 = 61.
    int offset = 12;
    for (int entry : MonthMenuEntries) {
        if (entry == month)
            break;
        offset += entry == 0 ? 5 : 22;
    }
    return offset;
}

std::string YearMenuCaption(int year)
{
    // to_string adds no leading zeros, so year 7 reads "0&7".
    return std::to_string(year / 10) + "&" + std::to_string(year % 10);
}

// -------------------------------------------------------------- calendar

TDateSelector::TDateSelector(TComponent* owner) : TPopupSelector(owner) {}

TCustomDateTimeEdit* TDateSelector::Edit() const
{
    // The static cast relies on the owner being a TDatePanel, which the panel's constructor
    // arranges.
    return static_cast<TDatePanel*>(Owner())->Edit();
}

void TDateSelector::Draw(TCanvas& canvas)
{
    const int w = ClientWidth(), h = ClientHeight();
    canvas.Brush.Color = clWindow;
    canvas.FillRect({0, 0, w, h});
    canvas.Font = Font();
    canvas.Brush.Style = bsClear;
    canvas.Font.Color = clActiveCaption;
    for (int i = 0; i < 7; ++i) {
        // Monday first: weekday 2 .. 7, then Sunday (1).
        const std::string name = ShortDayName((i + 1) % 7 + 1);
        canvas.TextOut(27 * i + (27 - canvas.TextWidth(name)) / 2 + 1, 1, name);
    }
    canvas.Pen.Color = clWindowText;
    canvas.MoveTo(4, 14);
    canvas.LineTo(186, 14);

    const TDateTime value = Edit()->GetDateTime();
    const int month = DecodeDateTime(value).Month;
    const TDateTime first = CalendarFirstDate(value);
    const double valueDay = std::trunc(value), today = std::trunc(Now()), hot = std::trunc(Hot);
    // Six rows of seven always cover the month, because the grid starts at most six days before
    // the 1st and a month has at most 31 days.
    for (int r = 1; r <= 6; ++r)
        for (int j = 0; j < 7; ++j) {
            const TDateTime date = first + 7 * (r - 1) + j;
            const TDateTimeParts parts = DecodeDateTime(date);
            const TRect cell{27 * j + 4, 15 * r + 1, 27 * j + 25, 15 * r + 14};
            // Days of the neighbouring months are grey. The value's day is filled, today gets a
            // red outline and the hot day a focus rectangle, drawn in that order so that they can
            // overlap.
            TColor text = parts.Month == month ? clWindowText : clGrayText;
            if (date == valueDay) {
                canvas.Brush.Style = bsSolid;
                canvas.Brush.Color = clActiveCaption;
                canvas.FillRect(cell);
                text = clCaptionText;
            }
            if (date == today) {
                canvas.Pen.Color = clRed;
                canvas.Brush.Style = bsClear;
                canvas.Rectangle(cell);
            }
            if (Hot != 0 && date == hot) {
                canvas.Pen.Color = clBlack;
                canvas.Font.Color = clBlack;
                canvas.Brush.Style = bsSolid;
                canvas.Brush.Color = clWhite;
                DrawFocusRect(canvas.GetHandle(), cell);
            }
            // The number is drawn with a clear brush so it does not erase the fill or outlines;
            // the brush goes back to solid after the loop.
            canvas.Brush.Style = bsClear;
            canvas.Font.Color = text;
            const std::string number = std::to_string(parts.Day);
            canvas.TextOut((cell.Left + cell.Right - canvas.TextWidth(number)) / 2, cell.Top, number);
        }
    canvas.Brush.Style = bsSolid;
}

void TDateSelector::Track(int x, int y)
{
    // The first date is worked out again from the edit's value on each move, and Repaint draws the
    // mark at once.
    Hot = CalendarDateAt(CalendarFirstDate(Edit()->GetDateTime()), x, y);
    Repaint();
}

void TDateSelector::TrackEnd()
{
    // With no tracked day the value stays and the popup stays open.
    if (Hot == 0)
        return;
    TCustomDateTimeEdit* edit = Edit();
    // Hot is a whole day, since the first date is a whole day plus whole steps, so adding the old
    // time fraction gives the chosen date at the old time.
    edit->SetDateTime(static_cast<double>(FracFloor(edit->GetDateTime())) + Hot);
    PostMessage(edit, WM_CLOSEPOPUP, 0, 0);
}

// ---------------------------------------------------------- step buttons

TDateSpeedButton::TDateSpeedButton(TComponent* owner, uint8_t kind) : TPopupSpeedButton(owner), ButtonKind(kind) {}

void TDateSpeedButton::Paint()
{
    TRect r = ClientRect();
    // Kinds 0 and 2 point left, 1 and 3 right. With themes the state adds inactive, pushed or hot,
    // in that order of priority; without themes a pushed button also draws flat.
    unsigned state = ButtonKind == 0 || ButtonKind == 2 ? DFCS_SCROLLLEFT : DFCS_SCROLLRIGHT;
    if (ThemesEnabled())
        state |= !Enabled() ? DFCS_INACTIVE : Down() ? DFCS_PUSHED : MouseInControl() ? DFCS_HOT : 0;
    else
        state |= DFCS_ADJUSTRECT | (Down() ? DFCS_PUSHED | DFCS_FLAT : 0);
    DrawFrameControl(Canvas()->GetHandle(), r, DFC_SCROLL, state);
}

// ----------------------------------------------------------------- panel

TDatePanel::TDatePanel(TCustomDateTimeEdit* edit) : TCustomControl(edit), OwnerEdit(edit)
{
    setFocusPolicy(Qt::NoFocus);
    // t is 1 with themes: the panel is then 198 wide with a 4-pixel margin a, otherwise 206 with a
    // margin of 8. In the classic look b makes the arrows 2 pixels smaller and moves them 1 pixel
    // in.
    const int t = ThemesEnabled() ? 1 : 0, b = 1 - t, a = 8 - 4 * t;
    resize(206 - 8 * t, 153);
    Selector = new TDateSelector(this);
    Selector->SetParent(this);
    Selector->SetBounds(a, 30, 190, 106);
    struct TBounds {
        int Left, Top, Width, Height;
    };
    auto label = [&](TBounds bounds, bool centred, bool bold, void (TDatePanel::*click)(TObject*)) {
        auto* caption = new TPopupLabel(this);
        caption->SetParent(this);
        caption->SetAutoSize(false);
        caption->SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
        caption->Alignment = centred ? taCenter : taLeftJustify;
        caption->Transparent = true;
        caption->SetCursor(crHandPoint);
        TFont font = caption->Font();
        font.Color = t ? clCaptionText : clWindowText;
        if (bold)
            font.Style = fsBold;
        caption->SetFont(font);
        caption->OnClick = [this, click](TObject* sender) { (this->*click)(sender); };
        return caption;
    };
    MonthCaption = label({22, 8, a + 63, 15}, true, false, &TDatePanel::MonthLabelClick);
    YearCaption = label({a + 120, 8, a + 48, 15}, true, false, &TDatePanel::YearLabelClick);
    TodayCaption = label({32, 138, 158, 15}, false, true, &TDatePanel::TodayClick);
    // Today's date is read once, when the panel is made; the edit makes a new panel at each
    // drop-down.
    TodayCaption->SetCaption("Сегодня: " + DateToStr(std::trunc(Now())));
    // In the classic look the arrows start at 8, 94, 114 and 184, so the month label (22 to 93)
    // and the year label (128 to 184) each sit between their pair of arrows.
    const int lefts[] = {b + 7, b + a + 85, b + a + 105, b + 2 * a + 168};
    for (uint8_t kind = 0; kind < 4; ++kind) {
        auto* button = new TDateSpeedButton(this, kind);
        button->SetParent(this);
        button->SetBounds(lefts[kind], b + 6, 15 - 2 * b, 17 - 2 * b);
        button->OnClick = [edit](TObject* sender) { edit->DateButtonClick(sender); };
        Steps[kind] = button;
    }
    UpdateLabels();
}

TDatePanel::~TDatePanel() = default;

void TDatePanel::CreateWnd()
{
    TCustomControl::CreateWnd();
    UpdateLabels();
}

void TDatePanel::UpdateLabels()
{
    const TDateTimeParts parts = DecodeDateTime(OwnerEdit->GetDateTime());
    Selector->Invalidate();
    MonthCaption->SetCaption(LongMonthName(parts.Month));
    YearCaption->SetCaption(std::to_string(parts.Year) + " г.");
}

void TDatePanel::KeyDown(uint16_t& key, TShiftState shift)
{
    TCustomControl::KeyDown(key, shift);
    // Only unmodified keys count. A handled key is set to 0 so nothing further acts on it, and
    // other keys pass through unchanged. Whole-day steps keep the time of day.
    if (shift != 0)
        return;
    switch (key) {
    case VK_LEFT: OwnerEdit->SetDateTime(OwnerEdit->GetDateTime() - 1); break;
    case VK_RIGHT: OwnerEdit->SetDateTime(OwnerEdit->GetDateTime() + 1); break;
    case VK_UP: OwnerEdit->SetDateTime(OwnerEdit->GetDateTime() - 7); break;
    case VK_DOWN: OwnerEdit->SetDateTime(OwnerEdit->GetDateTime() + 7); break;
    case VK_PRIOR: OwnerEdit->StepCalendar(0); break;
    case VK_NEXT: OwnerEdit->StepCalendar(1); break;
    default: return;
    }
    key = 0;
}

uint32_t TDatePanel::GetDialogCode() const { return DLGC_WANTARROWS; }

void TDatePanel::DoContextPopup(TPoint, bool& handled)
{
    handled = true;
}

void TDatePanel::TodayClick(TObject*)
{
    // Unlike a calendar click, this sets today at midnight: trunc drops the time of day.
    OwnerEdit->SetDateTime(std::trunc(Now()));
    PostMessage(OwnerEdit, WM_CLOSEPOPUP, 0, 0);
}

TPopupMenu* TDatePanel::RenewMenu(TPopupMenu*& menu)
{
    // The image list is made once and shared by both menus; each renewal deletes the old menu, so
    // only the latest one exists.
    if (!MenuImages)
        MenuImages = std::make_unique<TCustomImageList>();
    delete menu;
    menu = new TPopupMenu(this);
    menu->Images = MenuImages.get();
    return menu;
}

TMenuItem* TDatePanel::AddMenuItem(TPopupMenu& menu, const std::string& caption, int tag, bool checked,
                                   void (TDatePanel::*click)(TObject*))
{
    auto* item = new TMenuItem(&menu);
    item->SetCaption(caption);
    item->Tag = tag;
    item->SetChecked(checked);
    item->OnClick = [this, click](TObject* sender) { (this->*click)(sender); };
    menu.Items()->Add(item);
    return item;
}

// The menus open so that the checked entry comes under the mouse.
void TDatePanel::MonthLabelClick(TObject*)
{
    TPopupMenu& menu = *RenewMenu(Months);
    const int month = DecodeDateTime(OwnerEdit->GetDateTime()).Month;
    for (int entry : MonthMenuEntries)
        AddMenuItem(menu, entry == 0 ? "-" : LongMonthName(entry), entry, entry == month, &TDatePanel::MonthMenuClick);
    const QPoint mouse = QCursor::pos();
    // The menu opens one pixel right of the mouse and MonthMenuOffset above it, so the checked
    // month lands under the pointer.
    menu.Popup(mouse.x() + 1, mouse.y() - MonthMenuOffset(month));
}

void TDatePanel::YearLabelClick(TObject*)
{
    TPopupMenu& menu = *RenewMenu(Years);
    const int year = DecodeDateTime(OwnerEdit->GetDateTime()).Year;
    // Nine years with the current one fifth and checked, which the fixed lift of 102 places under
    // the mouse.
    for (int k = -4; k <= 4; ++k)
        AddMenuItem(menu, YearMenuCaption(year + k), year + k, k == 0, &TDatePanel::YearMenuClick);
    const QPoint mouse = QCursor::pos();
    menu.Popup(mouse.x() + 1, mouse.y() - 102);
}

void TDatePanel::MonthMenuClick(TObject* sender)
{
    if (auto* item = dynamic_cast<TMenuItem*>(sender))
        OwnerEdit->SetDatePart(1, static_cast<int>(item->Tag));
}

void TDatePanel::YearMenuClick(TObject* sender)
{
    if (auto* item = dynamic_cast<TMenuItem*>(sender))
        OwnerEdit->SetDatePart(0, static_cast<int>(item->Tag));
}

void TDatePanel::Paint()
{
    TControlCanvas& canvas = *Canvas();
    const int w = ClientWidth(), h = ClientHeight();
    // s and e are the selector's top and bottom. The bands fill the area above it, the strips at
    // its sides and the 17-pixel footer behind the today line.
    const int s = Selector->Top(), e = Selector->Top() + Selector->Height();
    canvas.Brush.Color = clBtnFace;
    if (ThemesEnabled()) {
        // Look-alikes of the active window's caption and frame.
        canvas.Brush.Color = clActiveCaption;
        canvas.FillRect({0, 0, w, s});
        canvas.FillRect({0, h - 17, w, h});
        canvas.FillRect({0, s, 4, e});
        canvas.FillRect({w - 4, s, w, e});
    } else {
        // The classic side bands are 8 wide, matching the classic margin, and reach 2 pixels past
        // the selector.
        DrawRaisedBand(canvas, {0, 0, w, s}, BF_RECT);
        DrawRaisedBand(canvas, {0, h - 17, w, h}, BF_RECT);
        DrawRaisedBand(canvas, {0, s - 2, 8, e + 2}, BF_LEFT | BF_RIGHT);
        DrawRaisedBand(canvas, {w - 8, s - 2, w, e + 2}, BF_LEFT | BF_RIGHT);
    }
    // The mark of today, left of the today label.
    canvas.Pen.Color = clRed;
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = clWindow;
    // The same red outline that marks today's cell in the calendar, placed just left of the today
    // label at x 32.
    canvas.Rectangle(8, 139, 26, 150);
}
