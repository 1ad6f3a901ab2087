// The form side of TStorage: hooking the owner form's events, and saving
// and restoring its placement, active control and stored properties.

#include "foundation/storage/storage.h"

#include "platform/system/application.h"
#include "platform/drawing/system_metrics.h"
#include "platform/text/format.h"
#include "platform/forms/forms.h"
#include "platform/forms/window_placement.h"

#include <charconv>

namespace {

// Word Index (from 1) of Text, words being separated by blanks or commas,
// as an integer; a missing or non-numeric word counts 0.
int32_t IntegerWord(const std::string& Text, int Index)
{
    // Separators that run together count as one. For "10, 20,,30", Index 3 gives 30, and Index 5
    // runs past the end and gives 0.
    size_t at = 0;
    for (int word = 1;; ++word) {
        at = Text.find_first_not_of(" ,", at);
        if (at == std::string::npos)
            return 0;
        // find_first_of returns npos for the last word, and the min turns that into the end of
        // Text.
        const size_t end = std::min(Text.find_first_of(" ,", at), Text.size());
        if (word == Index) {
            int32_t value = 0;
            const auto [stop, error] = std::from_chars(Text.data() + at, Text.data() + end, value);
            // A word with trailing characters, such as "12px", fails the stop check and counts 0.
            // A leading minus is accepted, so negative coordinates survive.
            return error == std::errc() && stop == Text.data() + end ? value : 0;
        }
        at = end;
    }
}

// The rectangle a form without stored placement is placed in.
TRect ReferenceRect(TDefaultWindowPos Pos)
{
    TForm* main = Application() ? Application()->MainForm : nullptr;
    // Pos / 9 picks the rectangle, with fallbacks. Without a main form, group 0 uses the screen.
    // Group 1 prefers the active form, then the main form, then the screen. Values from 27 up fall
    // to the work area.
    switch (Pos / 9) {
    case 0:
        return main ? main->BoundsRect() : ScreenRect();
    case 1:
        if (TForm* active = ActiveForm())
            return active->BoundsRect();
        return main ? main->BoundsRect() : ScreenRect();
    case 2:
        return ScreenRect();
    default:
        return WorkAreaRect();
    }
}

// The low edge of a span of Size placed by Where (0 centre, 1 low, 2 high)
// in Low .. High.
int32_t Place(int Where, int32_t Low, int32_t High, int32_t Size)
{
    // Integer division. Example: Low 0, High 1000, Size 300 gives 350 for centre, 0 for low and
    // 700 for high.
    return Where == 0 ? (Low + High - Size) / 2 : Where == 1 ? Low : High - Size;
}

bool CannotBeResized(TFormBorderStyle Style)
{
    // For these styles, RestorePosition takes the size from the form rather than from the stored
    // rectangle.
    return Style == bsNone || Style == bsSingle || Style == bsDialog || Style == bsToolWindow;
}

} // namespace

TForm* TStorage::OwnerForm() const
{
    return dynamic_cast<TForm*>(Owner());
}

std::string TStorage::GetSectionName() const
{
    // The cached name wins, so saving during the form's destruction still writes under the form's
    // own class.
    if (!sectionName_.empty())
        return sectionName_;
    const TForm* form = OwnerForm();
    return form ? form->ClassName() : "TUniversalForm";
}

void TStorage::Loaded()
{
    TComponent::Loaded();
    // Hooking waits for Loaded, when the owner's components exist, so ResolveStoredProps can find
    // them by name.
    HookForm();
    if (OwnerForm())
        ResolveStoredProps();
}

void TStorage::HookForm()
{
    TForm* form = OwnerForm();
    // hooked_ keeps a second call from capturing the storage's own handlers as the previous ones,
    // which would make those handlers call themselves.
    if (!form || hooked_)
        return;
    hooked_ = true;
    // The form's own class is known now; while the form is destroyed its
    // class reads as the base's.
    sectionName_ = form->ClassName();
    previousShow_ = form->OnShow;
    previousHide_ = form->OnHide;
    previousCloseQuery_ = form->OnCloseQuery;
    previousDestroy_ = form->OnDestroy;
    // Restoring runs before the form's own handler, so that handler already sees the restored
    // values.
    form->OnShow = [this](TObject* sender) {
        if (Active)
            Restore();
        if (previousShow_)
            previousShow_(sender);
    };
    // Saves after the previous handler, and only when closing is still allowed. A vetoed close
    // saves nothing.
    form->OnCloseQuery = [this](TObject* sender, bool& canClose) {
        if (previousCloseQuery_)
            previousCloseQuery_(sender, canClose);
        if (Active && canClose)
            Save();
    };
    form->OnHide = [this](TObject* sender) {
        // Hide and destroy save only when no save has happened since the last restore, so a close
        // followed by a hide or a destroy writes once.
        if (Active && !saved_)
            Save();
        if (previousHide_)
            previousHide_(sender);
    };
    form->OnDestroy = [this](TObject* sender) {
        if (Active && !saved_)
            Save();
        if (previousDestroy_)
            previousDestroy_(sender);
    };
}

void TStorage::UnhookForm()
{
    // A form that is being destroyed keeps what it has: its handlers go
    // with it.
    if (!hooked_ || !Owner() || (Owner()->ComponentState() & csDestroying))
        return;
    TForm* form = OwnerForm();
    if (!form)
        return;
    form->OnShow = previousShow_;
    form->OnHide = previousHide_;
    form->OnCloseQuery = previousCloseQuery_;
    form->OnDestroy = previousDestroy_;
    // Once unhooked, a later HookForm can hook the form again.
    hooked_ = false;
}

TPropsStorage TStorage::PropsStorage()
{
    // Entries are renamed first so that they match the components' current names. The reader and
    // writer callbacks then route into both hives through PropsReadString and PropsWriteString.
    RenameStoredProps();
    TPropsStorage props(StoredProps, GetSectionName());
    props.OnReadString = [this](const std::string& section, const std::string& name, const std::string& value) {
        return PropsReadString(section, name, value);
    };
    props.OnWriteString = [this](const std::string& section, const std::string& name, const std::string& value) {
        PropsWriteString(section, name, value);
    };
    return props;
}

void TStorage::Save()
{
    TForm* form = OwnerForm();
    if (!form)
        return;
    // The guard frees both registry files on every exit, including when a write raises, so each
    // save opens the keys afresh.
    struct TFree {
        TStorage& Storage;
        ~TFree() { Storage.FreeFiles(); }
    } free{*this};
    SavePlacement(*form);
    // A control's name is written only when the form has an active control. Otherwise the old
    // value stays.
    if ((Options & soActiveControl) && form->ActiveControl())
        WriteString("ActiveControl", form->ActiveControl()->Name());
    DoSave();
    // saved_ is set only after every write has succeeded. A write that raises leaves it false, so
    // a later hide or destroy tries again.
    saved_ = true;
}

void TStorage::SavePlacement(TForm& Form)
{
    const TWindowPlacement p = GetWindowPlacement(Form);
    WriteInteger("Flags", static_cast<int32_t>(p.Flags));
    WriteInteger("ShowCmd", static_cast<int32_t>(p.ShowCmd));
    // Positions are stored as comma-separated text, which RestorePosition parses back with
    // IntegerWord. Example: NormPos "100,50,740,530".
    WriteString("MinMaxPos", Format("%d,%d,%d,%d", {p.MinPosition.X, p.MinPosition.Y, p.MaxPosition.X, p.MaxPosition.Y}));
    const TRect& r = p.NormalPosition;
    WriteString("NormPos", Format("%d,%d,%d,%d", {r.Left, r.Top, r.Right, r.Bottom}));
}

void TStorage::DoSave()
{
    try {
        PropsStorage().StoreProperties();
    } catch (const std::exception&) {
        // A property that cannot be stored must not keep the placement
        // from being saved or the form from closing.
    }
    bool proceed = true;
    // The filter is asked only when an OnSave handler exists. proceed starts true, so without a
    // filter the handler runs.
    if (OnSave && OnSaveFilter)
        OnSaveFilter(this, proceed);
    if (OnSave && proceed)
        OnSave(this);
}

void TStorage::Restore()
{
    TForm* form = OwnerForm();
    if (!form)
        return;
    struct TFree {
        TStorage& Storage;
        ~TFree() { Storage.FreeFiles(); }
    } free{*this};
    // Clearing saved_ makes the next hide or destroy save again.
    saved_ = false;
    RestorePlacement(*form);
    DoRestore();
    // The active control is chosen last, after the properties are loaded, and only if it is
    // visible and enabled at that point. A name that finds no windowed control leaves the focus as
    // it is.
    if (Options & soActiveControl) {
        auto* control = dynamic_cast<TWinControl*>(form->FindComponent(ReadString("ActiveControl", "")));
        if (control && control->isVisible() && control->isEnabled())
            form->SetActiveControl(control);
    }
}

void TStorage::RestorePlacement(TForm& Form)
{
    if (!(Options & (soPosition | soState)))
        return;
    // The default position is used only when the stored placement is missing or unusable and a
    // handler exists. Otherwise the form keeps its current placement.
    if ((Options & soPosition) && !RestorePosition(Form) && OnGetDefaultWindowPos)
        RestoreDefaultPosition(Form);
    if (Options & soState)
        RestoreState(Form);
    Form.repaint();
}

bool TStorage::RestorePosition(TForm& Form)
{
    TWindowPlacement p;
    p.Flags = static_cast<uint32_t>(ReadInteger("Flags", 0));
    // With SW_HIDE, setting the placement only moves the form. The window state is applied
    // separately by RestoreState.
    p.ShowCmd = SW_HIDE;
    const std::string minMax = ReadString("MinMaxPos", "");
    // A missing string means no placement was saved, and the default position may take over.
    if (minMax.empty())
        return false;
    p.MinPosition = Point(IntegerWord(minMax, 1), IntegerWord(minMax, 2));
    p.MaxPosition = Point(IntegerWord(minMax, 3), IntegerWord(minMax, 4));
    const std::string normal = ReadString("NormPos", "");
    if (normal.empty())
        return false;
    TRect& r = p.NormalPosition;
    r = Rect(IntegerWord(normal, 1), IntegerWord(normal, 2), IntegerWord(normal, 3), IntegerWord(normal, 4));
    // For fixed-size borders only the stored top-left corner is used. Example: stored
    // 100,50,740,530 with a current size of 500 by 300 gives 100,50,600,350.
    if (CannotBeResized(Form.BorderStyle())) {
        const TRect size = GetWindowPlacement(Form).NormalPosition;
        r.Right = r.Left + size.Width();
        r.Bottom = r.Top + size.Height();
    }
    // A zero or negative width, as from "0,0,0,0" or unparsable text, counts as no stored
    // position.
    if (r.Left >= r.Right)
        return false;
    SetWindowPlacement(Form, p);
    return true;
}

void TStorage::RestoreDefaultPosition(TForm& Form)
{
    const TRect area = ReferenceRect(DefaultWindowPos);
    const TRect current = GetWindowPlacement(Form).NormalPosition;
    const int32_t width = current.Width();
    const int32_t height = current.Height();
    // Horizontal and vertical spot of each member suffix: 0 centre, 1 left
    // or top, 2 right or bottom.
    static constexpr int horizontal[9] = {0, 1, 1, 1, 0, 2, 2, 2, 0};
    static constexpr int vertical[9] = {0, 0, 1, 2, 1, 0, 1, 2, 2};
    // Example: dwpDesktopRightTop is 24. 24 / 9 = 2 selects the screen, and 24 % 9 = 6 selects
    // horizontal 2 (right) and vertical 1 (top). On a 1920-wide screen a 500-wide form gets left
    // 1420 and top 0.
    const int spot = DefaultWindowPos % 9;
    const int32_t left = Place(horizontal[spot], area.Left, area.Right, width);
    const int32_t top = Place(vertical[spot], area.Top, area.Bottom, height);
    TRect position = Bounds(left, top, width, height);
    // The handler receives the computed rectangle and may replace it. Its result is applied
    // without further checks.
    OnGetDefaultWindowPos(this, position);
    TWindowPlacement p;
    p.ShowCmd = SW_HIDE;
    p.NormalPosition = position;
    SetWindowPlacement(Form, p);
}

void TStorage::RestoreState(TForm& Form)
{
    const int32_t showCmd = ReadInteger("ShowCmd", -1);
    TWindowState state = wsNormal;
    // -1 marks a missing value, and only then is the handler asked. Stored 2 and 6 give
    // wsMinimized, 3 gives wsMaximized, and any other value gives wsNormal.
    if (showCmd == -1 && OnGetDefaultWindowState)
        OnGetDefaultWindowState(this, state);
    else if (showCmd == 2 || showCmd == 6)
        state = wsMinimized;
    else if (showCmd == 3)
        state = wsMaximized;
    Form.SetWindowState(state);
}

void TStorage::DoRestore()
{
    try {
        PropsStorage().LoadProperties();
    } catch (const std::exception&) {
        // As on saving: a property that cannot be read keeps its value.
    }
    bool proceed = true;
    // As on saving, the filter is consulted only when an OnRestore handler exists.
    if (OnRestore && OnRestoreFilter)
        OnRestoreFilter(this, proceed);
    if (OnRestore && proceed)
        OnRestore(this);
}
