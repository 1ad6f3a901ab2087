#pragma once
// Drag-docking of forms into one another, done by the program itself: the
// window system cannot put one top-level window inside another, so a form
// is docked by making it a child of its new site, and floated by making it
// a window again.
//
// TDockableForm is a form that can be docked (its host site, the size it
// floats with). A TDockTarget is a control that forms may be dropped on: a
// docking form, a docking host, a page control, a panel; a TDockSite is a
// target that holds the forms docked into it. TDockDrag carries one drag:
// it takes the dragged form and the mouse's screen points, asks the target
// under the mouse (DockOver), shows the dock rectangle as a checker outline
// and at the drop lets the target dock the form (DockDrop) or floats it.

#include "platform/forms/forms.h"
#include "platform/drawing/point_rect.h"

#include <memory>
#include <vector>

class TDockSite;
class TDockDrag;

enum TDragKind : uint8_t { dkDrag, dkDock };

class TDockableForm : public TForm {
public:
    explicit TDockableForm(TComponent* AOwner);
    ~TDockableForm() override;

    // With dkDock and the automatic drag mode, a left press on the form
    // itself starts a dock drag that follows the mouse (RunDockDrag).
    TDragKind DragKind = dkDock;

    // The site the form is docked in, none while it floats.
    TDockSite* HostDockSite() const { return Host; }
    bool Floating() const { return Host == nullptr; }
    // The size the form floats with, remembered when it is docked.
    int UndockWidth() const { return FloatWidth; }
    int UndockHeight() const { return FloatHeight; }

    // Takes the form out of its site (asking the site) and docks it into
    // Site with Align; false when the old site refused.
    bool ManualDock(TDockSite& Site, TAlign Align);
    // Takes the form out of its site and makes it a window with the outer
    // bounds ScreenRect; false when the old site refused.
    bool ManualFloat(const TRect& ScreenRect);

    // The form's rectangle on the screen.
    TRect ScreenRect() const;

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    // After the form was docked into a site, and after it was floated.
    virtual void Docked() {}
    virtual void Floated() {}

private:
    friend class TDockSite;
    bool LeaveSite(TDockSite* NewTarget);
    TDockSite* Host = nullptr;
    int FloatWidth = 0;
    int FloatHeight = 0;
};

// A control forms can be dropped on. Targets register themselves; the drag
// asks the innermost visible one under the mouse.
class TDockTarget {
public:
    virtual ~TDockTarget();
    // The control whose screen rectangle the mouse must be over.
    virtual TWinControl& TargetControl() = 0;
    // Whether the target takes drops now (a form docked into a host does
    // not; its host does).
    virtual bool TakesDrops() const { return true; }
    // Whether Drag may be dropped at the screen point; may set Drag's dock
    // rectangle.
    virtual bool DockOver(TDockDrag& Drag, TPoint Screen) = 0;
    virtual void DockDrop(TDockDrag& Drag, TPoint Screen) = 0;

protected:
    TDockTarget();
};

// A target that holds docked forms, in docking order.
class TDockSite : public TDockTarget {
public:
    // Clients still docked when the site goes are freed with it, as its
    // children; they forget the site first.
    ~TDockSite() override;

    const std::vector<TDockableForm*>& DockClients() const { return Clients; }
    int DockClientCount() const { return int(Clients.size()); }

    // Whether Client may leave for NewTarget (nullptr: floating); the site
    // forgets it afterwards.
    virtual bool UnDock(TDockableForm& Client, TDockSite* NewTarget);

protected:
    // Shows Client inside the site with Align, and takes it out again.
    virtual void PlaceClient(TDockableForm& Client, TAlign Align) = 0;
    virtual void ReleaseClient(TDockableForm& Client) = 0;
    // After a client arrived.
    virtual void ClientDocked(TDockableForm&) {}

private:
    friend class TDockableForm;
    std::vector<TDockableForm*> Clients;
};

// Whether Form is a drag source that docking forms and hosts take: a docking
// form or a conjoin host.
bool IsDockableSource(const TDockableForm& Form);

class TDockDrag {
public:
    explicit TDockDrag(TDockableForm& Control);
    ~TDockDrag();

    TDockableForm& Control() const { return Source; }
    // The rectangle the form would take (screen coordinates): set by the
    // target, else the form floating at the mouse with its undocked size.
    TRect DockRect;
    // The target under the last point and whether it accepted.
    TDockTarget* Target() const { return Over; }
    bool Accepted() const { return Accepts; }

    void DragTo(TPoint Screen);
    // Drops at Screen: the accepting target docks the form, or the form
    // floats at the dock rectangle.
    void Drop(TPoint Screen);

    // The window showing the outline, while it is shown.
    QWidget* Outline() const;

private:
    TDockableForm& Source;
    TDockTarget* Over = nullptr;
    bool Accepts = false;
    TPoint Grab;  // the mouse's offset from the form's corner at the start
    bool Started = false;
    std::unique_ptr<QWidget> OutlineWindow;
};

// Drags Form with the mouse from the client point Press (the left button
// held): the drag follows the mouse once it has moved the drag threshold,
// drops where the button is released, and ends without a drop on Escape.
void RunDockDrag(TDockableForm& Form, TPoint Press);

// The innermost target under the screen point that takes drops, leaving
// out Dragged and what lies inside it.
TDockTarget* FindDockTarget(TPoint Screen, const TDockableForm* Dragged);

// The brush of the drag outline: a checker of gray (128, 128, 128) and black.
QBrush DockOutlineBrush();
