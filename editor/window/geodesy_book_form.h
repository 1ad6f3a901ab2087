#pragma once
// TGeodesyBookForm: the survey-book window, the program's main window. One
// instance at most (GeodesyBookForm). On the left the list of the book's
// traverses; on the right six pages for the current traverse (parameters,
// stations, surveys, additional points, plan, profile; the tab index is the
// page's SurveyEditorPageConstants value).
//
// The class is declared here by area; each area keeps its handlers in a
// file of its own (book_window_<area>.cpp) and builds its controls in its
// Create... step of the constructor.

#include "containers/container_types.h"
#include "controls/windows/docking_form.h"
#include "editor/pages/cell_rules.h"
#include "editor/pages/column_layouts.h"
#include "editor/plan_profile/drawn_points.h"
#include "exchange/exchange_host.h"
#include "foundation/geometry/geometry_records.h"
#include "platform/com/com_ptr.h"
#include "platform/forms/file_dialogs.h"
#include "platform/drawing/point_rect.h"

#include <QPointer>

#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ISurveyEditor;
class TAction;
class TCSurveyEditor;
class TActionList;
class TAdditionalPoint;
class TAngleEdit;
class TCheckBox;
class TCheckListBox;
class TColorSelector;
class TComplexEdit;
struct TCellInput;
class TCanvas;
class TContainer;
class TCustomContainer;
class TCustomGeoPoint;
class TCustomListView;
class TEdit;
class TExStatusBar;
struct TFont;
class TFieldTraverse;
class TFloatEdit;
class TGeodesyAdapter;
class TGeodesyBook;
class TGeoPointTree;
class TGeodesyProfiler;
class TGroupBox;
class TGroupPanel;
class TIntegerEdit;
class TLabel;
class TListItem;
class TMainMenu;
class TMenuItem;
class TPageControl;
class TPanel;
class TPluginManager;
class TPopupMenu;
class TRadioGroup;
class TRadioPanel;
class TRichGrid;
class TScaleSelector;
class TScrollBox;
class TStorage;
class TStorageManager;
class TSurvey;
class TSurveyPoint;
class TTreeNode;
class TTabSheet;
class TTextLabel;
class TTimeEdit;
class TTimer;
class TTraversePoint;
class TToolBar;
class TToolButton;
class TTreeSelector;
enum TModifyReason : uint8_t;
enum TItemChange : uint8_t;
struct TMapBookStream;

// One command a plug-in registered: its menu caption, the ModuleInstance id
// of the plug-in's library, the id the library is called back with, and its
// kind.
struct TPluginComand {
    std::string Name;
    uint32_t Instance = 0;
    int32_t CommandID = 0;
    uint8_t Kind = 0;  // 0 import, 1 export, 2 task
};

class TGeodesyBookForm : public TDockingForm, public TExchangeHost {
public:
    // Builds the window with its controls; GeodesyBookForm points to it
    // until it is destroyed.
    explicit TGeodesyBookForm(TComponent* AOwner);
    ~TGeodesyBookForm() override;

    // ------------------------------------------------------------ the book
    // (book_window_traverses.cpp)
    std::unique_ptr<TGeodesyBook> GeodesyBook;  // the book shown; always one after start-up
    // The adapter that opened the window last; shared with whoever made it.
    std::shared_ptr<TGeodesyAdapter> Adapter;
    bool FillingPage = false;          // while ShowFieldTraverse fills the parameters page
    bool ReferencesYesToAll = false;   // "yes to all" of the reference questions; reset before each deletion
    int UpdateLock = 0;                // above 0: the caption is not rebuilt

    // "Создать новый журнал": asks to save a modified book, then a new book
    // with one traverse, not modified.
    void NewExecute(TObject* Sender);
    // Asks to save a modified book: Cancel refuses; Yes saves, and a save
    // that fails or is cancelled refuses too. An open edit is ended first
    // (EndOpenEdit); a text it refuses is shown and refuses as well.
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    // Ends an open edit as Return would, before a command writes the book
    // or its points somewhere or drops the book: a grid's in-place editor
    // stores its cell, a caption being edited in a list is taken, and the
    // focused value field reports its text. A text the book refuses
    // raises, and the command then does not run.
    void EndOpenEdit();
    // "Добавить ход" (Sender nullptr: from code, nothing is copied from the
    // current traverse).
    void AddFieldTraverseExecute(TObject* Sender) override;
    // "Удалить ход" (Sender nullptr: without the confirmation).
    void DelFieldTraverseExecute(TObject* Sender) override;
    void DelFieldTraverseUpdate(TObject* Sender);
    // Refills the traverse list from the book and shows its first traverse.
    void RefreshBook();
    // Makes Book the window's book and frees the old one; the height
    // profile, the additional point's editor and the snapping tree, which
    // point into the old book, are emptied first. RefreshBook shows it.
    void ReplaceBook(std::unique_ptr<TGeodesyBook> Book);
    bool GetModified() const;
    // Stores the book's flag and rebuilds the caption when it changes.
    void SetModified(bool Value) override;
    TCustomContainer* GetHostContainer() const;
    TFieldTraverse* GetActiveFieldTraverse() const override;
    void SetActiveFieldTraverse(TFieldTraverse* Traverse);
    TSurvey* GetActiveSurvey() const override;
    void SetActiveSurvey(TSurvey* Survey) override;
    // Click of the traverse list: shows the selected traverse on every
    // page.
    void FieldTraverseListClick(TObject* Sender);
    // Makes Control the window's active control (nothing for nullptr).
    void FocusGrid(TWinControl* Control);

    // ------------------------------------------- traverse list commands
    // (book_window_traverse_list.cpp)
    TAction* TraverseUpAction;             // "Переместить выше"
    TAction* TraverseDownAction;           // "Переместить ниже"
    TAction* InvertTraverseAction;         // "Инвертировать ход..."
    TAction* DelAllFieldTraversiesAction;  // "Удалить все ходы..."
    TAction* DelAllSurveyAction;           // "Удалить все съемки..."
    TAction* CloneFieldTraverse;           // "Создать копию хода"
    TAction* DelAllTraversePoint;          // "Удалить все станции..."
    // A check mark shows or hides the traverse on the plan.
    void FieldTraverseListClickCheck(TObject* Sender);
    // Insert adds a traverse, Ctrl+Delete deletes the current one.
    void FieldTraverseListKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
    // "Настройка параметров..." only on the stations page.
    void ParamsTraverseUpdate(TObject* Sender);
    // Moves the current traverse to NewIndex of the book when the book
    // keeps its reference rule in the new order (reference_rule.h); else a
    // message, and the order stays.
    void MoveFieldTraverse(int NewIndex);
    void TraverseUpActionExecute(TObject* Sender);
    void TraverseDownActionExecute(TObject* Sender);
    void TraverseUpActionUpdate(TObject* Sender);
    void TraverseDownActionUpdate(TObject* Sender);
    // Appends a copy of the current traverse named with " (копия)": links
    // among its points lead to the copied points, links out of it to the
    // points they led to; its points take new identifiers in point order.
    void CloneFieldTraverseExecute(TObject* Sender);
    void CloneFieldTraverseUpdate(TObject* Sender);
    // Reverses the current traverse as its dialog says, then recalculates.
    void InvertTraverseActionExecute(TObject* Sender);
    void InvertTraverseActionUpdate(TObject* Sender);
    // After "Удалить все ходы?": the book keeps no traverse.
    void DelAllFieldTraversiesActionExecute(TObject* Sender);
    void DelAllFieldTraversiesActionUpdate(TObject* Sender);
    // After "Удалить все съемочные точки?" and the reference questions:
    // the current traverse keeps no survey.
    void DelAllSurveyActionExecute(TObject* Sender);
    void DelAllSurveyActionUpdate(TObject* Sender);
    // After "Удалить все станции хода?" and the reference questions: one
    // station, standing on the begin point, is left.
    void DelAllTraversePointExecute(TObject* Sender);
    void DelAllTraversePointUpdate(TObject* Sender);
    TMenuItem* N31;  // "Выход" of the file menu
    // "Выход": closes the window.
    void N31Click(TObject* Sender);
    // "Пикеты...", "Обновить отрисовку" and "Вписать точки в окно", and the
    // four exports: enabled with a current traverse (Sender: the action).
    void ImportAction2Update(TObject* Sender);
    void DrawRefreshActionUpdate(TObject* Sender);
    void ExportActionUpdate(TObject* Sender);

    // ------------------------- dragging rows and surveys: move or copy
    // (book_window_drags.cpp; the drops on the traverse list in
    // book_window_drops.cpp)
    // The drop menu: "Переместить", "Копировать", "Отменить"; its Tag is
    // the mode chosen last.
    TPopupMenu* MenuDragDrop;
    static constexpr int DropMove = 1;
    static constexpr int DropCopy = 2;
    static constexpr int DropCancel = 3;
    void CreateDragAndDrop();
    // The click of the drop menu's items: the item's mode into the menu's Tag.
    void N55Click(TObject* Sender);
    // The mode of a drop at (X, Y) of Target, whose Tag is set while the
    // drag was begun with the right button: then the drop menu asks
    // (DropCancel when it is dismissed); else copy while Ctrl is held, move
    // otherwise.
    int ChooseDropMode(TControl* Target, int X, int Y);
    // From a target's drag-over that accepts Source: unless the right
    // button is held, Source's drag cursor says copy (CursorDragPlus) while
    // Ctrl is held, else the plain drag cursor.
    void ShowDropCursor(TObject* Source);
    // Whether a mouse press on a grid's row Row starts a drag of its
    // selected rows SelectedRows (station pairs for the stations grid): in
    // the row-selection mode, a button held over a selected row. Such a
    // press leaves the selection as it is.
    bool PressStartsRowDrag(int Row, const std::vector<int>& SelectedRows) const;
    // A left or right press on a selected station drags the selected rows
    // (the window's Tag is 1 meanwhile; the traverse list's Tag tells a
    // drag with the right button); the end of the drag resets the Tag.
    void PointsRichGridMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void PointsRichGridEndDrag(TObject* Sender, TObject* Target, int X, int Y);
    // The traverse list takes another of its items (the traverse moves
    // there) and, on an item other than the current traverse, selected
    // station rows and surveys.
    void FieldTraverseListDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
    void FieldTraverseListDragDrop(TObject* Sender, TObject* Source, int X, int Y);
    // The selected station rows of the current traverse copied (moved) onto
    // Target in their order in the grid and laid out there. A row pair
    // travels as the grid shows it: its standing point (name, instrument
    // height, code) and the angle and leg measured from it; the leg into a
    // copy is the one of the pair before it when that pair travels too,
    // else it is unmeasured, and a leg whose end does not travel ends on a
    // new unnamed station. Known coordinates and heights stay behind: Target
    // places the copies. Target closes on the last copy when its end point
    // has no coordinates, link or leg yet (never a hanging one). A move
    // takes the lines but the begin point's from the source, keeping every
    // leg that did not travel; it asks every reference question before any
    // change.
    void DropStations(TFieldTraverse& Target, bool Move);
    // Appends a copy of Point to Target (into Target's empty begin point
    // when it has one station), with copies of the surveys standing on
    // Point (moved away from Point's traverse with Move); returns the copy.
    TTraversePoint* CopyStationToTraverse(TTraversePoint* Point, TFieldTraverse& Target, bool Move);
    // Copies of the selected surveys appended to Target, new identifiers,
    // standing and aiming only on points of Target or traverses above it;
    // with Move the sources go after the reference questions.
    void DropSurveys(TFieldTraverse& Target, bool Move);

    // ------------------------------------------ placement and settings
    // (book_window_storage.cpp)
    bool ShownModal = false;  // as ShowEditor last showed the window
    uint8_t DockMode = 0;     // 0 floating, 1 left, 2 right, 3 bottom
    // Shows the window with its stored placement (modally when Modal); a
    // window never placed before opens maximized.
    void ShowEditor(bool Modal);
    bool HasStoredPlacement() const;
    // The stored placement: the floating bounds (never stored, or stored
    // with the top edge off the work area: its frame at the work area's
    // right edge, 100 pixels down, in the current size) and the dock mode.
    TRect StoredBounds() const;
    // Whether the window was maximised when its placement was stored.
    bool StoredMaximized() const;
    uint8_t StoredDockMode() const;
    // The Storage's OnSave and OnRestore.
    void StorageSave(TObject* Sender);
    void StorageRestore(TObject* Sender);

    // ------------------------------------------ traverse parameters page
    // (book_window_parameters.cpp)
    // Fills the parameters page and the station grids from traverse Index
    // (-1: none).
    void ShowFieldTraverse(int Index) override;
    // After a parameter change: recalculates the current traverse and
    // refills the page.
    void RecalculateActiveTraverse();
    void LeftRightAnglesRadioGroupClick(TObject* Sender);
    void VertAnglesRadioGroupClick(TObject* Sender);
    void AimingRadioGroupClick(TObject* Sender);
    void CorrectLenEditModify(TObject* Sender, TModifyReason Reason);
    void CorrHorAngleEditModify(TObject* Sender, TModifyReason Reason);
    void CorrVertAngleEditModify(TObject* Sender, TModifyReason Reason);
    // The page's own edits written into the current traverse: colour and
    // line width (redrawn later), the limits (recalculated on commit), the
    // name and date (only when they differ), "coordinates only" and the
    // type (recalculated).
    void ColorSelectorChange(TObject* Sender);
    void LineWidthEditChange(TObject* Sender);
    void AngleLimitEditModify(TObject* Sender, TModifyReason Reason);
    void LenLimitEditModify(TObject* Sender, TModifyReason Reason);
    void ZLimitEditModify(TObject* Sender, TModifyReason Reason);
    void NameEditChange(TObject* Sender);
    void TimeEditChange(TObject* Sender);
    void FixedXYZCheckBoxClick(TObject* Sender);
    void ToolButton50Click(TObject* Sender);
    // The change handler of the window's parameter edits and scale
    // selectors: marks the book modified, except while a page is filled.
    void ParameterChange(TObject* Sender);

    // ------------------------------------------------- stations page
    // (book_window_stations.cpp)
    TColumnKindList StationColumns;      // kinds of PointsRichGrid in display order
    TColumnKindList SurveyPointColumns;  // kinds of SurveyPointRichGrid in display order
    // "Настройка параметров..." of the stations grid: the column layout
    // dialog, then the page is refilled.
    void ParamsTraverseExecute(TObject* Sender);
    // Sizes the stations grid for Traverse (station_rows.h), empties the
    // station row selection with ClearSelection, repaints the three grids
    // and shows the misclosures.
    void UpdateStationGrids(TFieldTraverse* Traverse, bool ClearSelection) override;
    // The start grid as wide as its columns, at most half the panel; the
    // end grid fills the rest.
    void StartPointsGridColumnResized(TObject* Sender, int Column);
    // Widens the start and end grids' coordinate columns to hold a zone
    // coordinate at the decimals in force, and their direction columns any
    // angle; run when the grids are made and when the decimals change, and
    // with KeepStored when the settings are restored: a width the user left
    // stored (StartEndGridWidths) then comes back as it was.
    void FitEndsValueColumns(bool KeepStored = false);
    // The stations grid's column widths into StationColumnLayouts.
    void PointsRichGridColumnResized(TObject* Sender, int Column);

    // ------------------------------------------ station grids' cells
    // (book_window_station_grids.cpp, book_window_station_links.cpp)
    // The in-place editors the grids lay over a cell: names and codes,
    // numbers, angles.
    TComplexEdit* ComplexEditDefault;
    TFloatEdit* FloatEditDefault;
    TAngleEdit* AngleEditDefault;
    TPopupMenu* PopupMenuLinks;  // its Tag: the grid whose link it changes
    TAction* FillValueAction;    // "Заполнить столбец"
    // The cell texts, asked for as the grids draw.
    void PointsRichGridGetCellText(TObject* Sender, int Row, int Column, std::string& Text);
    void StartPointsGridGetCellText(TObject* Sender, int Row, int Column, std::string& Text);
    void EndPointsGridGetCellText(TObject* Sender, int Row, int Column, std::string& Text);
    // Opening an editor: only on cells that exist and may be edited.
    void PointsRichGridStartEdit(TObject* Sender, int Row, int Column, const std::string& CellText,
                                 const TRect& CellRect, TWinControl*& Editor, bool& AllowEdit);
    void StartPointsGridStartEdit(TObject* Sender, int Row, int Column, const std::string& CellText,
                                  const TRect& CellRect, TWinControl*& Editor, bool& AllowEdit);
    // The editor of a column kind, loaded with Text.
    void ChooseCellEditor(int Kind, const std::string& Text, TWinControl*& Editor);
    // What the float editor holds as the new value of a cell of Kind; a
    // text that is no number, or a negative distance, raises before
    // anything is stored.
    TCellInput TypedNumberInput(int Kind) const;
    // The angle typed into the angle editor, read by the angle parser, as
    // angle text at the default mode; EmptyValue's text for an empty
    // editor. A text that is no angle raises EAngleError before anything
    // is stored.
    std::string TypedAngleInput(double EmptyValue) const;
    // An accepted edit goes into the model; a changed text recalculates,
    // marks the book modified and schedules the redraw; Return walks on.
    void PointsRichGridStopEdit(TObject* Sender, int Row, int Column, std::string& CellText, bool Accept);
    void StartPointsGridStopEdit(TObject* Sender, int Row, int Column, std::string& CellText, bool Accept);
    void EndPointsGridStopEdit(TObject* Sender, int Row, int Column, std::string& CellText, bool Accept);
    void PointsRichGridSelectCell(TObject* Sender, int Row, int Column, bool& CanSelect);
    void PointsRichGridEnter(TObject* Sender);
    // The look of the four point grids' cells.
    void SurveyPointRichGridGetCellLook(TObject* Sender, int Row, int Column, bool Selected, TFont& Font,
                                        TColor& BackgroundColor);
    // Delete: empties the current cell's value.
    void StartPointsGridKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
    void EndPointsGridKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
    void ClearStationCell();
    void ClearStartPointCell();
    void ClearEndPointCell();
    // "Режим выделения строк": both row selections start anew.
    void EditModeButtonClick(TObject* Sender);
    // The button of ComplexEditDefault: the link popup on the start and end
    // grids, the point-code dialog otherwise.
    void ComplexEditDefaultButtonClick(TObject* Sender);
    // The special point of the active start or end grid's current row.
    TTraversePoint* GetLinkTarget() const;
    void LinkMenuItemClick(TObject* Sender);
    void FillValueActionUpdate(TObject* Sender);

    // ------------------------------------- station rows on the clipboard
    // (book_window_station_clipboard.cpp)
    TAction* EditCopy;   // Ctrl+Insert
    TAction* EditPaste;  // Shift+Insert
    void EditCopyUpdate(TObject* Sender);
    void EditCopyExecute(TObject* Sender);
    void EditPasteUpdate(TObject* Sender);
    void EditPasteExecute(TObject* Sender);
    // The selected station rows as a block on the clipboard.
    void CopyStationsToClipboard(TFieldTraverse* Traverse);
    // The block on the clipboard into Traverse from the current station on;
    // a block that does not read whole changes nothing.
    void PasteStationsFromClipboard(TFieldTraverse* Traverse);

    // ------------------------------------------ plan, drawing, redraw timer
    // (book_window_plan.cpp; the page's controls and commands in
    // book_window_plan_page.cpp)
    // Every edit of the book ends here: schedules the redraw.
    void DataChanged();
    // Draws the book after a container's content: the plan (nullptr) or
    // the host view.
    void DrawOnContainer(TCustomContainer* Sender);
    void TimerTimer(TObject* Sender);
    // Execute of the draw switches and of "Обновить отрисовку": keeps each
    // pair of switches consistent, redraws the host view and the visible
    // page's view, and empties the snapping tree.
    void ToolButton23Click(TObject* Sender);
    // The plan's full extent: the computed positions of the drawn points.
    void SelfContainerGetFullExtent(TObject* Sender, TFlatRect& FullExtent);
    // The current traverse's misclosures in the stations page's status bar,
    // each against its tolerance; the tolerances in the bar's hint.
    void UpdateMisclosureStatus();
    std::string PlanStatusText;  // the last cursor text of the plan's panel 0
    // The plan view's events: the book drawn (the snap mark goes with the
    // old picture), the snap mark drawn again after each paint, the scale
    // shown in the selector, the cursor's position, snapped point or
    // measured length and the view's prompts in the status bar.
    void SelfContainerAfterContentDraw(TObject* Sender);
    void SelfContainerAfterPaint(TObject* Sender);
    void SelfContainerScaleChange(TObject* Sender);
    void SelfContainerModeChange(TObject* Sender);
    void SelfContainerCursorPosChange(TObject* Sender, const TFlatPoint& FlatPos);
    void SelfContainerMeasureDistance(TObject* Sender, double Length, double LastLength, double DeltaX, double DeltaY,
                                      double Azimuth, double Angle);
    void SelfContainerStatusMessage(TObject* Sender, const std::string& Message);
    // The selector's scale taken by the plan (keeping its centre); then the
    // focus leaves the selector.
    void ScaleSelectorEnter(TObject* Sender);
    void ScaleSelectorEnterNoChange(TObject* Sender);
    // The plan's modes: pan, zoom in, zoom out, measure distances.
    void ToolButton58Click(TObject* Sender);
    void ToolButton59Click(TObject* Sender);
    void ToolButton60Click(TObject* Sender);
    void ToolButton61Click(TObject* Sender);
    // "Вписать точки в окно": the profile on its page, else the plan and
    // the host view zoom to the book; the plan and the profile leave room
    // for the markers and labels of their outermost points.
    void ToolButton27Click(TObject* Sender);
    // View (the plan or the profile) fitted to its full extent with room
    // for markers and for the labels of its drawn points.
    void ZoomToLabelledPoints(TCustomContainer& View, int Animation);
    // The previous view of the plan or of the profile.
    void BackViewExecute(TObject* Sender);
    void BackViewUpdate(TObject* Sender);
    // Docking of a window hosted by a map application; the glue commands
    // do nothing without an adapter.
    void ViewFloatExecute(TObject* Sender);
    void ViewFloatUpdate(TObject* Sender);
    void ViewGlueExecute(TObject* Sender);
    void ViewGlueUpdate(TObject* Sender);
    TAction* DrawRefreshAction;
    TAction* ExtentAction;
    TAction* BackView;
    TAction* ViewFloat;
    TAction* ViewGlueLeft;    // Tag 1
    TAction* ViewGlueRight;   // Tag 2
    TAction* ViewGlueBottom;  // Tag 3
    TToolButton* ToolButton19;  // the draw switches' buttons, in the switches' order
    TToolButton* ToolButton48;
    TToolButton* ToolButton20;
    TToolButton* ToolButton21;
    TToolButton* ToolButton63;
    TToolButton* ToolButton25;
    TToolButton* ToolButton23;  // "Обновить отрисовку"
    TToolButton* ToolButton27;  // "Вписать точки в окно"
    TToolButton* ToolButtonWindowDocking;
    TPopupMenu* PopupMenuDocking;
    TToolBar* ToolBarPlan;
    TToolButton* ToolButton58;
    TToolButton* ToolButton59;
    TToolButton* ToolButton60;
    TToolButton* ToolButton61;
    TScaleSelector* ScaleSelector;
    TExStatusBar* StatusBarSelf;  // 0: the cursor's text, 1: the view's prompts

    // ------------------------------------------------ points from the plan
    // (book_window_picking.cpp; the pick set-up in map_pick_scope.h)
    TNotifyEvent SavedHostAfterPaint;  // the host view's own after-paint during a pick there
    // The view picks run on: the host's map view, else the plan.
    TCustomContainer& GetPickView() const;
    // The plan's tracking events: the tracked point snaps to book points.
    void SelfContainerTracking(TObject* Sender, const TFlatPoint& PreviousPos, TFlatPoint& CurrentPos);
    void SelfContainerTracked(TObject* Sender, TFlatPoint& FlatPos, bool& Continue);
    // The host view's after-paint during a pick: its own first, then the
    // snap mark.
    void HostAfterPaint(TObject* Sender);
    // The user picks one point on the pick view; P in plan coordinates. A
    // cancel raises the silent abort; the view and the page are restored
    // on every exit.
    void PickPointOnMap(TModelPoint& P);
    // The book point within the pick tolerance of P (a station or special
    // point only, of a traverse before the current one only, as asked),
    // followed along its links, when the user agrees to link to it.
    TCustomGeoPoint* ConfirmLinkToPointNear(const TModelPoint& P, bool EarlierTraversesOnly, bool TraversePointsOnly);
    // P as the current survey's standing or aiming station, when the user
    // links it to a traverse point found there.
    void SetSurveyStationFromMap(const TModelPoint& P, bool Standing);
    // P for the current row of the start, respectively end, grid: a link
    // to a point of an earlier traverse found there, else the position or
    // the direction angle; the empty adjoining angles filled.
    void SetStartFromMap(const TModelPoint& P);
    void SetEndFromMap(const TModelPoint& P);
    // "Взять координаты точки карты" for the focused grid or survey station.
    void PointFromMapExecute(TObject* Sender);
    void PointFromMapUpdate(TObject* Sender);
    // "Указать ход по карте" and "Указать точки на плане": stations or
    // pickets traced with the mouse.
    void TraversePointsFromMapExecute(TObject* Sender);
    void TraversePointsFromMapUpdate(TObject* Sender);
    void SurveyPointsFromMapUpdate(TObject* Sender);
    // The host map's commands: pickets from its selected figures, pickets
    // placed on it, and figures traced there.
    void SurveyPointsFromFeaturesExecute(TObject* Sender);
    void SurveyPointsFromFeaturesUpdate(TObject* Sender);
    void PlaceSurveyPointsExecute(TObject* Sender);
    void PlaceSurveyPointsUpdate(TObject* Sender);
    void TrackLineExecute(TObject* Sender);
    void TrackLineUpdate(TObject* Sender);
    void TrackPolygonUpdate(TObject* Sender);
    // A picket of the current survey at the host's flat point (X, Y) with
    // height Z, unless one lies there already.
    void AddSurveyPointFromFeature(double X, double Y, double Z);
    TAction* PointFromMap;
    TAction* TraversePointsFromMap;
    TAction* SurveyPointsFromMap;
    TAction* SurveyPointsFromFeatures;
    TAction* PlaceSurveyPoints;
    TAction* TrackLine;
    TAction* TrackPolyline;
    TAction* TrackLines;
    TAction* TrackPolygon;
    TToolButton* ToolButton32;  // PointFromMap
    TToolButton* ToolButtonFromMap;  // SurveyPointsFromMap
    TToolBar* ToolBarSurveyPoints;
    TPopupMenu* PopupMenuSurveyPoints;  // of SurveyPointRichGrid

    // ----------------------------------------------------- profile page
    // (book_window_profile.cpp; the builder in geodesy_profiler.h)
    std::unique_ptr<TGeodesyProfiler> Profiler;
    double ProfileVerticalScale = 0.2;  // S: the view shows height / S up
    // The axis along the traverse (the profile rebuilt), or one the user
    // draws on the plan (a cancel keeps the old one).
    void ToolButton81Click(TObject* Sender);
    void ToolButton82Click(TObject* Sender);
    // A new corridor width: the profile rebuilt.
    void ProfileWidthFloatEditChange(TObject* Sender);
    // A new vertical scale: the grid follows it and the profile is zoomed
    // to all; a scale that cannot place heights is refused.
    void ScaleSelectorZEnter(TObject* Sender);
    void ProfileScaleSelectorEnter(TObject* Sender);
    void ProfileScaleSelectorEnterNoChange(TObject* Sender);
    void ProfileContainerScaleChange(TObject* Sender);
    void ProfileContainerGetFullExtent(TObject* Sender, TFlatRect& FullExtent);
    void ProfileContainerAfterContentDraw(TObject* Sender);
    void ProfileContainerAfterPaint(TObject* Sender);
    // Tracked points snap to the profile's points.
    void ProfileContainerTracking(TObject* Sender, const TFlatPoint& PreviousPos, TFlatPoint& CurrentPos);
    void ProfileContainerTracked(TObject* Sender, TFlatPoint& FlatPos, bool& Continue);
    // The snap mark, and chainage and height (or the measured length and
    // rise) in the status bar.
    void ProfileContainerCursorPosChange(TObject* Sender, const TFlatPoint& FlatPos);
    TToolBar* ToolBarProfile;
    TToolButton* ToolButton81;
    TToolButton* ToolButton82;
    TScaleSelector* ScaleSelectorZ;
    TFloatEdit* ProfileWidthFloatEdit;
    TToolButton* ToolButton75;  // the modes: pan, zoom in, zoom out, measure
    TToolButton* ToolButton76;
    TToolButton* ToolButton77;
    TToolButton* ToolButton79;
    TScaleSelector* ProfileScaleSelector;
    TExStatusBar* StatusBarProfile;

    // ----------------------------------------------- book files, caption
    // (book_window_files.cpp; the recent books in
    // book_window_recent_books.cpp, books kept in a host map in
    // book_window_map_books.cpp)
    std::vector<std::string> RecentBooks;  // recently used book paths, newest first
    TFileDialogOptions OpenDialog;         // "Файл геодезического журнала", *.vgb

    // Reads a book from the file FileName (Streams nullptr) or from the
    // host map's stream FileName, and shows it in place of the current book
    // or, with Merge, appends its traverses to the current book. A failed
    // read leaves the book, the recent list and the window as they were.
    void LoadBook(const std::string& FileName, std::vector<TMapBookStream>* Streams, bool Merge);
    // "Открыть журнал..." (Ctrl+O): asks to save a modified book, then for
    // the file.
    void OpenExecute(TObject* Sender);
    // "Добавить ходы из файла...": the traverses of a book file join the
    // current book.
    void AddFieldTraverseFromFileExecute(TObject* Sender);
    // The commands that write the book or its points end an open edit
    // first (EndOpenEdit).
    // "Сохранить журнал" (Ctrl+S): into the host map for a book from there,
    // else to its file (asked for when it has none).
    void SaveExecute(TObject* Sender);
    // "Сохранить журнал как..." (Ctrl+Alt+S): to a file asked for; the book
    // keeps its name when the save fails.
    void SaveAsExecute(TObject* Sender);
    // "Настройка редактора..." (Ctrl+Alt+R).
    void ToolButton42Click(TObject* Sender);
    // The caption naming the book; nothing while UpdateLock is above 0.
    void UpdateCaption();

    // The recent list: an opened or saved book goes first (at most 10
    // entries stay), and the registry keeps a copy.
    void AddRecentBook(const std::string& FileName);
    void LoadRecentBooks();
    void SaveRecentBooks();
    // Fill ItemOldFile1..10, respectively ItemOld1..10, with the recent
    // books but the current one.
    void MenuFileClick(TObject* Sender);
    void PopupMenuOldFilesPopup(TObject* Sender);
    // A recent-book item: asks to save a modified book, then opens the book
    // its Tag names.
    void ItemOldClick(TObject* Sender);

    // Whether the window's host can keep books in its map.
    bool HasMapStorage() const;
    // "Сохранить журнал в карте..." (Sender nullptr: Save's storing under
    // the book's own name, without the dialog).
    void SaveToStreamExecute(TObject* Sender);
    void SaveToStreamUpdate(TObject* Sender);
    void OpenFromStreamExecute(TObject* Sender);
    void OpenFromStreamUpdate(TObject* Sender);
    void SavedToStreamPrpExecute(TObject* Sender);
    void SavedToStreamPrpUpdate(TObject* Sender);

    static constexpr int RecentBookItemCount = 10;
    TAction* Open;
    TAction* Save;
    TAction* SaveAs;
    TAction* AddFieldTraverseFromFile;
    TAction* OptionsEditor;
    TToolButton* ToolButtonOpen;  // its drop-down offers the recent books
    TToolButton* ToolButtonSave;
    TPopupMenu* PopupMenuOldFiles;
    std::array<TMenuItem*, RecentBookItemCount> ItemOldFile{};  // in the "Файл" menu
    std::array<TMenuItem*, RecentBookItemCount> ItemOld{};      // in PopupMenuOldFiles

    // ------------------------------------- plug-ins and automation object
    // (book_window_plugins.cpp)
    // The window's automation object, made by the first GetSurveyEditor; a
    // plain link, no reference (the object clears it when it dies).
    TCSurveyEditor* SurveyEditor = nullptr;
    // The window's automation interface, a new reference per call.
    ComPtr<ISurveyEditor> GetSurveyEditor();
    // The plug-ins of the program's folder: made with the window, scanned
    // by the adapter's CreateEditor, ended when the window goes.
    std::unique_ptr<TPluginManager> PluginManager;
    // The commands the plug-ins registered, in registration order; a menu
    // item of a command carries its index here as Tag.
    std::vector<TPluginComand> PluginCommands;
    // The import drop-down of ToolButton57 and "Импорт" in "Файл" (3
    // designed items: the text imports), the export drop-down of
    // ToolButton54 and "Экспорт" in "Файл" (4 designed items), and "Задачи"
    // (hidden until a plug-in brings a task). The commands that the
    // designed items run are set on them where those commands are made.
    static constexpr int DesignedImportItems = 3;
    static constexpr int DesignedExportItems = 4;
    TToolButton* ToolButton57;
    TToolButton* ToolButton54;
    TPopupMenu* PopupMenuImport;
    TPopupMenu* PopupMenuExport;
    TMenuItem* MenuImport;  // nullptr in a window whose menu went to a host
    TMenuItem* MenuExport;
    TMenuItem* TasksMenu;
    // Appends the items of every command of PluginCommands to the menus of
    // its kind, after one separator per group; the items of an earlier run
    // go first.
    void CreatePluginMenus();
    // Runs the clicked item's command: the export ExecuteCommand of the
    // command's plug-in, while it is loaded, with the window's editor; the
    // application's help handler is off during the call.
    void PluginCommandClick(TObject* Sender);

    // ----------------------- drawing the book, snapping to book points
    // (book_window_drawing.cpp, book_window_snapping.cpp)
    // The draw switches (checked at start) and the button of AutoDrawAction.
    TAction* DrawFieldTraverseAction;
    TAction* DrawAllFieldTraversiesAction;
    TAction* DrawSurveyPointsAction;
    TAction* DrawAllSurveyPointsAction;
    TAction* DrawLabelsAction;
    TAction* DrawLinesAction;
    TAction* AutoDrawAction;
    TToolButton* ToolButton26;
    // The drawn points for snapping, by their corrected positions; emptied
    // by every change and filled again by the next search.
    std::unique_ptr<TGeoPointTree> PointTree;
    TCustomGeoPoint* SnappedPoint = nullptr;  // what the last tracking step snapped to
    TPoint SnapMarker{INT_MAX, 0};            // the snap mark's device point; X = INT_MAX: none
    TTrackedPosEvent SavedHostTracked;        // the host view's own OnTracked during a host track
    // The label of a point with the user's label contents and precision.
    std::string GetPointLabel(TCustomGeoPoint* Point);
    TDrawSwitches GetDrawSwitches() const;
    // Calls Proc for every point the plan draws (drawn_points.h).
    void ForEachDrawnPoint(const std::function<void(TCustomGeoPoint*)>& Proc, bool AllStations);
    // Fills PointTree with the drawn points but each traverse's last
    // element.
    void RebuildPointTree();
    // The book point nearest to the plan point Q within the square +-Radius
    // (a traverse point closer than Radius first); nullptr for none.
    TCustomGeoPoint* FindNearestPoint(const TModelPoint& Q, double Radius);
    // Moves the flat point P of the view Host onto the nearest book point
    // closer than Radius and returns that point; nullptr and P unchanged
    // when there is none.
    TCustomGeoPoint* SnapToBookPoint(TFlatPoint& P, TCustomContainer& Host, double Radius);
    // Bracket a pick: the plan page is shown (and the page before it
    // afterwards), or a floating window hides from the host view.
    void BeginPlanPick();
    void EndPlanPick();
    // The tracking and tracked handlers of the view a track runs on: the
    // point snaps to book points within the view's pick tolerance; while
    // the pointer moves, the snap mark follows it.
    void SnapTracking(TObject* Sender, const TFlatPoint& PreviousPos, TFlatPoint& P);
    void SnapTracked(TObject* Sender, TFlatPoint& P, bool& Continue);
    // Draws the snap mark, when there is one, in not-xor on Canvas (a
    // second drawing takes it away); views draw it again after each paint.
    void DrawSnapMarker(TCanvas& Canvas);

    // ---------- station grids' cell rules, row selection, station commands
    // (book_window_station_rules.cpp, book_window_station_commands.cpp)
    TToolButton* EditModeButton;         // "Режим выделения строк"
    std::vector<int> SelectedStationRows;      // row pairs of the selected station rows
    std::vector<int> SelectedSurveyPointRows;  // selected rows of the survey-point grid
    TAction* AddTraversePoint;
    TAction* DelTraversePoint;
    // Whether a cell of one of the four point grids holds a value, and
    // whether it may not be edited (cell_rules.h).
    bool IsCellUsed(TRichGrid* Grid, TGridCell Cell) const;
    bool IsCellReadOnly(TRichGrid* Grid, TGridCell Cell) const;
    // The element of the station list of PointsRichGrid's current row (the
    // aiming end point on the end side's rows), and moving the grid to an
    // element's standing row.
    TCustomGeoPoint* GetActiveStation() const;
    void SetActiveStation(TCustomGeoPoint* Station);
    TAdditionalPoint* GetActiveAdditionalPoint() const;
    // The active control, or the grid whose in-place editor it (or a part
    // of it) is.
    TWinControl* GetFocusedGrid() const;
    // The linked point's name and traverse; empty without a link.
    std::string GetLinkCaption(TCustomGeoPoint* Point) const;
    TCustomGeoPoint* GetLinkedOrSelf(TCustomGeoPoint* Point) const;
    // ToggleRowSelection (row_selection.h) with the Shift and Ctrl keys as
    // they are now.
    void ToggleRowSelection(int Row, std::vector<int>& List);
    void StartPointsGridSelectCell(TObject* Sender, int Row, int Column, bool& CanSelect);
    void StartPointsGridEnter(TObject* Sender);
    void StartPointsGridExit(TObject* Sender);
    void PointsRichGridExit(TObject* Sender);
    void PointsRichGridKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
    void AddTraversePointExecute(TObject* Sender) override;
    void AddTraversePointUpdate(TObject* Sender);
    void DelTraversePointExecute(TObject* Sender);
    void DelTraversePointUpdate(TObject* Sender);
    // ----------------------------------------------------- surveys page
    // (book_window_surveys.cpp)
    // Refills the surveys list for the current traverse (keeping the
    // selected index, else selecting the last item) and shows the selected
    // survey.
    void FillSurveysList() override;
    // Fills the parameters and the point grid from Survey (nothing for
    // nullptr); CollapseSelection leaves at most the current row selected.
    void ShowSurvey(TSurvey* Survey, bool CollapseSelection);
    void SurveysListViewSelectItem(TObject* Sender, TListItem* Item, bool Selected);
    void AddSurveyExecute(TObject* Sender);
    void AddSurveyUpdate(TObject* Sender);
    void DelSurveyExecute(TObject* Sender);
    void DelSurveyUpdate(TObject* Sender);
    void ParamsSurveyExecute(TObject* Sender);
    void InstrHeightEditModify(TObject* Sender, TModifyReason Reason);
    void LimbEditModify(TObject* Sender, TModifyReason Reason);
    void SurveyCorrectLengthEditModify(TObject* Sender, TModifyReason Reason);
    void SurveyCorrectAngleEditModify(TObject* Sender, TModifyReason Reason);
    void SurveyCorrectVertAngleEditModify(TObject* Sender, TModifyReason Reason);
    // "Добавить съемочную точку" (Sender nullptr: from code).
    void AddSurveyPointExecute(TObject* Sender);
    void AddSurveyPointUpdate(TObject* Sender);
    void DelSurveyPointExecute(TObject* Sender);
    void DelSurveyPointUpdate(TObject* Sender);
    void DelAllSurveyPointExecute(TObject* Sender);
    void DelAllSurveyPointUpdate(TObject* Sender);
    void SurveyPointRichGridExit(TObject* Sender);

    // The surveys list (book_window_survey_list.cpp): a check mark shows or
    // hides a survey, a new caption renames it; selecting shows it; Insert,
    // Ctrl+Delete and F2 add, delete and rename; reordering by commands and
    // by dragging items, refused with a message when a survey would refer
    // to a point of a survey below it.
    TAction* EditSurveyAction;  // "Переименовать съемку" (Ctrl+Alt+M)
    TAction* SurveyUp;          // "Переместить выше"
    TAction* SurveyDown;        // "Переместить ниже"
    TPopupMenu* PopupMenuSurveys;
    TListItem* DraggedSurveyItem = nullptr;  // the item a drag of surveys started on
    void SurveysListViewChange(TObject* Sender, TListItem* Item, TItemChange Change);
    void SurveysListViewKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
    // Starts a drag of surveys in the row selection mode; a press on empty
    // space raises the silent abort.
    void SurveysListViewMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void SurveysListViewExit(TObject* Sender);
    void SurveysListViewDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
    // A drop of surveys reorders them; a drop of pickets moves or copies
    // them into the survey under the mouse.
    void SurveysListViewDragDrop(TObject* Sender, TObject* Source, int X, int Y);
    void EditSurveyActionExecute(TObject* Sender);
    void EditSurveyActionUpdate(TObject* Sender);
    void ParamsSurveyUpdate(TObject* Sender);
    // Moves the selected surveys Delta places up (Delta < 1: down,
    // survey_order.h); a new order that breaks the reference rule is
    // refused with a message and the order stays.
    void MoveSurveys(int Delta);
    void SurveyUpExecute(TObject* Sender);
    void SurveyDownExecute(TObject* Sender);
    void SurveyUpUpdate(TObject* Sender);
    void SurveyDownUpdate(TObject* Sender);
    // The selected pickets of the current survey moved or copied into
    // Target (survey_point_transfer.h), which is shown with them selected.
    void DropSurveyPoints(TSurvey& Target, bool Move);

    // The pickets grid (book_window_survey_points.cpp): row R shows point
    // R of the current survey (survey_point_cells.h).
    void SurveyPointRichGridGetCellText(TObject* Sender, int Row, int Column, std::string& Text);
    void SurveyPointRichGridStartEdit(TObject* Sender, int Row, int Column, const std::string& CellText,
                                      const TRect& CellRect, TWinControl*& Editor, bool& AllowEdit);
    // An accepted edit goes into the picket; a changed text recalculates
    // the traverse. Return walks on to the next editable cell, appending a
    // picket past the last row, and ends when a row has no editable cell.
    void SurveyPointRichGridStopEdit(TObject* Sender, int Row, int Column, std::string& CellText, bool Accept);
    void SurveyPointRichGridSelectCell(TObject* Sender, int Row, int Column, bool& CanSelect);
    void SurveyPointRichGridColumnResized(TObject* Sender, int Column);
    // Insert adds a picket, Ctrl+Delete deletes, Delete empties the cell.
    void SurveyPointGridKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
    void ClearSurveyPointCell();
    // Selected rows are dragged in the row selection mode; dropped on the
    // grid they move to the row under the mouse (below the last row: to
    // the end), in selection order.
    void SurveyPointRichGridMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void SurveyPointRichGridDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
    void SurveyPointRichGridDragDrop(TObject* Sender, TObject* Source, int X, int Y);

    // The survey parameters (book_window_survey_params.cpp): the standing
    // and aiming points from the book's points above the current survey
    // (only point nodes can be chosen; a change recalculates the survey),
    // their labels red while a selector has the focus, left or right
    // angles and coordinates only.
    TLabel* LabelSurveyFromPoint;
    TLabel* LabelSurveyAimingPoint;
    void SurveyFromPointComboEditDropDown(TObject* Sender);
    void SurveyFromPointComboEditNodeSelected(TObject* Sender, TTreeNode* Node);
    void SurveyAimingPointTreeSelectorDropDown(TObject* Sender);
    void SurveyAimingPointTreeSelectorNodeSelected(TObject* Sender, TTreeNode* Node);
    void SurveyAimingPointTreeSelectorNodeSelecting(TObject* Sender, TTreeNode* Node, bool& Allow);
    void SurveyPointSelectorEnter(TObject* Sender);
    void SurveyPointSelectorExit(TObject* Sender);
    void LeftRightRadioPanelClick(TObject* Sender);
    void SurveyFixedXYZCheckBoxClick(TObject* Sender);
    TAction* AddSurvey;
    TAction* DelSurvey;
    TAction* ParamsSurvey;
    TAction* AddSurveyPoint;
    TAction* DelSurveyPoint;
    TAction* DelAllSurveyPoint;

    // ------------------------------------------ additional points page
    // (book_window_additional_points.cpp)
    // The twelve add actions in the order of their Tags -1 to 10 (by known
    // coordinates, by measurements, by three points, the intersections of
    // types 0 to 8), the items of "Добавить дополнительную точку" and of
    // the drop-down of "Добавить".
    static constexpr int AddPointKindCount = 12;
    std::array<TAction*, AddPointKindCount> AddPointActions{};
    TAction* AddAddPointAction;     // "Добавить": drops the kinds down
    TAction* DelAddPointAction;     // "Удалить дополнительную точку"
    TAction* DelAllAddPointsAction; // "Удалить все дополнительные точки..."
    TAction* AddPointsEdit;         // "Переименовать дополнительную точку" (Ctrl+Alt+Z)
    TToolBar* ToolBarAddPoints;
    TToolButton* ToolButtonAddPoint;  // "Добавить", with PopupMenuAddPoints
    TToolButton* ToolButton56;        // DelAddPointAction
    TPopupMenu* PopupMenuAddPoints;
    TMenuItem* MenuItemAddPoint;      // "Добавить дополнительную точку" of "Журнал"
    TCustomListView* AddPointsListView;  // the additional points of the current traverse
    TPanel* PanelAddPointType;           // "Тип:", shown while a point is current
    TTextLabel* LabelAddPointType;
    TPanel* Panel10;                     // holds AddPointPanel
    // The panel the selected point's editor fills; nullptr while none is
    // shown. Freed when another point is shown.
    TPanel* AddPointPanel = nullptr;
    // An add action (by its Tag): a new point of that kind for the current
    // traverse, numbered "Засечка № " + the traverse's additional-point
    // count, made current with its caption open for renaming.
    void PopupMeasurementExecute(TObject* Sender);
    void PopupMeasurementUpdate(TObject* Sender);
    void AddAddPointActionExecute(TObject* Sender);
    void AddAddPointActionUpdate(TObject* Sender);
    // Rebuilds the list from the current traverse. The item at the index
    // selected before stays current with KeepSelection; past the end the
    // last item becomes current.
    void FillAdditionalPointsList(bool KeepSelection);
    // The kind name and list image of Point: "Засечка" and -1 for a point
    // of no known class.
    void GetAdditionalPointKindName(const TAdditionalPoint* Point, std::string& Text) const;
    int GetAdditionalPointImage(const TAdditionalPoint* Point) const;
    // Shows the editor of the current item's point in a new AddPointPanel
    // (the old one freed), or none without a current item.
    void AddPointsListViewSelectItem(TObject* Sender, TListItem* Item, bool Selected);
    // A caption edited in the list renames its point.
    void AddPointsListViewChange(TObject* Sender, TListItem* Item, std::string& Caption);
    // Insert drops the kinds down, Ctrl+Delete deletes, F2 renames.
    void AddPointsListViewKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
    // Deletes the current point after the reference questions.
    void ToolButton56Click(TObject* Sender);
    void DelAddPointActionUpdate(TObject* Sender);
    // After "Удалить все дополнительные точки?" and the reference
    // questions: the current traverse keeps no additional point.
    void DelAllAddPointsActionExecute(TObject* Sender);
    void DelAllAddPointsActionUpdate(TObject* Sender);
    // Opens the current item's caption for renaming.
    void AddPointsEditExecute(TObject* Sender);
    void AddPointsEditUpdate(TObject* Sender);

    // ------------------------------------------- life cycle and help
    // (book_window_lifecycle.cpp, book_window_help.cpp)
    // The control that had the focus when the stations page was left.
    TWinControl* StationsPageFocus = nullptr;
    // The control that had the focus last, as GetFocusedGrid names it,
    // other than the page tabs: a click on a tab gives the tabs the focus
    // before it asks for the change, and this is whom it took it from.
    QPointer<TWinControl> FocusBeforeTabs;
    QMetaObject::Connection FocusTracking;
    // Keeps FocusBeforeTabs up to date while the window lives.
    void TrackFocus();
    // Set by a dialog key while GotoNextCellByVKReturn is on; the grids'
    // stop-edit handlers move to the next cell and clear it.
    bool GotoNextCellPending = false;
    // Rebuilds the caption.
    void FormShow(TObject* Sender);
    // Closes the help windows the program opened; the window is freed.
    void FormClose(TObject* Sender, TCloseAction& Action);
    // Leaving the stations page remembers its focused control
    // (GetFocusedGrid: a grid, not the grid's in-place editor; when the
    // tabs hold the focus, clicked, the page's control they took it from);
    // the change is never refused.
    void PageControlChanging(TObject* Sender, bool& AllowChange);
    // Entering a page: the stations page gives the remembered control the
    // focus again, the surveys page refills its list, the plan redraws
    // everything, the profile is rebuilt, and the additional-points page,
    // entered by the user, shows the selected point's editor; the snap
    // mark goes.
    void PageControlChange(TObject* Sender);
    // Set while code runs the page-change handler after changing the page.
    bool PageChangedByCode = false;
    // "Закрыть журнал" (Ctrl+G): closes the window, only when it has an
    // adapter.
    void CloseGeoBookExecute(TObject* Sender);
    // Every dialog key (Return, Tab, arrows...) marks GotoNextCellPending
    // while GotoNextCellByVKReturn is on.
    void HandleDialogKey();
    bool DialogKey(uint16_t Key, TShiftState Shift) override;
    // The application's help handler (Application()->OnHelp).
    bool ApplicationHelp(uint16_t Command, uint32_t Data, bool& CallHelp);
    // The topic of the active form, page and additional point, or empty.
    std::string GetContextHelpTopic() const;

    // ------------------------------------------- imports and exports
    // (book_window_exchange.cpp). The window is the TExchangeHost of the
    // imports and exports: the operations of the same names declared in
    // the other areas and these complete it.
    TGeodesyBook* GetGeodesyBook() const override;
    TStorage* GetStorage() const override;
    TFlatRect GetPlanFullExtent() override;

    // ------------------------------------------------ text import commands
    // (book_window_import.cpp). "Станции хода...", "Пикеты..." and
    // "Пикеты и станции хода..." (tags 1, 2, 3) run ToolButton57Click.
    TAction* ImportAction1;
    TAction* ImportAction2;
    TAction* ImportAction3;
    void CreateImportCommands();
    // Imports a text file in the mode of the action's tag, then marks the
    // book modified whether anything was imported or not.
    void ToolButton57Click(TObject* Sender);

    // ------------------------------------------------- export commands
    // (book_window_export.cpp). The export menus' items after
    // "Экспорт в Excel...": points to a text file, the book to a DXF
    // drawing, points to a shapefile.
    TAction* ExportAction2;
    TAction* ExportAction3;
    TAction* ExportAction4;
    void CreateExportCommands();
    void N23Click(TObject* Sender);
    void ExportAction3Execute(TObject* Sender);
    void ExportAction4Execute(TObject* Sender);

    // ------------------------------------------- window-wide commands
    // (book_window_commands.cpp)
    TAction* FlashAction;              // "Подсветить точку"
    TAction* OptionsCoordinateSystem;  // "Настройка системы координат..." (Ctrl+Alt+C)
    TAction* ExcelExportAction;        // "Экспорт в Excel..."
    TMenuItem* N125;                   // "Содержание" of the help menu
    // The current point of the active page and grid; nullptr for none.
    TCustomGeoPoint* GetFlashPoint() const;
    // Flashes the current point on the host view, else on the plan page;
    // nothing for a point without computed X and Y.
    void FlashActionExecute(TObject* Sender);
    void FlashActionUpdate(TObject* Sender);
    // The contents of the help file.
    void N125Click(TObject* Sender);
    // The plan's coordinate-system dialog; on OK the book takes its axes.
    void OptionsCoordinateSystemExecute(TObject* Sender);
    // The Excel export of the book.
    void ToolButton54Click(TObject* Sender);
    // The wheel over the plan or the profile goes to that view.
    void FormMouseWheel(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled);

    // "Поиск точки" (book_window_search.cpp): the find point dialog.
    TAction* SearchAction;
    void SearchActionExecute(TObject* Sender);
    void SearchActionUpdate(TObject* Sender);

    // ------------------------------------------- where the commands are
    // (book_window_command_places.cpp): the popup menus of the traverse
    // list and the point grids, the stations page's tool bar and the page
    // groups of "Журнал"; each item and button shows one of the actions.
    TPopupMenu* PopupMenuTraverses;  // of FieldTraverseList
    TPopupMenu* PopupMenuStations;   // of PointsRichGrid
    TToolBar* ToolBarStations;       // of the stations page
    TMenuItem* MenuItemStations;     // "Станции хода" of "Журнал"
    TMenuItem* MenuItemSurveys;      // "Съемки" of "Журнал"

    // ------------------------------------------------------ window frame
    TMainMenu* MainMenu;
    TMenuItem* MenuItemFile;   // "Файл"
    TMenuItem* MenuItemBook;   // "Журнал": traverses and their pages
    TMenuItem* MenuItemCoordinateSystem;
    TMenuItem* MenuItemHelp;   // "?", always the last item
    TActionList* ActionList;
    TAction* New;
    TAction* AddFieldTraverse;
    TAction* DelFieldTraverse;
    TAction* ParamsTraverse;
    TAction* CloseGeoBook;
    TAction* SaveToStream;
    TAction* OpenFromStream;
    TAction* SavedToStreamPrp;
    TToolBar* ToolBar1;
    TToolButton* ToolButtonCoordinateSystemSeparator;
    TExStatusBar* StatusBar;  // of the stations page: "Невязки:" and the four misclosures
    TTimer* Timer;
    TStorageManager* StorageManager;
    TStorage* Storage;

    // Traverse list
    TPanel* PanelTraverses;
    TLabel* LabelTraverses;
    TCheckListBox* FieldTraverseList;

    // Pages
    TPageControl* PageControl;
    TTabSheet* FieldTraverseTabSheet;
    TTabSheet* TraversePointsTabSheet;
    TTabSheet* SurveysTabSheet;
    TTabSheet* AddPointsTabSheet;
    TTabSheet* PlanTabSheet;
    TTabSheet* ProfileTabSheet;

    // Parameters page
    TScrollBox* ScrollBox;
    TEdit* NameEdit;
    TTimeEdit* TimeEdit;
    TRadioGroup* LeftRightAnglesRadioGroup;
    TRadioGroup* VertAnglesRadioGroup;
    TRadioGroup* AimingRadioGroup;
    TGroupBox* GroupBoxCorrections;
    TFloatEdit* CorrectLenEdit;
    TAngleEdit* CorrHorAngleEdit;
    TAngleEdit* CorrVertAngleEdit;
    TGroupBox* GroupBoxLimits;
    TFloatEdit* AngleLimitEdit;
    TFloatEdit* LenLimitEdit;
    TFloatEdit* ZLimitEdit;
    TGroupBox* GroupBoxType;
    TToolBar* ToolBarType;
    TToolButton* ToolButton49;  // "Разомкнутый", the type buttons in type order
    TToolButton* ToolButton50;
    TToolButton* ToolButton51;
    TToolButton* ToolButton52;
    TToolButton* ToolButton53;
    TGroupBox* GroupBoxDrawing;
    TColorSelector* ColorSelector;
    TIntegerEdit* LineWidthEdit;
    TCheckBox* FixedXYZCheckBox;

    // Stations page
    TPanel* PanelStartEnd;
    TRichGrid* StartPointsGrid;
    TRichGrid* EndPointsGrid;
    TRichGrid* PointsRichGrid;

    // Surveys page: the list, and a page control with the parameters of
    // the selected survey and its points
    TCustomListView* SurveysListView;
    TPageControl* SurveyPageControl;
    TTabSheet* SurveyParamsTabSheet;   // "Параметры съемки"
    TTabSheet* SurveyPointsTabSheet;   // "Пикеты"
    TGroupBox* SurveyGroupBox;
    TTreeSelector* SurveyFromPointComboEdit;
    TTreeSelector* SurveyAimingPointTreeSelector;
    TFloatEdit* InstrHeightEdit;
    TAngleEdit* LimbEdit;
    TCheckBox* SurveyFixedXYZCheckBox;
    TGroupPanel* GroupPanel1;
    TFloatEdit* SurveyCorrectLengthEdit;
    TAngleEdit* SurveyCorrectAngleEdit;
    TAngleEdit* SurveyCorrectVertAngleEdit;
    TRadioPanel* LeftRightRadioPanel;
    TRichGrid* SurveyPointRichGrid;

    // Plan and profile pages
    TContainer* SelfContainer;
    TContainer* ProfileContainer;

    // The host view's own after-content-draw handler while the window
    // draws on that view.
    TNotifyEvent SavedHostAfterContentDraw;

private:
    // A new action of ActionList, its caption also its hint.
    TAction* AddAction(const std::string& Name, const std::string& Caption, TNotifyEvent Execute = {},
                       TNotifyEvent Update = {});
    // The steps of the constructor, one per area.
    void CreateMenusAndActions();
    void CreateTraverseList();
    void CreatePages();
    void CreateParametersPage();
    void CreateStationsPage();
    void CreateSurveysPage();
    void CreatePlanPage();
    void CreateProfilePage();
    void CreatePlanCommands();
    void CreatePickCommands();
    // The survey page shown again after the plan changed a survey.
    void RefillSurveyPage();
    // After a begin or end side was taken from the plan: the pages
    // refilled, the host view redrawn.
    void SidesChangedFromMap();
    void CreateDrawSwitches();
    void CreateStationCommands();
    void CreateWindowCommands();
    void CreateStationGrids();
    void CreateTraverseListCommands();
    void CreateStationClipboard();
    // Recalculates the current traverse from Point, marks the book
    // modified and schedules the redraw.
    void StationsEdited(TFieldTraverse& Traverse, TCustomGeoPoint* Point);
    // The stop-edit and Delete of the start and end grids.
    void EndsGridStopEdit(TRichGrid& Grid, int Row, int Column, std::string& CellText, bool Accept);
    void ClearEndsCell(TRichGrid& Grid);
    // The special point of Grid's current row when Grid is the start or
    // end grid; nullptr otherwise.
    TTraversePoint* LinkTargetOf(TWinControl* Grid) const;
    void ShowLinkPopup(TRichGrid& Grid);
    // The code of the current survey point (surveys page) or of the
    // current station row's standing point, chosen in its dialog.
    void ChoosePointCode();
    void CreateSurveyCommands();
    void CreateAdditionalPointsPage();
    void CreateSurveyListCommands();
    void CreateSurveyPointGrid();
    void CreateSurveyParameterHandlers();
    void CreateSearchCommand();
    // Binds every command to its menu items, popup items and buttons; runs
    // when all the actions exist.
    void CreateCommandPlaces();
    // The survey of a surveys-list item; nullptr for none.
    TSurvey* SurveyOfItem(const TListItem* Item) const;
    // The rows of the selected surveys-list items, in list order.
    std::vector<int> SelectedSurveyItems() const;
    // The current survey's point R; nullptr outside its points.
    TSurveyPoint* SurveyPointOfRow(int Row) const;
    // The picket row under a client point of the grid: the point count
    // below the last row, -1 elsewhere.
    int SurveyPointRowAt(int X, int Y) const;
    void WalkToNextSurveyPointCell(int Row, int Column);
    // A selector's tree filled with the points the current survey may
    // refer to, Station chosen.
    void FillSurveyPointSelector(TTreeSelector& Selector, TCustomGeoPoint* Station);
    // After a new standing or aiming point: recalculated and shown.
    void SurveyStationChosen(TSurvey& Survey);
    TLabel* LabelOfSurveyPointSelector(TObject* Selector) const;
    // The survey parameter edits: Write stores the edited value into the
    // current survey, which is recalculated and shown again.
    void ChangeSurveyParameter(const std::function<void(TSurvey&)>& Write, bool Redraw);
    // Deletes the survey's point Index with its references.
    void DeleteSurveyPointAt(TSurvey& Survey, int Index);
    // What the cell rules read besides the cell; the rules' cell, whose
    // column is a kind in the stations and survey-point grids.
    TCellRuleState GetCellRuleState(TRichGrid* Grid, int Kind) const;
    TGridCell RuleCell(TRichGrid* Grid, TGridCell Cell) const;
    // Runs the grid's select-cell handler on its current cell; when that
    // raises, the grid gets the focus back on that cell and the error goes
    // on.
    void LeaveGridCell(TRichGrid& Grid);
    // Refills the page and the results after stations went.
    void StationsDeleted(TFieldTraverse& Traverse);
    void CreateFileCommands();
    void CreatePluginMenuBar();
    // Sets Items up as the lines of a recent-books menu.
    void FillRecentBookItems(const std::array<TMenuItem*, RecentBookItemCount>& Items);
    void FormCreate();
    void FormDestroy();
};

// The single book window; nullptr while there is none.
extern TGeodesyBookForm* GeodesyBookForm;

// The class name of the screen's active form; empty without one.
std::string GetActiveFormClassName();
