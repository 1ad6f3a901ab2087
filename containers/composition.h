#pragma once
// TComposition: a coordinate system that several containers share. It holds
// the orientation of the model axes and a rotation (its own transformation
// step in the chain of every container attached to it), the standard scales
// offered to the user, the bookmarks (named views), scale limits, a
// background colour and a scroll-bar switch, and it is stored as a value
// stream. A container with a composition takes the model's transformation
// steps from it instead of from its own axes.

#include "containers/container_transformator.h"
#include "foundation/automation/com_object_link.h"
#include "foundation/geometry/system_axes.h"
#include "platform/drawing/colors.h"
#include "platform/forms/components.h"
#include "platform/system/shortcuts.h"
#include "platform/files/stream.h"

#include <memory>
#include <string>
#include <vector>

class IComposition;
class IContainerBookmark;
class IStandardScale;
class TComposition;
class TCustomContainer;

// Model -> flat: the composition's axes to the standard axes, then its
// rotation counter-clockwise; flat -> model the reverse.
class TCompositionTransformationStep : public TTransformationStep {
public:
    explicit TCompositionTransformationStep(TComposition* AComposition) : Composition(AComposition) {}

    void Forward(int Count, const TDoublePoint* Source, TDoublePoint* Dest) override;
    void Backward(int Count, const TDoublePoint* Source, TDoublePoint* Dest) override;
    // The angle in standard axes plus the rotation; P is not used.
    double ForwardAngle(const TModelPoint& P, double Angle) override;
    // Undoes ForwardAngle.
    double BackwardAngle(const TModelPoint& P, double Angle) override;
    bool IsMirrored() override;

    TComposition* Composition;
};

// A scale offered to the user, with its place in the scale selector's
// shortcut table (0 none, 1..9 Ctrl+1..Ctrl+9, 10 Ctrl+0).
class TStandardScale {
public:
    TStandardScale() = default;
    TStandardScale(double AScale, int AHotKey) : Scale(AScale), HotKey(AHotKey) {}
    // A copy has the values only; its automation object is its own.
    TStandardScale(const TStandardScale& Other) : Scale(Other.Scale), HotKey(Other.HotKey) {}
    TStandardScale& operator=(const TStandardScale& Other)
    {
        Scale = Other.Scale;
        HotKey = Other.HotKey;
        return *this;
    }

    // The automation object (composition_objects.h), made on the first
    // request; whichever of the two goes first clears the other's link.
    TComObjectLink ComObject{this};
    ComPtr<IStandardScale> GetInterface();

    double Scale = 1.0;
    int HotKey = 0;

    // "1:500", followed by " (Ctrl+3)" when the hot key names a shortcut.
    std::string GetText() const;
    // 0 for the hot key 0 and for hot keys outside the table.
    TShortCut GetShortCut() const;
};

// A named view: the flat point at the centre of the view and the scale.
class TContainerBookmark {
public:
    TContainerBookmark() = default;
    // A copy has the values only; its automation object is its own.
    TContainerBookmark(const TContainerBookmark& Other)
        : ViewCenter(Other.ViewCenter), ViewScale(Other.ViewScale), Name(Other.Name), Number(Other.Number)
    {
    }
    TContainerBookmark& operator=(const TContainerBookmark& Other)
    {
        ViewCenter = Other.ViewCenter;
        ViewScale = Other.ViewScale;
        Name = Other.Name;
        Number = Other.Number;
        return *this;
    }

    // The automation object (composition_objects.h), made on the first
    // request; whichever of the two goes first clears the other's link.
    TComObjectLink ComObject{this};
    ComPtr<IContainerBookmark> GetInterface();

    TFlatPoint ViewCenter{0, 0};
    double ViewScale = 0;
    std::string Name;
    // Unique among the composition's bookmarks when AddBookmark made it.
    int Number = 0;
};

class TComposition : public TComponent {
public:
    explicit TComposition(TComponent* AOwner = nullptr);
    // Detaches every container, which redraws without it.
    ~TComposition() override;

    // The automation object of the class GetAutomationClass names
    // (composition_objects.h), made on the first request; whichever of the
    // two goes first clears the other's link.
    TComObjectLink ComObject{this};
    ComPtr<IComposition> GetInterface();
    virtual TComClass<TComposition> GetAutomationClass();

    // --- Axes -------------------------------------------------------------
    TSystemAxes SystemAxes() const { return FSystemAxes; }
    void SetSystemAxes(TSystemAxes Value);
    // Radians, counter-clockwise.
    double SystemAxesRotation() const { return FSystemAxesRotation; }
    void SetSystemAxesRotation(double Value);
    double RotationCos() const { return FRotationCos; }
    double RotationSin() const { return FRotationSin; }
    // Kept in form files only when not zero within 1e-12.
    bool IsSystemAxesRotationStored() const;
    // Adds the composition's step to List unless the axes are standard and
    // not rotated; Kind is not looked at.
    virtual void FillSteps(TTransformKind Kind, TTransformationStepList& List);

    // --- Plain settings ---------------------------------------------------
    // Read and written by the automation object only; the first two are
    // stored.
    bool StoredFlag1 = false;
    bool StoredFlag2 = false;
    bool UnstoredFlag = false;
    TColor BackColor = clWindow;
    // Kept for the composition's users; the containers have their own.
    double MinScale = 1e-33;
    double MaxScale = 1e33;
    bool ShowScrollBars() const { return FShowScrollBars; }
    void SetShowScrollBars(bool Value);

    // --- Modification -----------------------------------------------------
    bool Modified() const { return FModified; }
    // OnModified fires when Modified turns True.
    virtual void SetModified(bool Value, int Reserved = 0);
    TNotifyEvent OnModified;

    // --- Containers (kept by TCustomContainer::SetComposition) -----------
    std::vector<TCustomContainer*> Containers;
    int GetContainerCount() const { return int(Containers.size()); }
    TCustomContainer* GetContainer(int Index) const;
    // Null when there is none.
    TCustomContainer* FirstContainer() const;
    void InvalidateAll();
    // Every container's view-change hook, then a full redraw.
    void ViewChangedAll();

    // --- Bookmarks --------------------------------------------------------
    std::vector<std::unique_ptr<TContainerBookmark>> Bookmarks;
    int GetBookmarkCount() const { return int(Bookmarks.size()); }
    TContainerBookmark* GetBookmark(int Index) const;
    // A bookmark of Container's view named "Закладка N" with the first free
    // N and the smallest free number; blank without a container.
    TContainerBookmark* AddBookmark(TCustomContainer* Container);
    void DeleteBookmark(int Index);
    // Centres Container's view on the bookmark at its scale, animated.
    void GoToBookmark(TCustomContainer* Container, int Index);
    void ClearBookmarks();

    // --- Standard scales --------------------------------------------------
    // One at creation: 1.0 on Ctrl+1.
    std::vector<std::unique_ptr<TStandardScale>> StandardScales;

    // --- Streaming --------------------------------------------------------
    virtual void SaveToStream(TStream& Stream);
    // Takes the stored state over only when the whole record was read: a
    // newer version raises EVersionMismatch, a short stream the stream's
    // read error, and the composition stays as it was.
    virtual void LoadFromStream(TStream& Stream);

private:
    // The stored record's values, read whole before any is taken over.
    struct TStoredState;
    void ReadState(TStream& Stream, TStoredState& State);

    TSystemAxes FSystemAxes = saXright_Yup;
    double FSystemAxesRotation = 0;
    double FRotationCos = 1;
    double FRotationSin = 0;
    std::unique_ptr<TCompositionTransformationStep> Step;
    bool FModified = false;
    bool FShowScrollBars = true;
};
