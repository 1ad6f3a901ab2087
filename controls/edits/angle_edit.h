#pragma once
// TAngleEdit: an angle in degrees, minutes and seconds. The edit's own text
// holds the signed whole degrees; its postfix area holds a minutes field, a
// seconds field and the marks "°", "'" and '"'. The angle can be held in a
// range (wrapping into it), shown to whole degrees or minutes only, is
// rounded to a thousandth of an arc second, steps by the focused part, and
// drops down a dial (TAnglePanel) on which the mouse sets it.

#include "controls/edits/float_edit.h"

#include <utility>

class TLabel;

// Where 0 lies on the dial and which way the angle grows.
enum TAngleOrigin : uint8_t { aoTopCW, aoRightCCW };
enum TAngleRange : uint8_t { arUnlimited, ar0_90, ar0_180, ar0_360, ar90_90, ar180_180 };
enum TAnglePrecision : uint8_t { apDegreesMinutesSeconds, apDegreesMinutes, apDegrees };

// The limits of a range in degrees; arUnlimited reads 0..360.
std::pair<long double, long double> GetRangeBounds(TAngleRange Range);

class TAngleEdit;

// A minutes or seconds field of an angle edit: its steps, popup, limits and
// reports are the angle edit's.
class TMinSecEdit : public TFloatEdit {
public:
    TMinSecEdit(TComponent* AOwner, TAngleEdit* Edit);
    TAngleEdit* AngleEdit() const { return Angle; }

    void DropDown() override;
    void CloseUp(bool ValueSelected) override;
    void GoToLimit(uint8_t Kind) override;
    // Return and the arrows are the field's when they are the angle edit's
    // (its ModifyByReturn, its popup).
    uint32_t GetDialogCode() const override;

protected:
    friend class TAngleEdit;
    void ButtonClick() override;
    void DoModify(TModifyReason Reason) override;
    void Change() override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void WndProc(TMessage& Message) override;
    // Moves the angle by Small or Large degrees (negated for a negative
    // angle, so that up grows the magnitude).
    void StepAngle(TUpDownDirection Direction, long double Small, long double Large);

private:
    TAngleEdit* Angle;
};

class TMinutesEdit : public TMinSecEdit {
public:
    using TMinSecEdit::TMinSecEdit;

protected:
    friend class TAngleEdit;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void UpDown(TUpDownDirection Direction) override;
};

class TSecondsEdit : public TMinSecEdit {
public:
    using TMinSecEdit::TMinSecEdit;

protected:
    friend class TAngleEdit;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void UpDown(TUpDownDirection Direction) override;
};

class TAngleEdit : public TCustomFloatEdit {
public:
    explicit TAngleEdit(TComponent* AOwner);

    // The angle in degrees: |degrees| + minutes / 60 + seconds / 3600,
    // negative when the degree text begins with "-".
    long double GetAngle();
    // Rounds X to a thousandth of an arc second, wraps it into the range
    // and shows it; an undefined X means no value.
    void SetAngle(long double X);
    long double Degrees();
    long double Minutes();
    long double Seconds();
    void SetDegrees(long double Value);
    void SetMinutes(long double Value);
    void SetSeconds(long double Value);
    long double GetRadians();
    void SetRadians(long double X);
    // UndefinedValue while the edit shows no value.
    double GetRadiansOrUndefined();
    // The angle as typed, in the form the angle parser reads (StrToAngle):
    // the degree text, "°", the minutes text, "'", the seconds text and the
    // double quote, the parts the precision hides and empty parts at the
    // end left out. Empty while the edit shows no value.
    std::string TypedAngleText();
    // Whether the parts keep what was typed when the focus moves on, for
    // TypedAngleText to hand over: minutes and seconds of 60 and more stay
    // (and carry in GetAngle) instead of being held to 59, and a text that
    // is no number stays instead of becoming 0. Off unless set.
    void SetKeepTypedParts(bool Value);
    // Set the angle, in degrees or in radians, without it counting as a
    // modification.
    void InitAngle(long double X);
    void InitRadians(long double X);

    TAngleOrigin Origin() const { return AngleOrigin; }
    void SetOrigin(TAngleOrigin Value);
    TAngleRange Range() const { return AngleRange; }
    void SetRange(TAngleRange Value);
    TAnglePrecision Precision() const { return AnglePrecision; }
    void SetPrecision(TAnglePrecision Value);
    bool LeadingZeros() const { return Zeros; }
    void SetLeadingZeros(bool Value);
    // Decimals of the seconds field's width in the layout, -1..3.
    int SecondsDigits() const { return SecondDigits; }
    void SetSecondsDigits(int Value) { SecondDigits = std::clamp(Value, -1, 3); }

    TMinutesEdit* MinutesEdit() const { return MinutesField; }
    TSecondsEdit* SecondsEdit() const { return SecondsField; }

    void SetButtonKey(TShortCut Value) override;
    void SetModifyByUpDown(bool Value) override;
    void SetAllowNone(bool Value) override;
    void SetReadOnly(bool Value);
    void SetEnabled(bool Value) override;

    bool GetNone() override;
    void SetNone(bool Value) override;
    void GoToLimit(uint8_t Kind) override;

    // Repaints the dial of a shown popup.
    void InvalidateDial();

    // The least width at which every part shows its whole text (the
    // degrees up to 359 with a sign, two digits of minutes and of seconds
    // with their decimals), measured in the edit's font; at least Width.
    int WidthForWholeParts();
    // That width, for whoever lays the edit out (a grid widens its cell
    // editor to it).
    QSize minimumSizeHint() const override;

    // Publishes Degrees, Minutes and Seconds.
    const TPropertyTable& PublishedProperties() const override;

protected:
    friend class TMinSecEdit;
    friend class TMinutesEdit;
    friend class TSecondsEdit;

    void ArrangeParts() override;
    void CheckValue() override;
    std::string GetCommitText() override;
    void Change() override;
    TControl* CreatePopup() override;
    void Loaded() override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void UpDown(TUpDownDirection Direction) override;
    // Reports the angle, whichever part changed it (CommitParts first).
    void DoModify(TModifyReason Reason) override;
    // The calculator dialog on the angle in degrees; a different result
    // becomes the angle.
    void OpenCalculatorDialog() override;

private:
    // The postfix width, the width of a field (the seconds field is Extra
    // wider, for its decimals) at an available width.
    struct TPartWidths {
        int Postfix = 0;
        int Field = 0;
        int Extra = 0;
    };
    TPartWidths PartWidths(int Available) const;
    void CreateAngleParts();
    // Runs Call on both fields once they exist.
    void ForFields(const std::function<void(TMinSecEdit&)>& Call);
    // The texts shown now become the committed ones of the angle and of
    // each field: a field reports its own steps against its own committed
    // text, which must follow every report and every initial value of the
    // angle, or a step back to a text the field reported before would go
    // unreported.
    void CommitParts();
    // The client width less the shown arrows and button.
    int GetAvailableWidth() const;
    void ApplyFieldStates();

    TMinutesEdit* MinutesField = nullptr;
    TSecondsEdit* SecondsField = nullptr;
    TLabel* DegreeLabel = nullptr;
    TLabel* MinuteLabel = nullptr;
    TLabel* SecondLabel = nullptr;
    TAngleOrigin AngleOrigin = aoTopCW;
    TAngleRange AngleRange = arUnlimited;
    TAnglePrecision AnglePrecision = apDegreesMinutesSeconds;
    bool Zeros = true;
    int SecondDigits = -1;
};
