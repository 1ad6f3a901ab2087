/*
 * A row keeps its value as Text: setters format numbers into it, using the owner's digit settings
 * when there is an owner, and getters parse Text and clamp it to the row's limits. Every
 * initialiser goes through Init, which sets the kind and caption and clears Modified. Reset
 * restores the limits, steps and level. The choice list is created only when first asked for, and
 * an attached object is freed with the row only when the row owns it.
 */
#include "projections/property.h"

#include "foundation/numbers/decimal_text.h"
#include "foundation/numbers/number_format.h"
#include "platform/text/decimal_reader.h"
#include "platform/system/exceptions.h"
#include "platform/text/integer_text.h"

#include <algorithm>
#include <cstdlib>

namespace {
// Characters of a float row's text when no editor says otherwise.
constexpr int DefaultFloatCharacters = 15;
// Width of the fixed-point text an editor may ask for.
constexpr size_t FixedFloatWidth = 20;
} // namespace

// Owner is set before Reset runs, because Reset's SetLevel(1) reads the owner's indent step.
TProperty::TProperty(TPropertyListOwner* AOwner) : Owner(AOwner) { Reset(); }

TProperty::~TProperty()
{
    // All three conditions must hold; otherwise the attached object is left alone.
    if (OwnsDataObject && DataObject && FreeDataObject)
        FreeDataObject(DataObject);
}

std::vector<std::string>& TProperty::Items()
{
    // Only this accessor creates the vector; HasItems just checks it.
    if (!FItems)
        FItems = std::make_unique<std::vector<std::string>>();
    return *FItems;
}

// Kind, Id, Text and Tag are left as they are.
void TProperty::Reset()
{
    Caption = "Name";
    SetLevel(1);
    Modified = false;
    MinInt = UnboundedMinInt;
    MaxInt = UnboundedMaxInt;
    IntStep = 1;
    MinFloat = UnboundedMinFloat;
    MaxFloat = UnboundedMaxFloat;
    FloatStep = 1.0;
    if (FItems)
        FItems->clear();
}

bool TProperty::SetLevel(int Level)
{
    // For example, level 3 with an indent step of 16 gives Indent 32; without an owner, Indent
    // keeps its old value.
    Level = std::max(Level, 1);
    if (Owner)
        Indent = (Level - 1) * Owner->IndentStep();
    Nested = Level > 1;
    return Nested;
}

void TProperty::ClearText() { Text.clear(); }

void TProperty::Init(uint8_t AKind, const std::string& ACaption)
{
    Kind = AKind;
    Caption = ACaption;
    Modified = false;
}

void TProperty::InitHeader(const std::string& ACaption)
{
    Init(pkHeader, ACaption);
    RowStyle = 1;
}

void TProperty::InitSubHeader(const std::string& ACaption, uint8_t Style)
{
    Init(pkHeader, ACaption);
    RowStyle = Style;
}

void TProperty::InitCommand(const std::string& ACaption, const std::string& AText, int32_t AId,
                            TPropertyCommand Handler, TProjection* Target)
{
    Init(pkCommand, ACaption);
    Text = AText;
    Id = AId;
    RowStyle = 1;
    OnExecute = std::move(Handler);
    ExecuteTarget = Target;
}

void TProperty::InitList(const std::string& ACaption, const std::vector<std::string>& Names, int32_t AIndex,
                         int32_t AId)
{
    Init(pkList, ACaption);
    Id = AId;
    Items() = Names;
    const int64_t count = static_cast<int64_t>(Names.size());
    // For example, AIndex -7 with 3 names gives 7 mod 3 = 1, so Text is "1". The 64-bit llabs also
    // takes INT32_MIN without overflow, and no names gives "0".
    Text = std::to_string(count == 0 ? 0 : std::llabs(static_cast<int64_t>(AIndex)) % count);
}

void TProperty::InitBoolean(const std::string& ACaption, bool Value, int32_t AId)
{
    Init(pkBoolean, ACaption);
    Id = AId;
    Text = Value ? "1" : "0";
}

void TProperty::InitInteger(const std::string& ACaption, int32_t Min, int32_t Max, uint8_t Flag,
                            int32_t Value, int32_t AId)
{
    Init(pkInteger, ACaption);
    Id = AId;
    // Because both limits at 0 mean unbounded, the range [0, 0] cannot be set.
    const bool unbounded = Min == 0 && Max == 0;
    MinInt = unbounded ? UnboundedMinInt : Min;
    MaxInt = unbounded ? UnboundedMaxInt : Max;
    IntFlag = Flag;
    Text = std::to_string(Value);
}

void TProperty::InitFloat(const std::string& ACaption, int32_t AId, double Value)
{
    Init(pkFloat, ACaption);
    Id = AId;
    // The limits are reset here because a reused row would otherwise keep the ones from its
    // earlier kind.
    MinFloat = UnboundedMinFloat;
    MaxFloat = UnboundedMaxFloat;
    SetFloat(Value);
}

void TProperty::InitFloatRange(const std::string& ACaption, int32_t AId, double Value, double Max,
                               double Min)
{
    Init(pkFloat, ACaption);
    Id = AId;
    const bool unbounded = Min == 0 && Max == 0;
    MinFloat = unbounded ? UnboundedMinFloat : Min;
    MaxFloat = unbounded ? UnboundedMaxFloat : Max;
    SetFloat(Value);
}

double TProperty::GetFloat() const
{
    std::string text = Text;
    // Only the first comma is replaced, so "1,5" reads as 1.5.
    if (const auto comma = text.find(','); comma != std::string::npos)
        text[comma] = '.';
    double value = 0;
    if (!text.empty()) {
        double parsed = 0;
        const TDecimalRead read = ReadDecimal(text, parsed, TDecimalPoint::DigitsEitherSide);
        // An underflow is accepted as the parsed value; any other failure raises with the row's
        // original text.
        if (read != TDecimalRead::Number && read != TDecimalRead::Underflow)
            throw Exception("Величина \"" + Text + "\" не допустима в качестве вещественного значения");
        value = parsed;
    }
    // An empty text becomes 0 before clamping, so with a MinFloat of 1 it reads as 1; with a
    // MaxFloat of 90, the text "100" reads as 90.
    if (value > MaxFloat)
        return MaxFloat;
    if (value < MinFloat)
        return MinFloat;
    return value;
}

void TProperty::SetFloat(double Value)
{
    if (!Owner) {
        Text = FormatFloatLimited(DefaultFloatCharacters, Value);
        return;
    }
    const int digits = Owner->FloatDigits();
    if (!Owner->FixedFloatFormat()) {
        Text = FormatFloatLimited(digits, Value);
        return;
    }
    // A negative digit count is taken as 0 decimals; a text shorter than 20 characters is padded
    // with spaces on the left, and a longer one is kept whole.
    std::string fixed = FixedDigits(Value, std::max(digits, 0));
    if (fixed.size() < FixedFloatWidth)
        fixed.insert(0, FixedFloatWidth - fixed.size(), ' ');
    Text = fixed;
}

int32_t TProperty::GetInteger() const
{
    if (Text.empty())
        return 0;
    const int32_t value = StrToInt(Text);
    // Only integer rows are clamped; a list or boolean row returns its parsed text as it is.
    if (Kind == pkInteger) {
        if (value > MaxInt)
            return MaxInt;
        if (value < MinInt)
            return MinInt;
    }
    return value;
}

// The value is not clamped here; the limits apply only when it is read back with GetInteger.
void TProperty::SetInteger(int32_t Value) { Text = std::to_string(Value); }
