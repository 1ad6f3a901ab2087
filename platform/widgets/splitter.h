#pragma once
// TSplitter: a bar aligned between an aligned control and the rest of its
// parent; dragging it resizes that control (the one on the splitter's
// aligned side). Neither the control nor the room left on the other side
// (the client-aligned control, or the parent's free width) becomes smaller
// than MinSize.
//
//   tree->SetAlign(alLeft);
//   auto* splitter = new TSplitter(form);   // alLeft after the tree
//   splitter->SetParent(form);
//   splitter->SetLeft(tree->Width());
//   view->SetAlign(alClient);

#include "platform/forms/graphic_control.h"

#include <QPointer>

// How a drag shows: not at all until the release, as a line (solid or
// halftone) where the split will be, or by resizing as the mouse moves.
enum TResizeStyle : uint8_t { rsNone, rsLine, rsUpdate, rsPattern };

class TSplitter : public TGraphicControl {
public:
    explicit TSplitter(TComponent* AOwner);
    ~TSplitter() override;

    int MinSize() const { return Minimum; }
    void SetMinSize(int Value);
    TResizeStyle ResizeStyle = rsPattern;

    // The control the splitter resizes: the visible sibling touching its
    // aligned side; nullptr when there is none.
    TControl* Neighbour() const;

    // After a drag changed the control's size.
    TNotifyEvent OnMoved;

protected:
    void Paint() override;
    void Resize() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    bool Horizontal() const { return Align() == alLeft || Align() == alRight; }
    // The mouse's position along the split direction, parent coordinates.
    int ParentPos(int X, int Y) const;
    int SizeAt(int X, int Y) const;
    // Largest size the control may take: the room on the other side keeps
    // MinSize.
    int MaxSize() const;
    void ApplySize(int Size);
    void ShowLine(int Size);

    int Minimum = 30;
    QPointer<TControl> Control;  // during a drag
    int DownPos = 0;
    int StartSize = 0;
    int Largest = 0;
    int NewSize = 0;
    QWidget* Line = nullptr;     // the line shown during a drag
};
