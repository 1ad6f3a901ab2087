// The book window's construction and destruction.

#include "editor/window/geodesy_book_form.h"

#include "containers/container.h"
#include "controls/colours/color_arithmetic.h"
#include "controls/grids/rich_grid.h"
#include "controls/edits/scale_selector.h"
#include "editor/plan_profile/geo_point_tree.h"
#include "editor/window/geodesy_adapter.h"
#include "editor/plan_profile/geodesy_profiler.h"
#include "editor/program/plugin_manager.h"
#include "foundation/storage/storage.h"
#include "foundation/storage/storage_manager.h"
#include "platform/system/application.h"
#include "platform/forms/menus.h"
#include "platform/widgets/page_control.h"
#include "platform/system/timers.h"
#include "survey/geodesy_book.h"

TGeodesyBookForm* GeodesyBookForm = nullptr;

TGeodesyBookForm::TGeodesyBookForm(TComponent* AOwner) : TDockingForm(AOwner)
{
    GeodesyBookForm = this;
    SetCaption("Геодезический редактор");
    SetConstraints({612, 216, 0, 0});
    SetClientSize(920, 620);
    SetFormStyle(fsStayOnTop);
    SetShowHint(true);

    StorageManager = new TStorageManager(this);
    StorageManager->SetManagerName("StorageManager");
    StorageManager->SetCompany("KelvoSoft");
    StorageManager->SetProduct("KelvoSurvey");
    StorageManager->SetVersion("2");
    Storage = new TStorage(this);
    Storage->SetName("Storage");
    Storage->SetManagerName("StorageManager");
    // ShowEditor places the window from its own values.
    Storage->Options = 0;
    Storage->OnSave = [this](TObject* sender) { StorageSave(sender); };
    // The start and end grids' columns were made at the decimals in force
    // before the settings were read: those the settings left as they were
    // then hold a value at the decimals read.
    Storage->OnRestore = [this](TObject* sender) {
        StorageRestore(sender);
        FitEndsValueColumns(true);
    };

    Timer = new TTimer(this);
    Timer->SetName("Timer");
    Timer->SetEnabled(false);
    Timer->SetInterval(500);
    Timer->OnTimer = [this](TObject* sender) { TimerTimer(sender); };

    CreateMenusAndActions();
    CreateFileCommands();
    CreateImportCommands();
    CreateExportCommands();
    CreateTraverseList();
    CreatePages();
    CreateParametersPage();
    CreateStationsPage();
    CreateSurveysPage();
    CreatePlanPage();
    CreateProfilePage();
    CreateDrawSwitches();
    CreatePlanCommands();
    CreatePickCommands();
    CreateStationCommands();
    CreateWindowCommands();
    CreateStationGrids();
    CreateStationClipboard();
    CreateTraverseListCommands();
    CreateSurveyCommands();
    CreateAdditionalPointsPage();
    CreateSurveyListCommands();
    CreateSurveyPointGrid();
    CreateSurveyParameterHandlers();
    CreateSearchCommand();
    CreateCommandPlaces();
    CreatePluginMenuBar();

    OnCloseQuery = [this](TObject* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
    OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
    OnShow = [this](TObject* sender) { FormShow(sender); };
    OnMouseWheel = [this](TObject* sender, TShiftState shift, int delta, TPoint pos, bool& handled) {
        FormMouseWheel(sender, shift, delta, pos, handled);
    };
    PageControl->OnChanging = [this](TObject* sender, bool& allow) { PageControlChanging(sender, allow); };
    PageControl->OnChange = [this](TObject* sender) { PageControlChange(sender); };
    TrackFocus();
    FormCreate();
}

TGeodesyBookForm::~TGeodesyBookForm()
{
    // The focus moves while the controls go; this window no longer hears of it.
    QObject::disconnect(FocusTracking);
    // The settings are saved while every part of the window still lives.
    Storage->Save();
    Storage->OnSave = nullptr;
    Storage->OnRestore = nullptr;
    FormDestroy();
    GeodesyBookForm = nullptr;
}

void TGeodesyBookForm::FormCreate()
{
    LoadRecentBooks();
    // The plan starts at 1:500; the book shown later zooms it to its
    // points.
    ScaleSelector->SetScale(0.002);
    PageControl->SetActivePage(FieldTraverseTabSheet);
    Profiler = std::make_unique<TGeodesyProfiler>();
    // The point grids are tinted halfway between the button face and the
    // window colour.
    const TColor gridColor = MixColors(clBtnFace, clWindow, 1, 1);
    SurveyPointRichGrid->SetColor(gridColor);
    PointsRichGrid->SetColor(gridColor);
    PluginManager = std::make_unique<TPluginManager>();
    Application()->OnHelp = [this](uint16_t command, uint32_t data, bool& callHelp) {
        return ApplicationHelp(command, data, callHelp);
    };
    PointTree = std::make_unique<TGeoPointTree>();
}

void TGeodesyBookForm::FormDestroy()
{
    // The views outlive this part of the window: their last events (the
    // mode ended, its prompt cleared) must not reach it.
    for (TContainer* view : {SelfContainer, ProfileContainer}) {
        view->SetMode(cmNone);
        view->OnStatusMessage = nullptr;
        view->OnModeChange = nullptr;
        view->OnScaleChange = nullptr;
        view->OnCursorPosChange = nullptr;
    }
    if (Adapter)
        if (TMenuItem* item = Adapter->GetHostMenuItem())
            delete item;
    PointTree.reset();
    if (Adapter) {
        // The adapter may outlive the window (a book's automation object
        // shares it): it lets go of the window here.
        Adapter->SetForm(nullptr);
        Adapter.reset();
    }
    Profiler.reset();
    // Every plug-in gets its done call while the book it may have touched
    // is still there.
    PluginManager->UnloadAll();
    PluginManager.reset();
    GeodesyBook.reset();
    // The application's help handler is this window's: it goes with it.
    Application()->OnHelp = nullptr;
}
