// The controls and commands of the page "План": the view, its tool bar
// with its modes and scale, its status bar, and the commands of the main
// tool bar that redraw, zoom, step back and dock.

#include "editor/window/geodesy_book_form.h"

#include "containers/container.h"
#include "controls/text/ex_status_bar.h"
#include "controls/images/kelvo_image_indices.h"
#include "controls/images/kelvo_image_list.h"
#include "controls/edits/scale_selector.h"
#include "editor/window/aligned_control.h"
#include "editor/window/menu_building.h"
#include "platform/forms/actions.h"
#include "platform/forms/menus.h"
#include "platform/widgets/page_control.h"
#include "platform/system/shortcuts.h"
#include "platform/widgets/tool_bar.h"
#include "platform/widgets/tool_button.h"
#include "platform/system/virtual_keys.h"

#include <string>
#include <vector>

// Builds the plan page. The top tool bar and the bottom status bar are aligned before the
// client-aligned container, which then fills the space between them.
void TGeodesyBookForm::CreatePlanPage()
{
    ToolBarPlan = AlignedControl<TToolBar>(this, PlanTabSheet, "ToolBarPlan", alTop, 26);
    ToolBarPlan->SetFlat(true);
    ToolBarPlan->SetImages(ImageResources()->ImageList.get());
    // The four mode buttons share the plan tool bar. Pan starts pressed, matching the pan mode
    // given to the container below.
    ToolButton58 = AddModeButton(this, ToolBarPlan, "ToolButton58", "Режим панорамирования", kiModePan,
                                 [this](TObject* s) { ToolButton58Click(s); });
    ToolButton59 = AddModeButton(this, ToolBarPlan, "ToolButton59", "Режим увеличения", kiModeZoomIn,
                                 [this](TObject* s) { ToolButton59Click(s); });
    ToolButton60 = AddModeButton(this, ToolBarPlan, "ToolButton60", "Режим уменьшения", kiModeZoomOut,
                                 [this](TObject* s) { ToolButton60Click(s); });
    ToolButton61 = AddModeButton(this, ToolBarPlan, "ToolButton61", "Режим измерения расстояний", kiModeMeasureDistance,
                                 [this](TObject* s) { ToolButton61Click(s); });
    ToolButton58->SetDown(true);
    AddToolButton(this, ToolBarPlan, "ToolButtonPlanScaleSeparator", nullptr);
    ScaleSelector = new TScaleSelector(this);
    ScaleSelector->SetName("ScaleSelector");
    // Picking a scale goes through ParameterChange, while confirming it applies the scale to the
    // view through ScaleSelectorEnter.
    ScaleSelector->SetItems(ViewScales);
    AddToolBarControl(this, ToolBarPlan, ScaleSelector, 100);
    ScaleSelector->OnChange = [this](TObject* s) { ParameterChange(s); };
    ScaleSelector->OnEnter = [this](TObject* s) { ScaleSelectorEnter(s); };
    ScaleSelector->OnEnterNoChange = [this](TObject* s) { ScaleSelectorEnterNoChange(s); };

    StatusBarSelf = AlignedControl<TExStatusBar>(this, PlanTabSheet, "StatusBarSelf", alBottom);
    // The cursor's text takes the room it needs (a long point name and a
    // running measurement included); the prompts get what is left.
    TExStatusPanel* cursor = StatusBarSelf->Panels().Add();
    // The cursor panel never gets narrower than 420. It grows in steps of 20 when the text is
    // longer.
    cursor->SetWidth(420);
    cursor->SetMinAutoWidth(420);
    cursor->SetAutoSizeGranularity(20);
    cursor->SetAutoSize(true);
    // The second panel floats and takes the width the cursor panel leaves, showing the container's
    // messages.
    StatusBarSelf->Panels().Add()->SetFloatSize(true);

    SelfContainer = AlignedControl<TContainer>(this, PlanTabSheet, "SelfContainer", alClient);
    SelfContainer->SetSystemAxes(saXup_Yright);
    SelfContainer->SetShowGrid(true);
    SelfContainer->SetGridType(cgtDotsBeneath);
    SelfContainer->SetMode(cmPan);
    // Each container event is forwarded to the matching handler on the form. The measurement event
    // passes all six values, though only the length is used.
    SelfContainer->OnAfterContentDraw = [this](TObject* s) { SelfContainerAfterContentDraw(s); };
    SelfContainer->OnGetFullExtent = [this](TObject* s, TFlatRect& extent) { SelfContainerGetFullExtent(s, extent); };
    SelfContainer->OnAfterPaint = [this](TObject* s) { SelfContainerAfterPaint(s); };
    SelfContainer->OnScaleChange = [this](TObject* s) { SelfContainerScaleChange(s); };
    SelfContainer->OnModeChange = [this](TObject* s) { SelfContainerModeChange(s); };
    SelfContainer->OnCursorPosChange = [this](TObject* s, const TFlatPoint& p) { SelfContainerCursorPosChange(s, p); };
    SelfContainer->OnMeasureDistance = [this](TObject* s, double length, double last, double dx, double dy,
                                              double azimuth, double angle) {
        SelfContainerMeasureDistance(s, length, last, dx, dy, azimuth, angle);
    };
    SelfContainer->OnStatusMessage = [this](TObject* s, const std::string& m) { SelfContainerStatusMessage(s, m); };
}

void TGeodesyBookForm::CreatePlanCommands()
{
    // Redrawing, fitting and stepping back run the same handlers as the tool buttons. BackView and
    // the docking actions also get update handlers that set their state.
    DrawRefreshAction = AddAction("DrawRefreshAction", "Обновить отрисовку", [this](TObject* s) { ToolButton23Click(s); });
    DrawRefreshAction->SetShortCut(ShortCut(VK_F1 + 4, 0));  // F5
    DrawRefreshAction->ImageIndex = kiRedraw;
    ExtentAction = AddAction("ExtentAction", "Вписать точки в окно", [this](TObject* s) { ToolButton27Click(s); });
    ExtentAction->SetShortCut(ShortCut('M', ssCtrl));
    ExtentAction->ImageIndex = kiFitAll;
    BackView = AddAction("BackView", "Предыдущий вид", [this](TObject* s) { BackViewExecute(s); },
                         [this](TObject* s) { BackViewUpdate(s); });
    BackView->SetShortCut(ShortCut(VK_BACK, 0));
    BackView->ImageIndex = kiPreviousView;
    ViewFloat = AddAction("ViewFloat", "&Отдельное окно", [this](TObject* s) { ViewFloatExecute(s); },
                          [this](TObject* s) { ViewFloatUpdate(s); });
    ViewGlueLeft = AddAction("ViewGlueLeft", "Приклеено с&лева", [this](TObject* s) { ViewGlueExecute(s); },
                             [this](TObject* s) { ViewGlueUpdate(s); });
    ViewGlueRight = AddAction("ViewGlueRight", "Приклеено с&права", [this](TObject* s) { ViewGlueExecute(s); },
                              [this](TObject* s) { ViewGlueUpdate(s); });
    ViewGlueBottom = AddAction("ViewGlueBottom", "Приклеено с&низу", [this](TObject* s) { ViewGlueExecute(s); },
                               [this](TObject* s) { ViewGlueUpdate(s); });
    // The tags 1, 2 and 3 are compared with the adapter's dock mode and passed to Dock, so they
    // must match the adapter's modes.
    ViewGlueLeft->Tag = 1;
    ViewGlueRight->Tag = 2;
    ViewGlueBottom->Tag = 3;

    // ToolBar1 belongs to the form's main tool bar and must already exist when these buttons are
    // added.
    ToolButton23 = AddToolButton(this, ToolBar1, "ToolButton23", DrawRefreshAction);
    ToolButton27 = AddToolButton(this, ToolBar1, "ToolButton27", ExtentAction);
    AddToolButton(this, ToolBar1, "ToolButtonBackView", BackView);
    PopupMenuDocking = new TPopupMenu(this);
    PopupMenuDocking->SetName("PopupMenuDocking");
    // The menu gets one item per docking action, named after the action so each name is unique.
    for (TAction* action : {ViewFloat, ViewGlueLeft, ViewGlueRight, ViewGlueBottom})
        AddActionItem(this, PopupMenuDocking->Items(), "MenuItem" + action->Name(), action);
    // The docking button has no action of its own. Its hint and image are set directly, and its
    // dropdown opens the docking menu.
    ToolButtonWindowDocking = AddToolButton(this, ToolBar1, "ToolButtonWindowDocking", nullptr);
    ToolButtonWindowDocking->SetStyle(tbsDropDown);
    ToolButtonWindowDocking->SetHint("Размещение окна");
    ToolButtonWindowDocking->SetImageIndex(kiWindowDocking);
    ToolButtonWindowDocking->SetDropdownMenu(PopupMenuDocking);
}
