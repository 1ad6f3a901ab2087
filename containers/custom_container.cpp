// The container component: life, published properties, events, window
// life and the list of live containers.

#include "containers/custom_container.h"

#include "containers/composition.h"

#include "platform/forms/control_canvas.h"
#include "platform/system/application.h"
#include "platform/system/exceptions.h"
#include "platform/forms/forms.h"

#include <QCursor>

#include <algorithm>
#include <limits>

namespace {

// A function-local static exists before the first container registers itself, whatever the order
// of static initialisation. The constructor appends and the destructor erases, so the list keeps
// creation order.
std::vector<TCustomContainer*>& LiveContainers()
{
    static std::vector<TCustomContainer*> list;
    return list;
}

// Handles count upward and are not given out again.
OLE_HANDLE NewContainerHandle()
{
    static OLE_HANDLE last = 0;
    // After the type's maximum the count wraps to 1, so 0 is never returned.
    last = last < std::numeric_limits<OLE_HANDLE>::max() ? last + 1 : 1;
    return last;
}

} // namespace

const std::vector<TCustomContainer*>& ContainerList() { return LiveContainers(); }

TCustomContainer* ContainerFromHandle(OLE_HANDLE Handle)
{
    // A linear search: once a container is destroyed its handle is no longer found, and any
    // unknown value raises Exception with the number in its message.
    for (TCustomContainer* container : LiveContainers())
        if (container->ContainerHandle() == Handle)
            return container;
    throw Exception("Неизвестный идентификатор контейнера (" + std::to_string(Handle) + ")");
}

// --- Life ----------------------------------------------------------------

TCustomContainer::TCustomContainer(TComponent* AOwner)
    : TCustomControl(AOwner), FHandle(NewContainerHandle()), FBorderStyle(bsSingle), FPendingRect(EmptyRect)
{
    // Qt is told the widget paints every pixel itself, so Qt does not clear the background before
    // each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The content bitmap starts as one 64x64 tile filled with clWindow, so it holds a defined
    // colour before the back buffer is sized.
    ContentBitmap = std::make_unique<TBitmap>();
    ContentBitmap->SetSize(64, 64);
    ContentBitmap->Canvas().Brush.Color = clWindow;
    ContentBitmap->Canvas().Brush.Style = bsSolid;
    ContentBitmap->Canvas().FillRect({0, 0, 64, 64});
    SetColor(clWindow);
    SetParentColor(false);
    // Registration comes before the transformator and the track state are made, and both of them
    // are given this pointer.
    LiveContainers().push_back(this);
    Transformator = std::make_unique<TContainerTransformator>(this);
    TrackState = std::make_unique<TTrackState>(this);
    SetTabStop(true);
    SetSunkenEdge(true);
    // With no application object no idle handler is added, and IdleHandlerId stays 0, which the
    // destructor takes as nothing to remove.
    if (TApplication* application = Application())
        IdleHandlerId = application->AddIdleHandler([this] { InitiateAction(); });
}

TCustomContainer::~TCustomContainer()
{
    // The destroying flag is set first, so the calls below can see Destroying() while the
    // container is torn down.
    SetComponentState(csDestroying, true);
    if (TApplication* application = Application(); application && IdleHandlerId != 0)
        application->RemoveIdleHandler(IdleHandlerId);
    // The current handler is switched off with DestructionGroupIndex, a negative value, which
    // SetModeHandler treats as keeping the stored group.
    if (FModeHandler)
        SetModeHandler(nullptr, DestructionGroupIndex, -1);
    // The container leaves its composition's list, so that list keeps no pointer to a destroyed
    // container.
    if (FComposition)
        std::erase(FComposition->Containers, this);
    std::erase(LiveContainers(), this);
    // The shared refresher is stopped once the last container is gone.
    if (LiveContainers().empty())
        Refresher().Stop();
}

// --- Properties ----------------------------------------------------------

void TCustomContainer::SetScrollBars(TScrollStyle Value)
{
    // Equal values return early, so the window is not rebuilt for nothing.
    if (Value == FScrollBars)
        return;
    FScrollBars = Value;
    RecreateContainerWindow();
}

void TCustomContainer::SetBorderStyle(TBorderStyle Value)
{
    if (Value == FBorderStyle)
        return;
    FBorderStyle = Value;
    // Only bsSingle shows the sunken edge; every other style removes it.
    SetSunkenEdge(Value == bsSingle);
    RecreateContainerWindow();
}

double TCustomContainer::GetGridSizeX() { return FGridSizeX; }

double TCustomContainer::GetGridSizeY() { return FGridSizeY; }

TContainerGridType TCustomContainer::GetGridType() { return FGridType; }

TColor TCustomContainer::GetGridColor() { return FGridColor; }

// --- Window life ---------------------------------------------------------

// The window system would make the window anew for a changed style; here
// the container runs the same steps on its one window.
void TCustomContainer::RecreateContainerWindow()
{
    // DestroyWnd releases the surfaces bound to the current window before it is built again.
    DestroyWnd();
    RecreateWnd();
}

void TCustomContainer::CreateWnd()
{
    TCustomControl::CreateWnd();
    // A full redraw with erase and refresh follows window creation, and only then is the current
    // handler told about the new window.
    RedrawAll(true, true);
    if (FModeHandler)
        FModeHandler->WindowCreated();
}

// Only the two screen surfaces are freed; the memory and content surfaces draw on bitmaps and
// outlive the window.
void TCustomContainer::DestroyWnd() { FreeSurfaces(cskScreenDevice, cskScreenModel); }

void TCustomContainer::Loaded()
{
    TCustomControl::Loaded();
    // The picture is redrawn after the stored properties are loaded, so it reflects their values.
    RedrawAll(true, true);
}

// --- Virtual operations --------------------------------------------------

TCursor TCustomContainer::GetModeCursor(TShiftState Shift, int X, int Y)
{
    return FModeHandler ? FModeHandler->GetCursor(Shift, X, Y) : crArrow;
}

void TCustomContainer::BeforeShowContent() {}

bool TCustomContainer::CanDrawContent() { return true; }

TTransformKind TCustomContainer::GetDefaultTransformKind() { return 0; }

void TCustomContainer::GetFullExtent(TFlatRect& R)
{
    // R is reset first, so a missing OnGetFullExtent handler, or one that leaves R alone, yields
    // an empty extent.
    R = EmptyFlatRect;
    if (OnGetFullExtent)
        OnGetFullExtent(this, R);
}

TBitmap& TCustomContainer::GetContentBitmap() { return *ContentBitmap; }

bool TCustomContainer::GetTransformFlag() { return false; }

void TCustomContainer::GetDesignCaption(std::string& S) { S = ClassName(); }

void TCustomContainer::GetQuickInfo(const TFlatPoint&, std::string& S) { S.clear(); }

bool TCustomContainer::IsQuickInfoEnabled() { return true; }

// --- Events --------------------------------------------------------------

void TCustomContainer::DoAfterContentDraw()
{
    // Like the other Do methods with a handler step, the current mode handler runs first and the
    // user event after it.
    if (FModeHandler)
        FModeHandler->AfterContentDraw();
    if (OnAfterContentDraw)
        OnAfterContentDraw(this);
}

void TCustomContainer::DoBeforeContentDraw()
{
    if (FModeHandler)
        FModeHandler->BeforeContentDraw();
    if (OnBeforeContentDraw)
        OnBeforeContentDraw(this);
}

void TCustomContainer::DoBeforePaint()
{
    if (FModeHandler)
        FModeHandler->BeforePaint();
    if (OnBeforePaint)
        OnBeforePaint(this);
}

void TCustomContainer::DoAfterPaint()
{
    if (FModeHandler)
        FModeHandler->AfterPaint();
    if (OnAfterPaint)
        OnAfterPaint(this);
}

void TCustomContainer::DoModeChange()
{
    if (OnModeChange)
        OnModeChange(this);
}

void TCustomContainer::DoTracking(const TFlatPoint& PreviousPos, TFlatPoint& CurrentPos)
{
    // OnTracking may change CurrentPos in place, and the track uses the changed position.
    if (OnTracking)
        OnTracking(this, PreviousPos, CurrentPos);
}

void TCustomContainer::DoTracked(TFlatPoint& FlatPos, bool& Continue)
{
    // The handler may move FlatPos and clear Continue to end the track.
    if (OnTracked)
        OnTracked(this, FlatPos, Continue);
}

void TCustomContainer::DoTrackedObject(const TFlatPoint& Pos)
{
    if (OnTrackedObject)
        OnTrackedObject(this, Pos);
}

void TCustomContainer::DoCursorPosChange(const TFlatPoint& FlatPos)
{
    if (OnCursorPosChange)
        OnCursorPosChange(this, FlatPos);
}

void TCustomContainer::DoMeasureDistance(double Length, double LastLength, double DeltaX, double DeltaY,
                                         double Azimuth, double Angle)
{
    if (OnMeasureDistance)
        OnMeasureDistance(this, Length, LastLength, DeltaX, DeltaY, Azimuth, Angle);
}

void TCustomContainer::DoMeasureSquare(double Square, double Perimeter, double LastLength, double DeltaX,
                                       double DeltaY, double Azimuth, double Angle)
{
    if (OnMeasureSquare)
        OnMeasureSquare(this, Square, Perimeter, LastLength, DeltaX, DeltaY, Azimuth, Angle);
}

void TCustomContainer::DoGetQuickInfo(const TFlatPoint& FlatPos, std::string& QuickInfo)
{
    if (OnGetQuickInfo)
        OnGetQuickInfo(this, FlatPos, QuickInfo);
}

void TCustomContainer::DoScaleChange()
{
    if (OnScaleChange)
        OnScaleChange(this);
}

void TCustomContainer::DoValidateScale(double& Scale)
{
    // OnValidateScale may change Scale in place; ValidateScale takes its answer as it is.
    if (OnValidateScale)
        OnValidateScale(this, Scale);
}

void TCustomContainer::StatusMessage(const std::string& Message)
{
    // ClearStatusMessage sends an empty message through this method.
    if (OnStatusMessage)
        OnStatusMessage(this, Message);
}

// --- Hooks of the view operations and the cursor ------------------------

