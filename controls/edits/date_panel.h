#pragma once
// The calendar popup of the date and date-time edits: a month of days in
// weeks from Monday on which a click sets the day, month and year labels
// that open menus of months and years, four arrows that step the month and
// the year, and a "Сегодня: " line that sets today's date. The panel holds
// no value of its own: it reads and changes the edit that owns it.

#include "controls/edits/date_time_edit.h"
#include "controls/edits/popup_panel_parts.h"

#include <array>
#include <memory>

class TCustomImageList;
class TMenuItem;
class TPopupMenu;

// The entries of the month menu from the top; 0 is a separator.
inline constexpr std::array<int, 16> MonthMenuEntries{1, 2, 0, 3, 4, 5, 0, 6, 7, 8, 0, 9, 10, 11, 0, 12};

// The first date the calendar shows for the month of Value: the Monday on
// or before the 1st.
TDateTime CalendarFirstDate(TDateTime Value);

// The date under the client point (X, Y) of a calendar whose first cell is
// First; the point is not limited to the grid.
TDateTime CalendarDateAt(TDateTime First, int X, int Y);

// How far above the mouse the month menu opens so that the item of Month
// comes under it.
int MonthMenuOffset(int Month);

// The caption of the year menu's item for Year: its last digit is the
// accelerator ("200&5").
std::string YearMenuCaption(int Year);

class TDateSelector : public TPopupSelector {
public:
    explicit TDateSelector(TComponent* AOwner);

    TCustomDateTimeEdit* Edit() const;
    // The day under the mouse while a button is held; 0 is none.
    TDateTime HotDate() const { return Hot; }

protected:
    // The month of the edit's value, the hot day marked.
    void Draw(TCanvas& Canvas) override;
    // Marks the day under the mouse.
    void Track(int X, int Y) override;
    // Sets the marked day, the time of day kept, and closes the popup once
    // the mouse handling is over.
    void TrackEnd() override;

private:
    TDateTime Hot = 0;
};

// An arrow of the date panel: 0 previous month, 1 next month, 2 previous
// year, 3 next year.
class TDateSpeedButton : public TPopupSpeedButton {
public:
    TDateSpeedButton(TComponent* AOwner, uint8_t Kind);
    uint8_t Kind() const { return ButtonKind; }

protected:
    void Paint() override;

private:
    uint8_t ButtonKind;
};

class TDatePanel : public TCustomControl {
public:
    explicit TDatePanel(TCustomDateTimeEdit* Edit);
    ~TDatePanel() override;

    TCustomDateTimeEdit* Edit() const { return OwnerEdit; }
    TDateSelector* Calendar() const { return Selector; }
    TPopupLabel* MonthLabel() const { return MonthCaption; }
    TPopupLabel* YearLabel() const { return YearCaption; }
    TPopupLabel* TodayLabel() const { return TodayCaption; }
    TDateSpeedButton* StepButton(int Kind) const { return Steps[Kind]; }
    // The menus of the last opening, or nullptr.
    TPopupMenu* MonthMenu() const { return Months; }
    TPopupMenu* YearMenu() const { return Years; }

    // Shows the value's month and year and repaints the calendar.
    void UpdateLabels();
    void TodayClick(TObject* Sender);
    void MonthLabelClick(TObject* Sender);
    void YearLabelClick(TObject* Sender);
    void MonthMenuClick(TObject* Sender);
    void YearMenuClick(TObject* Sender);

    // The keys the edit hands on while the calendar is open: Left and
    // Right move the day by one, Up and Down by a week, Page Up and Page
    // Down by a month.
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    uint32_t GetDialogCode() const override;

protected:
    void CreateWnd() override;
    void Paint() override;
    void DoContextPopup(TPoint MousePos, bool& Handled) override;

private:
    // A fresh menu in place of Menu, with the panel's image list.
    TPopupMenu* RenewMenu(TPopupMenu*& Menu);
    TMenuItem* AddMenuItem(TPopupMenu& Menu, const std::string& Caption, int Tag, bool Checked,
                           void (TDatePanel::*Click)(TObject*));

    TCustomDateTimeEdit* OwnerEdit;
    TDateSelector* Selector;
    TPopupLabel* MonthCaption;
    TPopupLabel* YearCaption;
    TPopupLabel* TodayCaption;
    std::array<TDateSpeedButton*, 4> Steps{};
    TPopupMenu* Months = nullptr;
    TPopupMenu* Years = nullptr;
    std::unique_ptr<TCustomImageList> MenuImages;
};
