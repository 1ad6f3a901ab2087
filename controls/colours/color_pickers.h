#pragma once
// The colour pickers: a hue strip, hue field or colour wheel
// (TColorCircle), a brightness bar (TColorMultiplier), a saturation x
// brightness field of one hue (TColorBar) and the RGB / CMY cube
// (TColorCube). Each shows its colour space as an image and moves a marker
// in it with the mouse, the keys and the mouse wheel.

#include "controls/colours/color_geometry.h"
#include "controls/colours/color_panels.h"

class TColorMultiplier : public TColorPanel {
public:
    explicit TColorMultiplier(TComponent* AOwner);

    double Value() const { return MultiValue; }
    // Clamped to 0..1; a change repaints and fires OnChange.
    void SetValue(double Value);
    // Sets the value without an event.
    void SetValueQuietly(double Value);
    TColor MultiColor() const { return FullColor; }
    // Value becomes the colour's brightness (no event); the bar shows its
    // hue and saturation at full brightness.
    void SetMultiColor(TColor Color);

    // Raised while a cube sets the bar from its own colour.
    bool Busy = false;

protected:
    void RedrawBuffer() override;
    std::optional<TColor> GetColorAt(int X, int Y) override;
    void PaintMarker(TCanvas& Canvas) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;

private:
    double MultiValue = 1;
    TColor FullColor = clWhite;
};

class TColorCircle : public TColorPanel {
public:
    explicit TColorCircle(TComponent* AOwner);

    TColorCircleType ColorCircleType() const { return CircleType; }
    void SetColorCircleType(TColorCircleType Value);
    int InsideRadius() const { return Inside; }
    void SetInsideRadius(int Value);
    bool WithControl() const { return Control; }
    void SetWithControl(bool Value);
    bool DecLightness() const { return FullVariation; }
    void SetDecLightness(bool Value);
    TColorMultiplier* ColorMultiplier() const { return Multiplier; }
    void SetColorMultiplier(TColorMultiplier* Value);

    TColor Color() const { return Current; }
    // Stores a different colour, moves the marker to it, fires OnChange.
    void SetColor(TColor Value);
    // Stores a different colour keeping the marker, fires OnChange.
    void TakeColor(TColor Value);
    // The colour under the marker becomes the colour (no event).
    void PickAtMarker();
    // Moves the marker (relative to the colour area) and takes the colour
    // under it.
    void MoveMarker(TPoint P);
    void UpdateMarker();
    TPoint Marker() const { return MarkerPos; }
    // The colour area in client coordinates.
    TRect ColorArea() const;

protected:
    void ResizeBuffer() override;
    void RedrawBuffer() override;
    std::optional<TColor> GetColorAt(int X, int Y) override;
    void PaintMarker(TCanvas& Canvas) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;

private:
    TCircleArea Area() const;
    void PlaceMarker(TPoint P);
    TColorCircleType CircleType = ccVerticalBar;
    int Inside = 0;
    bool Control = false;
    bool FullVariation = false;
    TColorMultiplier* Multiplier = nullptr;
    TColor Current = clBlack;
    TPoint MarkerPos;
    TWheelKeyState WheelKeys;
};

class TColorBar : public TColorPanel {
public:
    explicit TColorBar(TComponent* AOwner);

    int Hue() const { return BarHue; }
    // Takes the colour's hue; redraws the field when it changed.
    void SetHue(TColor Color);
    // Moves the marker to the colour's saturation and brightness (no event).
    void SetColorPosition(TColor Color);
    int Saturation() const;
    int Brightness() const;
    // Moves the marker within the field; a move fires OnChange.
    void MoveMarker(TPoint P);
    TPoint Marker() const { return MarkerPos; }
    int FieldWidth() const { return ClientWidth() - 10; }
    int FieldHeight() const { return ClientHeight() - 10; }

protected:
    void RedrawBuffer() override;
    // (X, Y) within the field.
    std::optional<TColor> GetColorAt(int X, int Y) override;
    void PaintMarker(TCanvas& Canvas) override;
    void Resize() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;

private:
    int BarHue = 0;
    TPoint MarkerPos;
    int OldFieldW = 0;
    int OldFieldH = 0;
};

class TColorCube : public TColorPanel {
public:
    explicit TColorCube(TComponent* AOwner);

    bool Decremental() const { return Subtractive; }
    void SetDecremental(bool Value);
    TColorMultiplier* ColorMultiplier() const { return Multiplier; }
    void SetColorMultiplier(TColorMultiplier* Value) { Multiplier = Value; }

    TColor Color() const { return Current; }
    // Stores a different colour and its channel ratios, fires OnChange.
    void SetColor(TColor Value);
    // The colour at the linked multiplier's brightness (no event).
    void ApplyMultiplier();
    const TCubeGeometry& Geometry() const { return Cube; }
    std::array<TPoint, 3> Handles() const { return CubeHandles(Cube, Current, Subtractive); }
    int HandleAt(int X, int Y) const { return CubeHandleAt(Cube, Handles(), X, Y); }

protected:
    void ResizeBuffer() override;
    void RedrawBuffer() override;
    std::optional<TColor> GetColorAt(int X, int Y) override;
    void PaintMarker(TCanvas& Canvas) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;

private:
    bool Subtractive = false;
    TColorMultiplier* Multiplier = nullptr;
    TColor Current = clBlack;
    double Ratios[3] = {0, 0, 0};
    TCubeGeometry Cube;
    int DraggedHandle = -1;
};

// Draws an anti-aliased line from (X1, Y1) to (X2, Y2) into a 24-bit
// bitmap: each step along the longer axis blends Color into the pixel on
// the line and its two neighbours by their distance from the ideal line
// (the square root of the coverage for subtractive colours).
void DrawSmoothLine(TBitmap& Bitmap, TPoint From, TPoint To, TColor Color, bool Subtractive);
