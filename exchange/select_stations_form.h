#pragma once
// The dialog "Выбор станций для импорта": the found stations in a check
// list (which to keep, in which order), a grid of the checked ones with
// their back point and instrument height, and a small plan on which the
// course can also be traced with the mouse. Its decisions live in
// TStationSelection.

#include "exchange/station_selection.h"
#include "foundation/geometry/geometry_records.h"
#include "platform/forms/forms.h"

#include <optional>

class TAction;
class TActionList;
class TButton;
class TCheckListBox;
class TContainer;
class TListGrid;
class TPanel;
class TSplitter;
class TStorage;
class TToolBar;

class TSelectStationsForm : public TForm {
public:
    TSelectStationsForm(TComponent* AOwner, TStationSelection& Selection);
    ~TSelectStationsForm() override;

    TStationSelection& Selection;

    TPanel* Panel;
    TCheckListBox* CheckListBox;
    TSplitter* Splitter1;
    TListGrid* ListGrid;
    TSplitter* Splitter2;
    TContainer* Container;
    TToolBar* ToolBar1;
    TPanel* Panel11;
    TButton* OKBtn;
    TButton* CancelBtn;
    TActionList* ActionList;
    TAction* AddAction;
    TAction* DelAction;
    TAction* UPAction;
    TAction* DownAction;
    TStorage* Storage1;

    // The list from the selection, then the grid and the plan.
    void ShowList();
    void RebuildGrid();

    void FormShow(TObject* Sender);
    void CheckListBoxClick(TObject* Sender);
    void CheckListBoxClickCheck(TObject* Sender);
    void CheckListBoxDragDrop(TObject* Sender, TObject* Source, int X, int Y);
    void UPActionExecute(TObject* Sender);
    void DownActionExecute(TObject* Sender);
    void AddActionExecute(TObject* Sender);
    void DelActionExecute(TObject* Sender);
    void ActionListUpdate();
    void ListGridSetEditText(TObject* Sender, int ACol, int ARow, const std::string& Value);
    void ListGridListitemsChange(TObject* Sender);
    void ContainerGetFullExtent(TObject* Sender, TFlatRect& FullExtent);
    void ContainerAfterContentDraw(TObject* Sender);
    // While the course is traced: a black circle around the highlighted
    // station, on the screen only.
    void ContainerAfterPaint(TObject* Sender);
    void ContainerCursorPosChange(TObject* Sender, const TFlatPoint& FlatPos);
    // "Включить все", "Исключить все", "Очистить список обратных точек",
    // "Оттрассировать станции хода", "Вписать все точки в окно".
    void ToolButton3Click(TObject* Sender);
    void ToolButton6Click(TObject* Sender);
    void ToolButton7Click(TObject* Sender);
    void ToolButton8Click(TObject* Sender);
    void ToolButton11Click(TObject* Sender);
    // The tracing: the moving end snaps onto the nearest unpicked station
    // within the pick tolerance; a placed point on a station picks it, any
    // other placed point is taken back out of the line.
    void ContainerTracking(TObject* Sender, const TFlatPoint& PreviousPos, TFlatPoint& CurrentPos);
    void ContainerTracked(TObject* Sender, TFlatPoint& FlatPos, bool& Continue);
    // The device point of the station the tracing end is on; none when it
    // is on none.
    const std::optional<TPoint>& Highlight() const { return highlight_; }

private:
    void SelectInList(int Entry);
    void SetHighlight(const std::optional<TPoint>& Position);
    bool tracing_ = false;
    std::optional<TPoint> highlight_;
};
