#pragma once
// TScrollBox: a windowed container whose children may reach beyond its
// client area; scroll bars appear while they do. The children's bounds stay
// in the visible client coordinates, so scrolling moves them: a child whose
// Top is T lies at T + VertScrollPosition() in the scrolled content.
//
//   auto* box = new TScrollBox(form);
//   child->SetParent(box);
//   box->SetVertScrollPosition(child->Top() + box->VertScrollPosition());

#include "platform/forms/controls.h"

class TScrollBox : public TWinControl {
public:
    explicit TScrollBox(TComponent* AOwner);

    // How far the content is scrolled; setting keeps the position within
    // 0..content size − client size and moves the children.
    int VertScrollPosition() const { return Position[1]; }
    void SetVertScrollPosition(int Value) { ScrollTo(1, Value); }
    int HorzScrollPosition() const { return Position[0]; }
    void SetHorzScrollPosition(int Value) { ScrollTo(0, Value); }

    // Shows the bars the children's extent needs now (a child that grew).
    void UpdateScrollBars();

    // How far a click on the arrow of the horizontal (Bar 0) or vertical
    // (Bar 1) scroll bar moves the content, in pixels: 8 unless the box
    // shows lines or columns of a size of their own.
    int LineStep(int Bar) const { return Line[Bar]; }
    void SetLineStep(int Bar, int Value);

    void Resize() override;

protected:
    void WndProc(TMessage& Message) override;

private:
    // The right (Bar 0) or bottom (Bar 1) of the content.
    int ContentExtent(int Bar) const;
    int ClientExtent(int Bar) const;
    void ScrollTo(int Bar, int Value);
    void Scroll(int Bar, int Code, int Track);

    int Position[2] = {0, 0};
    int Line[2] = {8, 8};
    bool Updating = false;
};
