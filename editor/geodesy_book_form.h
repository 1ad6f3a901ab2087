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

#include "controls/docking_form.h"
#include "editor/column_layouts.h"
#include "platform/com/com_ptr.h"

#include <cstdint>
#include <memory>
#include <string>

class ISurveyEditor;
class TAction;
class TActionList;
class TAngleEdit;
class TCheckBox;
class TCheckListBox;
class TColorSelector;
class TContainer;
class TCustomContainer;
class TCustomListView;
class TEdit;
class TFieldTraverse;
class TFloatEdit;
class TGeodesyAdapter;
class TGeodesyBook;
class TGroupBox;
class TIntegerEdit;
class TLabel;
class TMainMenu;
class TMenuItem;
class TPageControl;
class TPanel;
class TRadioGroup;
class TRichGrid;
class TScrollBox;
class TStatusBar;
class TStorage;
class TStorageManager;
class TSurvey;
class TTabSheet;
class TTimeEdit;
class TTimer;
class TToolBar;
class TToolButton;
enum TModifyReason : uint8_t;

class TGeodesyBookForm : public TDockingForm {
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
    // that fails or is cancelled refuses too.
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    // "Добавить ход" (Sender nullptr: from code, nothing is copied from the
    // current traverse).
    void AddFieldTraverseExecute(TObject* Sender);
    // "Удалить ход" (Sender nullptr: without the confirmation).
    void DelFieldTraverseExecute(TObject* Sender);
    void DelFieldTraverseUpdate(TObject* Sender);
    // Refills the traverse list from the book and shows its first traverse.
    void RefreshBook();
    bool GetModified() const;
    // Stores the book's flag and rebuilds the caption when it changes.
    void SetModified(bool Value);
    TCustomContainer* GetHostContainer() const;
    TFieldTraverse* GetActiveFieldTraverse() const;
    void SetActiveFieldTraverse(TFieldTraverse* Traverse);
    TSurvey* GetActiveSurvey() const;
    void SetActiveSurvey(TSurvey* Survey);
    // Click of the traverse list: shows the selected traverse on every
    // page.
    void FieldTraverseListClick(TObject* Sender);
    // Makes Control the window's active control (nothing for nullptr).
    void FocusGrid(TWinControl* Control);

    // ------------------------------------------ placement and settings
    // (book_window_storage.cpp)
    bool ShownModal = false;  // as ShowEditor last showed the window
    uint8_t DockMode = 0;     // 0 floating, 1 left, 2 right, 3 bottom
    // Shows the window with its stored placement (modally when Modal).
    void ShowEditor(bool Modal);
    // The stored placement: the floating bounds (never stored: at the
    // screen's right edge, 100 pixels down, in the current size) and the
    // dock mode.
    TRect StoredBounds() const;
    uint8_t StoredDockMode() const;
    // The Storage's OnSave and OnRestore.
    void StorageSave(TObject* Sender);
    void StorageRestore(TObject* Sender);

    // ------------------------------------------ traverse parameters page
    // (book_window_parameters.cpp)
    // Fills the parameters page and the station grids from traverse Index
    // (-1: none).
    void ShowFieldTraverse(int Index);
    // After a parameter change: recalculates the current traverse and
    // refills the page.
    void RecalculateActiveTraverse();
    void LeftRightAnglesRadioGroupClick(TObject* Sender);
    void VertAnglesRadioGroupClick(TObject* Sender);
    void AimingRadioGroupClick(TObject* Sender);
    void CorrectLenEditModify(TObject* Sender, TModifyReason Reason);
    void CorrHorAngleEditModify(TObject* Sender, TModifyReason Reason);
    void CorrVertAngleEditModify(TObject* Sender, TModifyReason Reason);

    // ------------------------------------------------- stations page
    // (book_window_stations.cpp)
    TColumnKindList StationColumns;      // kinds of PointsRichGrid in display order
    TColumnKindList SurveyPointColumns;  // kinds of SurveyPointRichGrid in display order
    // "Настройка параметров..." of the stations grid: the column layout
    // dialog, then the page is refilled.
    void ParamsTraverseExecute(TObject* Sender);
    // Sizes the station grids for Traverse (the second argument has no
    // effect) and repaints them.
    void UpdateStationGrids(TFieldTraverse* Traverse, bool Unused, bool ClearSelection);
    void StartPointsGridColumnResized(TObject* Sender, int Column);

    // ------------------------------------------ plan, drawing, redraw timer
    // (book_window_plan.cpp)
    // Every edit of the book ends here: schedules the redraw.
    void DataChanged();
    // Draws the book after a container's content: the plan (nullptr) or
    // the host view.
    void DrawOnContainer(TCustomContainer* Sender);
    void TimerTimer(TObject* Sender);
    // The current traverse's misclosures in the status bar.
    void UpdateMisclosureStatus();

    // ----------------------------------------------- book files, caption
    // (book_window_files.cpp)
    void UpdateCaption();

    // ------------------------------------- plug-ins and automation object
    // (book_window_plugins.cpp)
    // The window's automation interface.
    ComPtr<ISurveyEditor> GetSurveyEditor();
    // The plug-ins of the program's folder, loaded for CreateEditor /
    // unloaded when the window goes.
    void LoadPlugins();
    void UnloadPlugins();
    void CreatePluginMenus();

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
    TAction* SaveToStream;
    TAction* OpenFromStream;
    TAction* SavedToStreamPrp;
    TToolBar* ToolBar1;
    TToolButton* ToolButtonCoordinateSystemSeparator;
    TStatusBar* StatusBar;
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

    // Surveys page
    TCustomListView* SurveysListView;
    TRichGrid* SurveyPointRichGrid;

    // Plan page
    TContainer* SelfContainer;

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
    void FormCreate();
    void FormDestroy();
};

// The single book window; nullptr while there is none.
extern TGeodesyBookForm* GeodesyBookForm;
