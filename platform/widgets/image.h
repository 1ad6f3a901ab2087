#pragma once
// TImage: a control showing a picture, at its own size from the top-left
// corner, centred, stretched to the control, or scaled down (or, with
// Stretch, up) keeping its proportions.

#include "platform/forms/graphic_control.h"
#include "platform/drawing/picture.h"

class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* AOwner);

    TPicture& Picture() { return ImagePicture; }
    const TPicture& Picture() const { return ImagePicture; }

    bool Stretch() const { return Stretched; }
    void SetStretch(bool Value);
    // Scaled keeping width : height, down when too large, and up too with
    // Stretch.
    bool Proportional() const { return KeepAspect; }
    void SetProportional(bool Value);
    bool Center() const { return Centered; }
    void SetCenter(bool Value);
    // The bitmap's transparent colour lets the parent's background colour
    // show through (the control sets the bitmap's Transparent whenever the
    // picture changes).
    bool Transparent() const { return SeeThrough; }
    void SetTransparent(bool Value);
    // The control takes the picture's size whenever the picture changes.
    bool AutoSize() const { return FitsPicture; }
    void SetAutoSize(bool Value);

    // Where the picture is drawn, in client coordinates.
    TRect DestRect() const;

protected:
    void Paint() override;

private:
    void PictureChanged();
    TPicture ImagePicture;
    bool Stretched = false;
    bool KeepAspect = false;
    bool Centered = false;
    bool SeeThrough = false;
    bool FitsPicture = false;
};
