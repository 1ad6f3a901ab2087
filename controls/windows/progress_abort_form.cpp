/*
 * Builds a fixed-layout stay-on-top dialog that shows an operation's progress and asks whether to
 * abort it. RunProgressAbortForm creates the form, fills its value labels through ShowTexts and
 * returns the button's modal result. InstallProgressAbortForm registers it as the platform's
 * progress-abort hook.
 */
#include "controls/windows/progress_abort_form.h"

#include "controls/text/text_label.h"
#include "platform/widgets/buttons.h"
#include "platform/forms/control_canvas.h"
#include "platform/drawing/classic_look.h"
#include "platform/forms/graphic_control.h"

#include <memory>

namespace {

// The etched line between the figures and the question.
class TSeparatorLine : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;

protected:
    // An etched edge along the top of the client rectangle.
    void Paint() override
    {
        TRect r = ClientRect();
        DrawEdge(Canvas()->GetHandle(), r, EDGE_ETCHED, BF_TOP);
    }
};

TTextLabel* Label(TProgressAbortForm* Form, const char* Name, const std::string& Caption, int Top, bool Value)
{
    // Value labels are indented to 24 and drawn in navy; heading labels sit at 8. AutoSize is off,
    // so every label keeps its 295 x 17 size.
    auto* label = PlaceControl<TTextLabel>(Form, Form, Name, Value ? 24 : 8, Top, 295, 17);
    label->SetAutoSize(false);
    label->SetCaption(Caption);
    if (Value) {
        TFont font = label->Font();
        font.Color = clNavy;
        label->SetFont(font);
    }
    return label;
}

TButton* Button(TProgressAbortForm* Form, const char* Name, const std::string& Caption, int Left,
                TModalResult Result)
{
    // All buttons share one row at 164, each 100 x 25.
    auto* button = PlaceControl<TButton>(Form, Form, Name, Left, 164, 100, 25);
    button->SetCaption(Caption);
    button->ModalResult = Result;
    return button;
}

}  // namespace

TProgressAbortForm::TProgressAbortForm(TComponent* owner) : TForm(owner)
{
    SetCaption("Прерывание операции");
    SetBorderStyle(bsDialog);
    SetFormStyle(fsStayOnTop);
    SetPosition(poOwnerFormCenter);
    SetClientSize(327, 196);
    Label(this, "LabelProgress", "Операция:", 8, false);
    LabelProgressText = Label(this, "LabelProgressText", "", 24, true);
    Label(this, "LabelComplete", "Выполнено:", 44, false);
    LabelCompleteValue = Label(this, "LabelCompleteValue", "", 60, true);
    LabelTime = Label(this, "LabelTime", "Время выполнения:", 80, false);
    LabelTimeValue = Label(this, "LabelTimeValue", "", 96, true);
    // The time and time-remaining pairs share rows 80 and 96. The remaining pair moves right to
    // 168 and 184, and both value labels are narrowed to 135 so they do not overlap.
    LabelTimeRest = Label(this, "LabelTimeRest", "Времени осталось:", 80, false);
    LabelTimeRest->SetLeft(168);
    LabelTimeRestValue = Label(this, "LabelTimeRestValue", "", 96, true);
    LabelTimeRestValue->SetBounds(184, 96, 135, 17);
    LabelTimeValue->SetWidth(135);
    PlaceControl<TSeparatorLine>(this, this, "Separator", 8, 120, 311, 2);
    Label(this, "LabelQuestion", "Прервать выполнение операции?", 132, false);
    ButtonYes = Button(this, "ButtonYes", "&Прервать", 8, mrYes);
    ButtonAll = Button(this, "ButtonAll", "&Прервать все", 113, mrAll);
    ButtonNo = Button(this, "ButtonNo", "&Нет", 219, mrNo);
    // Escape gives mrNo and Enter gives mrYes.
    ButtonNo->Cancel = true;
    ButtonYes->Default = true;
}

void TProgressAbortForm::ShowTexts(const TProgressAbortFormTexts& texts)
{
    // The abort-all button is shown only when the texts ask for it.
    ButtonAll->SetVisible(texts.ShowAbortAll);
    LabelProgressText->SetCaption(texts.Caption);
    LabelCompleteValue->SetCaption(texts.Complete);
    LabelTimeValue->SetCaption(texts.Time);
    LabelTimeRestValue->SetCaption(texts.TimeRest);
}

TModalResult RunProgressAbortForm(const TProgressAbortFormTexts& texts)
{
    // The form has no owner. The unique_ptr frees it once ShowModal returns.
    const auto form = std::make_unique<TProgressAbortForm>(nullptr);
    form->ShowTexts(texts);
    return form->ShowModal();
}

void InstallProgressAbortForm() { SetProgressAbortFormHook(RunProgressAbortForm); }
