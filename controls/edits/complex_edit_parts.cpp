/*
 * The drop button either paints its glyph or draws a combo arrow itself. The postfix area and the
 * face hand their painting to the edit: the face does so through its own canvas.
 */
#include "controls/edits/complex_edit_parts.h"

#include "controls/windows/themed_parts.h"
#include "platform/forms/control_canvas.h"
#include "platform/drawing/classic_look.h"
#include "platform/drawing/screen_image.h"
#include "platform/drawing/themes.h"


TComboSpeedButton::TComboSpeedButton(TComponent* owner, TCustomComplexEdit* edit)
    : TSpeedButton(owner), OwnerEdit(edit)
{
}

void TComboSpeedButton::Paint()
{
    if (HasGlyph()) {
        TSpeedButton::Paint();
        return;
    }
    TRect r = ClientRect();
    HDC dc = Canvas()->GetHandle();
    if (!ThemesEnabled()) {
        // The classic arrow looks flat and pushed while down, and inactive while disabled.
        unsigned state = DFCS_SCROLLCOMBOBOX | DFCS_ADJUSTRECT;
        if (Down())
            state |= DFCS_PUSHED | DFCS_FLAT;
        if (!Enabled())
            state |= DFCS_INACTIVE;
        DrawFrameControl(dc, r, DFC_SCROLL, state);
        return;
    }
    DrawThemedComboButton(this, *Canvas(), r, Enabled(), MouseInControl(), Down());
}

TPostfixControl::TPostfixControl(TComponent* owner, TCustomComplexEdit* edit) : TCustomControl(owner), OwnerEdit(edit)
{
    // A click on the postfix area never takes the focus away from the edit.
    setFocusPolicy(Qt::NoFocus);
}

void TPostfixControl::Paint()
{
    OwnerEdit->PaintPostfix(*Canvas(), ClientRect());
}

TEditFace::TEditFace(TCustomComplexEdit* edit)
    : QWidget(edit), OwnerEdit(edit), Canvas(std::make_unique<TControlCanvas>(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // Each repaint of the face is drawn by the edit's PaintFace onto this face's canvas.
    PaintThroughCanvas(*Canvas, [this] { OwnerEdit->PaintFace(*Canvas); });
}

TEditFace::~TEditFace()
{
    // Clears this widget's screen-image paint handler before the face and its canvas are freed.
    TScreenImage::Of(this).OnPaint = nullptr;
}
