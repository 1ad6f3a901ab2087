/*
 * Provides the progress window and the hook functions that drive it. InstallProgressHooks routes
 * the facility's begin, end, position and caption events here. The first begin creates the window,
 * owned by the application and kept in GeodesyProgressForm; later begins reuse it, and an end
 * closes and deletes it. Position and caption calls do nothing while no window exists, and each
 * caption change refits the window with ProgressWindowLayout.
 */
#include "editor/dialogs/progress_window.h"

#include "editor/dialogs/progress_window_layout.h"
#include "foundation/progress.h"
#include "platform/forms/modal_watch.h"
#include "platform/system/application.h"
#include "platform/widgets/bevel.h"
#include "platform/widgets/label.h"
#include "platform/widgets/progress_bar.h"

// Null before the first begin and again after each end.
TGeodesyProgressForm* GeodesyProgressForm = nullptr;

TGeodesyProgressForm::TGeodesyProgressForm(TComponent* owner) : TForm(owner)
{
    SetName("GeodesyProgressForm");
    SetBorderStyle(bsNone);
    SetFormStyle(fsStayOnTop);
    SetPosition(poMainFormCenter);
    SetColor(clBtnFace);
    TFont font = Font();
    font.Name = "MS Sans Serif";
    font.Height = -11;
    SetFont(font);
    SetClientSize(466, 32);

    Bevel1 = PlaceControl<TBevel>(this, this, "Bevel1", 0, 0, 466, 32);
    Bevel1->SetAlign(alClient);
    Bevel1->SetShape(bsFrame);
    Bevel1->SetStyle(bsRaised);
    Label1 = PlaceControl<TLabel>(this, this, "Label1", 8, 10, 0, 13);
    Label1->SetAutoSize(true);
    ProgressBar1 = PlaceControl<TProgressBar>(this, this, "ProgressBar1", 50, 8, 329, 17);
    // The hint is sized to its text (70 pixels in the designed font) and
    // keeps its right edge 9 pixels from the window's.
    Label2 = PlaceControl<TLabel>(this, this, "Label2", 387, 10, 70, 13);
    Label2->SetCaption("(Esc - отмена)");
    // 457 is the designed width 466 less the 9-pixel margin.
    Label2->SetLeft(457 - Label2->Width());
    Label2->SetAnchors(akTop | akRight);
    // A question or a dialog that waits for the user is not covered; the
    // window is back when it was answered and the operation goes on.
    ModalWatch = std::make_unique<TModalWatch>([this] { Hide(); }, [this] { Show(); });
}

TGeodesyProgressForm::~TGeodesyProgressForm() = default;

void InstallProgressHooks()
{
    TProgressHooks& hooks = ProgressHooks();
    hooks.OnBegin = BeginProgressWindow;
    hooks.OnEnd = EndProgressWindow;
    hooks.OnPosition = SetProgressWindowPosition;
    hooks.OnCaption = SetProgressCaption;
    // Empty handlers, so these facility calls do nothing here.
    hooks.OnAbortEnabledChange = [](bool) {};
    hooks.OnIdle = [] {};
}

void BeginProgressWindow(int32_t max, const std::string& caption, bool)
{
    // A nested begin reuses the window and only resets the maximum and the text.
    if (!GeodesyProgressForm)
        GeodesyProgressForm = new TGeodesyProgressForm(Application());
    GeodesyProgressForm->Show();
    GeodesyProgressForm->ProgressBar1->SetMax(max);
    SetProgressCaption(caption);
}

void EndProgressWindow()
{
    if (!GeodesyProgressForm)
        return;
    TGeodesyProgressForm* form = GeodesyProgressForm;
    // Cleared before Close, so hook calls made while closing find no window.
    GeodesyProgressForm = nullptr;
    form->Close();
    delete form;
}

void SetProgressWindowPosition(int32_t position)
{
    if (GeodesyProgressForm)
        GeodesyProgressForm->ProgressBar1->SetPosition(position);
}

void SetProgressCaption(const std::string& caption)
{
    TGeodesyProgressForm* form = GeodesyProgressForm;
    if (!form)
        return;
    TLabel* text = form->Label1;
    text->SetCaption(caption);
    // Hint visibility is read again at each caption change.
    form->Label2->SetVisible(GetProgressAbortEnabled());
    // Label1 auto-sizes, so its width already fits the new caption.
    const TProgressWindowLayout layout = ProgressWindowLayout(
        text->Left(), text->Width(), form->ProgressBar1->Width(), form->Label2->Visible(), form->Label2->Width());
    form->SetClientSize(layout.ClientWidth, form->ClientHeight());
    form->ProgressBar1->SetLeft(layout.BarLeft);
    form->Repaint();
}
