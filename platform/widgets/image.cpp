/*
 * Shows a picture inside a graphic control. Each setter stores its flag and repaints. The
 * transparency and auto-size setters also rerun the picture-changed step, which the picture's
 * change notification calls as well. That step copies the transparency flag onto the bitmap, sizes
 * the control to the picture when auto-size is on, and repaints. Paint fills the client area with
 * the parent's colour, then stretch-draws the bitmap into the rectangle that DestRect works out
 * from the stretch, proportional and centre flags.
 */
#include "platform/widgets/image.h"

#include "platform/forms/control_canvas.h"

TImage::TImage(TComponent* owner) : TGraphicControl(owner)
{
    resize(105, 105);
    // The picture calls back whenever its graphic changes, so transparency and auto-size are
    // applied again to every new picture.
    ImagePicture.OnChange = [this] { PictureChanged(); };
}

void TImage::SetStretch(bool value)
{
    Stretched = value;
    Invalidate();
}

void TImage::SetProportional(bool value)
{
    KeepAspect = value;
    Invalidate();
}

void TImage::SetCenter(bool value)
{
    Centered = value;
    Invalidate();
}

void TImage::SetTransparent(bool value)
{
    SeeThrough = value;
    PictureChanged();
}

void TImage::SetAutoSize(bool value)
{
    FitsPicture = value;
    PictureChanged();
}

void TImage::PictureChanged()
{
    if (TBitmap* bitmap = ImagePicture.Graphic())
        bitmap->Transparent = SeeThrough;
    // A missing picture, or one with a zero width or height, leaves the bounds alone, so clearing
    // the picture never shrinks the control to nothing.
    if (FitsPicture && ImagePicture.Graphic() && ImagePicture.Width() > 0 && ImagePicture.Height() > 0)
        SetBounds(Left(), Top(), ImagePicture.Width(), ImagePicture.Height());
    Invalidate();
}

TRect TImage::DestRect() const
{
    int w = ImagePicture.Width(), h = ImagePicture.Height();
    const int cw = ClientWidth(), ch = ClientHeight();
    // Scaling happens when stretching, or when proportional and the picture is larger than the
    // client area in either direction; a proportional picture that fits keeps its own size.
    // Example: a 200x100 picture in a 100x100 client area takes the w > h branch and becomes
    // 100x50.
    if (Stretched || (KeepAspect && (w > cw || h > ch))) {
        if (KeepAspect && w > 0 && h > 0) {
            // The longer side fills the control unless the other would then
            // overflow it.
            const double aspect = double(w) / h;
            if (w > h) {
                w = cw;
                h = int(cw / aspect);
                // Example: a 300x100 picture in a 100x20 client area has aspect 3, so w becomes
                // 100 and h becomes 33; 33 exceeds 20, so h becomes 20 and w becomes 60.
                if (h > ch) {
                    h = ch;
                    w = int(ch * aspect);
                }
            } else {
                h = ch;
                w = int(ch * aspect);
                if (w > cw) {
                    w = cw;
                    h = int(cw / aspect);
                }
            }
        } else {
            // Stretching without proportion, or a picture with a zero side, fills the whole client
            // area.
            w = cw;
            h = ch;
        }
    }
    TRect r{0, 0, w, h};
    if (Centered) {
        // When the picture is larger than the client area the offsets are negative, so the
        // picture's middle stays in the middle and its edges are clipped.
        const int dx = (cw - w) / 2, dy = (ch - h) / 2;
        r = {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
    }
    return r;
}

void TImage::Paint()
{
    // What the picture leaves uncovered (or transparent) shows the parent's
    // background.
    TCanvas& canvas = *Canvas();
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = Parent() ? Parent()->Color() : Color();
    canvas.FillRect(ClientRect());
    const TBitmap* bitmap = ImagePicture.Graphic();
    if (!bitmap || bitmap->Empty())
        return;
    // When DestRect has kept the picture's own size, StretchDraw draws it unscaled.
    canvas.StretchDraw(DestRect(), *bitmap);
}
