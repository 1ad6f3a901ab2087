#pragma once
// TPageControl: a row of tabs over a page area; each tab belongs to a
// TTabSheet, a page that holds controls of its own. Only the active
// sheet shows. The user picks a sheet by its tab, with the arrow keys on
// the focused tabs or with Ctrl+Tab / Ctrl+Shift+Tab from anywhere inside;
// OnChanging may refuse the change, OnChange follows it. Changing the
// active sheet from code fires neither.
//
//   auto* pages = new TPageControl(form);
//   pages->SetParent(form);
//   auto* sheet = new TTabSheet(form);
//   sheet->SetPageControl(pages);
//   sheet->SetCaption("Параметры");

#include "platform/forms/controls.h"

#include <vector>

class TCanvas;
class TPageControl;

class TTabSheet : public TWinControl {
public:
    explicit TTabSheet(TComponent* AOwner);
    ~TTabSheet() override;

    // The control the sheet is a page of; setting moves the sheet there as
    // its last page (nullptr takes it out).
    TPageControl* PageControl() const { return Control; }
    void SetPageControl(TPageControl* Value);

    // The sheet's place among its control's pages; setting moves it there.
    int PageIndex() const;
    void SetPageIndex(int Value);

    // A sheet whose tab is hidden cannot be picked by the user, only made
    // active from code.
    bool TabVisible() const { return TabShown; }
    void SetTabVisible(bool Value);
    // The place of the sheet's tab among the shown tabs; -1 when hidden.
    int TabIndex() const;

protected:
    void TextChanged(const std::string& Value) override;

private:
    friend class TPageControl;
    TPageControl* Control = nullptr;
    bool TabShown = true;
};

using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

class TPageControl : public TCustomControl {
public:
    explicit TPageControl(TComponent* AOwner);
    ~TPageControl() override;

    int PageCount() const { return int(Sheets.size()); }
    TTabSheet* Pages(int Index) const;

    // The sheet shown, nullptr when none is. Setting shows Page (one of
    // this control's sheets, its tab shown or not).
    TTabSheet* ActivePage() const { return Active; }
    void SetActivePage(TTabSheet* Page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int Value);
    // The active sheet's place among the shown tabs; -1 when its tab is
    // hidden or no sheet is active.
    int TabIndex() const;

    // The sheet after (GoForward) or before CurPage, wrapping around; with
    // CheckTabVisible only sheets whose tab shows. Without CurPage the
    // search starts at the first (last) sheet. nullptr when there is none.
    TTabSheet* FindNextPage(TTabSheet* CurPage, bool GoForward, bool CheckTabVisible) const;
    // Goes to that sheet as the user does: only when OnChanging allows,
    // and OnChange follows.
    void SelectNextPage(bool GoForward, bool CheckTabVisible = true);

    // The tab under the mouse shows its caption in the hot-track colour.
    bool HotTrack() const { return HotTracking; }
    void SetHotTrack(bool Value);

    // The rectangle of shown tab TabIndex (the active tab's is larger) and
    // the shown tab at a point (-1: none), in client coordinates.
    TRect TabRect(int TabIndex) const;
    int IndexOfTabAt(int X, int Y) const;

    TTabChangingEvent OnChanging;
    TNotifyEvent OnChange;

    bool DialogKey(uint16_t Key, TShiftState Shift) override;
    uint32_t GetDialogCode() const override;

protected:
    // Asks OnChanging whether the active sheet may change.
    virtual bool CanChange();
    // Runs OnChange after the user changed the sheet.
    virtual void Change();

    void Paint() override;
    void AdjustClientRect(TRect& Rect) const override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void WndProc(TMessage& Message) override;

private:
    friend class TTabSheet;
    void InsertPage(TTabSheet* Page);
    void RemovePage(TTabSheet* Page);
    void MovePage(TTabSheet* Page, int Index);
    void TabShowingChanged(TTabSheet* Page, int OldTabIndex);
    // Changes to Page as the user does.
    void UserSelect(TTabSheet* Page);
    std::vector<TTabSheet*> ShownTabs() const;
    int TabHeight() const;
    void PaintTab(TCanvas& Canvas, const TRect& Rect, const std::string& Caption, bool Selected, bool Hot);

    std::vector<TTabSheet*> Sheets;  // in page order
    TTabSheet* Active = nullptr;
    bool HotTracking = false;
    int HotTab = -1;
};
