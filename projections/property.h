#pragma once
// One row of an editable parameter list: a projection publishes each of its
// settings as a row (FillParameters) and takes back the rows the user
// changed (ApplyParameter). The value travels as text: a row formats a
// number into Text when it is filled and parses Text back, clamped to its
// limits, when it is read.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TProjection;
class TProperty;

// Row kinds (stored as a byte).
enum TPropertyKind : uint8_t {
    pkHeader = 1,   // a group caption, no value
    pkCommand = 2,  // Text is shown on the command's button
    pkList = 5,     // Text is the index of the chosen item of Items
    pkBoolean = 24, // Text is "0" or "1"
    pkInteger = 25, // Text is a decimal integer
    pkFloat = 26,   // Text is a decimal number
};

// The editor that shows a list. The library itself never has one, so every
// row works without it (no indentation, 15-character numbers).
class TPropertyListOwner {
public:
    // Indentation of a row per level below the first, in pixels.
    virtual int IndentStep() const = 0;
    // Digits of a float row's text, and whether they are decimals of a
    // fixed-point text (true) or the length of a shortened one (false).
    virtual int FloatDigits() const = 0;
    virtual bool FixedFloatFormat() const = 0;
    virtual int Tag() const = 0;
    // A command row was executed in the editor.
    virtual void CommandExecuted(TProperty& Row) = 0;

protected:
    ~TPropertyListOwner() = default;
};

// What a command row runs; the row carries its ExecuteTarget.
using TPropertyCommand = std::function<void(TProperty& Row)>;

inline constexpr int32_t UnboundedMinInt = -2147483647;
inline constexpr int32_t UnboundedMaxInt = 2147483647;
inline constexpr double UnboundedMinFloat = -1.7e308;
inline constexpr double UnboundedMaxFloat = 1.7e308;

class TProperty {
public:
    // Owner may be null.
    explicit TProperty(TPropertyListOwner* Owner);
    virtual ~TProperty();
    TProperty(const TProperty&) = delete;
    TProperty& operator=(const TProperty&) = delete;

    std::string Caption;
    uint8_t Kind = 0;
    int32_t Id = 0;
    // Attached by the row's creator; no initialiser touches it.
    int32_t Tag = 0;
    std::string Text;
    bool Modified = false;
    int32_t MinInt = UnboundedMinInt;
    int32_t MaxInt = UnboundedMaxInt;
    int32_t IntStep = 1;
    uint8_t IntFlag = 0;
    double MinFloat = UnboundedMinFloat;
    double MaxFloat = UnboundedMaxFloat;
    double FloatStep = 1.0;
    TPropertyListOwner* Owner = nullptr;
    int32_t Index = 0;
    uint8_t RowStyle = 0;
    bool Nested = false;
    int32_t Indent = 0;
    // An object attached to the row; when OwnsDataObject is set the row
    // frees it with FreeDataObject when the row itself is freed.
    void* DataObject = nullptr;
    bool OwnsDataObject = false;
    std::function<void(void*)> FreeDataObject;
    TPropertyCommand OnExecute;
    TProjection* ExecuteTarget = nullptr;

    // The choices of a list row, made on first use (a list of a couple of
    // million numeric rows then carries no empty lists).
    std::vector<std::string>& Items();
    bool HasItems() const { return FItems && !FItems->empty(); }

    // Caption "Name", level 1, not modified, limits unbounded, steps 1, no items.
    void Reset();
    // Level below 1 counts as 1; returns Nested.
    bool SetLevel(int Level);
    virtual void ClearText();

    // Each initialiser sets Kind, Caption and the fields it names, clears
    // Modified and leaves every other field as it was.
    void InitHeader(const std::string& ACaption);
    void InitSubHeader(const std::string& ACaption, uint8_t Style);
    void InitCommand(const std::string& ACaption, const std::string& AText, int32_t AId,
                     TPropertyCommand Handler, TProjection* Target);
    // Text := |Index| mod the number of names (0 without names).
    void InitList(const std::string& ACaption, const std::vector<std::string>& Names, int32_t AIndex,
                  int32_t AId);
    void InitBoolean(const std::string& ACaption, bool Value, int32_t AId);
    // Limits [Min, Max], unbounded when both are 0; Value is not clamped.
    void InitInteger(const std::string& ACaption, int32_t Min, int32_t Max, uint8_t Flag, int32_t Value,
                     int32_t AId);
    void InitFloat(const std::string& ACaption, int32_t AId, double Value);
    // Note the order of the limits: Max before Min. Unbounded when both are 0.
    void InitFloatRange(const std::string& ACaption, int32_t AId, double Value, double Max, double Min);

    // Text as a number, clamped to [MinFloat, MaxFloat]; an empty text is 0.
    // The first comma counts as the decimal point. Raises Exception
    // "Величина "Text" не допустима в качестве вещественного значения".
    double GetFloat() const;
    void SetFloat(double Value);
    // Text as an integer (empty: 0), clamped for integer rows; raises
    // EConvertError for any other text.
    int32_t GetInteger() const;
    void SetInteger(int32_t Value);
    bool GetBoolean() const { return Text == "1"; }

private:
    void Init(uint8_t AKind, const std::string& ACaption);

    std::unique_ptr<std::vector<std::string>> FItems;
};
