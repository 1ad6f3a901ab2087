/*
 * Exercises OleVariant conversions the way automation coerces values: booleans stored as -1 or 0,
 * narrowing with round-half-to-even and overflow errors, parsing and formatting text, dates,
 * interfaces by QueryInterface, by-reference variants that write into caller storage, and safe
 * arrays. The fixture forces a point as decimal separator before each test and clears the override
 * afterwards, so the expected texts do not depend on the machine's locale. Conversions are checked
 * through VariantChangeType, which returns an HRESULT, and through the As* accessors, which throw
 * EOleSysError on failure.
 */
#include "platform/com/variant.h"

#include "com_test_object.h"
#include "platform/com/interfaced_object.h"
#include "platform/com/ole_errors.h"
#include "platform/com/safe_array.h"
#include "platform/text/locale_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Implements only IUnknown, so converting it to VT_DISPATCH has nothing to query and fails.
struct TPlainObject : TInterfacedObject<IUnknown> {};

// Restores the locale's separator after a test that overrides it.
struct ComVariantTest : ::testing::Test {
    void SetUp() override { SetDecimalSeparatorOverride("."); }
    void TearDown() override { SetDecimalSeparatorOverride(std::nullopt); }
};

} // namespace

TEST_F(ComVariantTest, WordBoolIsMinusOneOrZero)
{
    EXPECT_EQ(WordBool(true).Value, -1);
    EXPECT_EQ(WordBool(false).Value, 0);
    EXPECT_EQ(OleVariant(true).Type(), VT_BOOL);
    EXPECT_EQ(OleVariant(true).AsInt32(), -1);
    EXPECT_EQ(OleVariant(false).AsInt32(), 0);
    // A caller's non-zero value counts as true and is stored as -1.
    EXPECT_EQ(OleVariant(WordBool::FromRaw(5)).AsInt16(), -1);
    // Any non-zero number converts to true, stored as -1 rather than keeping the 2.
    EXPECT_EQ(OleVariant(int32_t(2)).AsWordBool().Value, -1);
    EXPECT_TRUE(OleVariant(0.25).AsBool());
    EXPECT_FALSE(OleVariant().AsBool());

    struct Case {
        const char16_t* text;
        bool value;
    };
    // Text is trimmed and matched against True or False in any case; failing that it is read as a
    // number, so -1 and 2.5 are true and 0 is false, while yes below is neither.
    for (const Case& c : {Case{u"True", true}, Case{u" false ", false}, Case{u"TRUE", true}, Case{u"0", false},
                          Case{u"-1", true}, Case{u"2.5", true}})
        EXPECT_EQ(OleVariant(c.text).AsBool(), c.value) << WideToUtf8(c.text);
    OleVariant out;
    EXPECT_EQ(VariantChangeType(out, OleVariant(u"yes"), VT_BOOL), DISP_E_TYPEMISMATCH);
}

TEST_F(ComVariantTest, NumbersCoerceAsAutomationDoes)
{
    struct Case {
        OleVariant source;
        VARTYPE type;
        HRESULT hr;
        double value;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Rounding to integers is half-to-even: 12.5 and 2.5 go down to 12 and 2, 13.5 goes up to 14,
    // -2.5 goes to -2, and anything past the half, like 2.5000001, rounds up to 3. Range checks
    // follow the target: 40000 exceeds 32767 for VT_I2, 256 and -1 fall outside 0..255 for VT_UI1,
    // 3e9 exceeds 2147483647 and 1e39 exceeds the largest float. Text below the smallest double
    // gives 0 rather than failing, while 1e400 overflows.
    const std::vector<Case> cases = {
        {OleVariant(u"12.5"), VT_R8, S_OK, 12.5},
        {OleVariant(u" 12.5 "), VT_R8, S_OK, 12.5},
        {OleVariant(u"-1e3"), VT_R8, S_OK, -1000},
        {OleVariant(u"+.5"), VT_R8, S_OK, 0.5},
        {OleVariant(u"12.5"), VT_I4, S_OK, 12},  // halves go to even
        {OleVariant(u"13.5"), VT_I4, S_OK, 14},
        {OleVariant(2.5), VT_I4, S_OK, 2},
        {OleVariant(-2.5), VT_I4, S_OK, -2},
        {OleVariant(2.5000001), VT_I4, S_OK, 3},
        {OleVariant(-32768), VT_I2, S_OK, -32768},
        {OleVariant(40000), VT_I2, DISP_E_OVERFLOW, 0},
        {OleVariant(255.4), VT_UI1, S_OK, 255},
        {OleVariant(256), VT_UI1, DISP_E_OVERFLOW, 0},
        {OleVariant(-1), VT_UI1, DISP_E_OVERFLOW, 0},
        {OleVariant(3e9), VT_I4, DISP_E_OVERFLOW, 0},
        {OleVariant(nan), VT_I4, DISP_E_OVERFLOW, 0},
        {OleVariant(1e39), VT_R4, DISP_E_OVERFLOW, 0},
        {OleVariant(0.5), VT_R4, S_OK, 0.5},
        {OleVariant(true), VT_R8, S_OK, -1},
        {OleVariant(DATE{45000.5}), VT_R8, S_OK, 45000.5},
        {OleVariant(), VT_I4, S_OK, 0},
        {OleVariant(uint8_t(200)), VT_I2, S_OK, 200},
        {OleVariant(u"1e400"), VT_R8, DISP_E_OVERFLOW, 0},
        {OleVariant(u"0.001e-400"), VT_R8, S_OK, 0},
        {OleVariant(u"1000e-310"), VT_R8, S_OK, 1e-307},
        {OleVariant(u"abc"), VT_I4, DISP_E_TYPEMISMATCH, 0},
        {OleVariant(u""), VT_R8, DISP_E_TYPEMISMATCH, 0},
        {OleVariant(u"12.5.1"), VT_R8, DISP_E_TYPEMISMATCH, 0},
        {OleVariant(u"1,5"), VT_R8, DISP_E_TYPEMISMATCH, 0},
        {OleVariant(u"inf"), VT_R8, DISP_E_TYPEMISMATCH, 0},
        {OleVariant(u"1e"), VT_R8, DISP_E_TYPEMISMATCH, 0},
        {OleVariant::Null(), VT_I4, DISP_E_TYPEMISMATCH, 0},
        {OleVariant::Error(E_FAIL), VT_R8, DISP_E_TYPEMISMATCH, 0},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // Pre-filled with 77 so a failed conversion can be shown to leave the target untouched.
        OleVariant out(int32_t(77));
        EXPECT_EQ(VariantChangeType(out, c.source, c.type), c.hr) << "case " << i;
        if (c.hr == S_OK) {
            EXPECT_EQ(out.Type(), c.type) << "case " << i;
            EXPECT_EQ(out.AsDouble(), c.value) << "case " << i;
        } else {
            EXPECT_EQ(out.AsInt32(), 77) << "a failed conversion leaves the target, case " << i;
        }
    }
}

TEST_F(ComVariantTest, TextsUseTheLocaleSeparatorAndAcceptThePoint)
{
    // With a comma as separator both the comma and the point parse, but formatting writes only the
    // comma.
    SetDecimalSeparatorOverride(",");
    EXPECT_EQ(OleVariant(u"12,5").AsDouble(), 12.5);
    EXPECT_EQ(OleVariant(u"12.5").AsDouble(), 12.5);
    EXPECT_EQ(OleVariant(12.5).AsString(), u"12,5");
}

TEST_F(ComVariantTest, ValuesBecomeTexts)
{
    struct Case {
        OleVariant source;
        const char16_t* text;
    };
    // Doubles print with up to 15 significant digits: 1/3 stops after 15 threes and
    // 123456789012345 prints in full, while 1e15 switches to the E form. Small values stay plain
    // down to 0.00001, and 1.5e-6 uses E. A float is formatted at its own precision, so 0.1f
    // prints as 0.1. Dates print day, month and year, and a whole-day value omits the time.
    const std::vector<Case> cases = {
        {OleVariant(int32_t(42)), u"42"},
        {OleVariant(int16_t(-7)), u"-7"},
        {OleVariant(12.5), u"12.5"},
        {OleVariant(-0.5), u"-0.5"},
        {OleVariant(0.1), u"0.1"},
        {OleVariant(1.0 / 3), u"0.333333333333333"},
        {OleVariant(123456789012345.0), u"123456789012345"},
        {OleVariant(1e15), u"1E15"},
        {OleVariant(1e20), u"1E20"},
        {OleVariant(0.00001), u"0.00001"},
        {OleVariant(1.5e-6), u"1.5E-6"},
        {OleVariant(0.0), u"0"},
        {OleVariant(0.1f), u"0.1"},
        {OleVariant(true), u"True"},
        {OleVariant(false), u"False"},
        {OleVariant(), u""},
        {OleVariant(DATE{45000.5}), u"15.03.2023 12:00:00"},
        {OleVariant(DATE{37622}), u"01.01.2003"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.source.AsString(), c.text) << WideToUtf8(c.text);
    // Null has no text form, so AsString throws EOleSysError with DISP_E_TYPEMISMATCH, while Empty
    // gives an empty string.
    try {
        OleVariant::Null().AsString();
        ADD_FAILURE() << "Null has no text";
    } catch (const EOleSysError& e) {
        EXPECT_EQ(e.ErrorCode, DISP_E_TYPEMISMATCH);
    }
}

TEST_F(ComVariantTest, TextsBecomeDates)
{
    // The integer part of a DATE counts days and the fraction is the time of day: 06:00 adds 0.25,
    // and 13:05:09 is 47109 seconds, so it adds 47109 / 86400 ≈ 0.545243.
    EXPECT_NEAR(OleVariant(u"29.02.2024 13:05:09").AsDate().Value, 45351.54524305555, 1e-9);
    EXPECT_EQ(OleVariant(u"2003-01-01").AsDate().Value, 37622);
    EXPECT_EQ(OleVariant(u"2003-01-01 06:00").AsDate().Value, 37622.25);
    OleVariant out;
    // Impossible days, months and hours fail, and a plain number written as text is not read as a
    // day count.
    for (const char16_t* bad : {u"31.02.2024", u"2024-13-01", u"abc", u"1.1.2003 25:00", u"37622"})
        EXPECT_EQ(VariantChangeType(out, OleVariant(bad), VT_DATE), DISP_E_TYPEMISMATCH) << WideToUtf8(bad);
    // Numbers convert directly but must stay in range: 3e6 days overflows, while -657434 is still
    // accepted.
    EXPECT_EQ(VariantChangeType(out, OleVariant(3e6), VT_DATE), DISP_E_OVERFLOW);
    EXPECT_EQ(VariantChangeType(out, OleVariant(-657434.0), VT_DATE), S_OK);  // 1 January 100
}

TEST_F(ComVariantTest, InterfacesConvertByQueryInterface)
{
    {
        const ComPtr<TTestCounter> counter = MakeComObject<TTestCounter>();
        const OleVariant dispatch(static_cast<ITestCounterEx*>(counter.Get()));
        EXPECT_EQ(dispatch.Type(), VT_DISPATCH);
        // The variant holds its own reference, so the count is counter plus variant, 2; copying
        // the variant adds a third.
        EXPECT_EQ(counter->RefCount(), 2u);
        const OleVariant copy = dispatch;
        EXPECT_EQ(counter->RefCount(), 3u);
        // AsUnknown returns the object's identity, and converting that back to dispatch finds the
        // IDispatch of ITestCounterEx by QueryInterface.
        EXPECT_EQ(dispatch.AsUnknown().Get(), counter->GetUnknown());
        EXPECT_EQ(OleVariant(dispatch.AsUnknown()).AsDispatch().Get(),
                  static_cast<IDispatch*>(static_cast<ITestCounterEx*>(counter.Get())));

        const ComPtr<TPlainObject> plain = MakeComObject<TPlainObject>();
        OleVariant out;
        EXPECT_EQ(VariantChangeType(out, OleVariant(plain->GetUnknown()), VT_DISPATCH), DISP_E_TYPEMISMATCH);
        // Empty converts to a VT_DISPATCH that holds a null pointer.
        EXPECT_EQ(VariantChangeType(out, OleVariant(), VT_DISPATCH), S_OK);
        EXPECT_EQ(out.Type(), VT_DISPATCH);
        EXPECT_FALSE(out.AsDispatch());
        // An interface has no numeric value, so converting it to VT_I4 fails.
        EXPECT_EQ(VariantChangeType(out, dispatch, VT_I4), DISP_E_TYPEMISMATCH);
    }
    EXPECT_EQ(TTestCounter::Alive, 0);
}

TEST_F(ComVariantTest, ByReferenceReadsAndWritesTheCallersStorage)
{
    int32_t number = 5;
    const OleVariant ref = OleVariant::ByRef(&number);
    EXPECT_EQ(ref.Type(), VT_BYREF | VT_I4);
    EXPECT_EQ(ref.AsInt32(), 5);
    EXPECT_EQ(ref.AsString(), u"5");
    // SetReferenced converts the value to the referenced type first, so the text 7 is stored as
    // the integer 7. A failed conversion or an overflow leaves number untouched, as checked below.
    EXPECT_EQ(ref.SetReferenced(OleVariant(u"7")), S_OK);
    EXPECT_EQ(number, 7);
    EXPECT_EQ(ref.SetReferenced(OleVariant(u"x")), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(ref.SetReferenced(OleVariant(1e10)), DISP_E_OVERFLOW);
    EXPECT_EQ(number, 7);
    // Dereferenced copies the current value, so later changes to number do not reach it.
    const OleVariant value = ref.Dereferenced();
    number = 9;
    EXPECT_EQ(value.AsInt32(), 7);

    std::u16string text;
    EXPECT_EQ(OleVariant::ByRef(&text).SetReferenced(OleVariant(12.5)), S_OK);
    EXPECT_EQ(text, u"12.5");
    WordBool flag;
    EXPECT_EQ(OleVariant::ByRef(&flag).SetReferenced(OleVariant(int32_t(3))), S_OK);
    EXPECT_EQ(flag.Value, -1);
    // Storage of OleVariant type takes the value with its own type instead of converting it.
    OleVariant any;
    EXPECT_EQ(OleVariant::ByRef(&any).SetReferenced(OleVariant(u"kept as text")), S_OK);
    EXPECT_EQ(any.Type(), VT_BSTR);
    // A variant that is not by-reference has no storage to write into.
    EXPECT_EQ(OleVariant(int32_t(1)).SetReferenced(OleVariant(2)), DISP_E_TYPEMISMATCH);

    {
        const ComPtr<TTestCounter> counter = MakeComObject<TTestCounter>();
        IDispatch* target = nullptr;
        // The IUnknown is queried for IDispatch and the storage receives that reference, so the
        // count is 2: counter plus target.
        EXPECT_EQ(OleVariant::ByRef(&target).SetReferenced(OleVariant(counter->GetUnknown())), S_OK);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(counter->RefCount(), 2u);
        ComPtr<IDispatch>::Attach(target).Reset();  // the storage owned that reference
    }
    EXPECT_EQ(TTestCounter::Alive, 0);
}

TEST_F(ComVariantTest, SafeArraysHoldConvertedElements)
{
    // Each pair is a low and a high bound: 1..3 and 0..1 give 3 × 2 = 6 elements.
    OleVariant matrix = VarArrayCreate({{1, 3}, {0, 1}}, VT_I4);
    EXPECT_EQ(matrix.Type(), VT_ARRAY | VT_I4);
    TSafeArray& a = *matrix.Array();
    EXPECT_EQ(a.DimCount(), 2u);
    EXPECT_EQ(a.ElementCount(), 6u);
    int32_t low = 0, high = 0;
    // Dimensions are numbered from 1, so asking for dimension 3 of this two-dimensional array
    // yields DISP_E_BADINDEX.
    EXPECT_EQ(a.GetLBound(1, &low), S_OK);
    EXPECT_EQ(a.GetUBound(1, &high), S_OK);
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 3);
    EXPECT_EQ(a.GetUBound(3, &high), DISP_E_BADINDEX);

    const int32_t at[] = {2, 1};
    // Stored values are converted to the element type, so the text 42 is kept as VT_I4; elements
    // never written read as 0 of that type.
    EXPECT_EQ(a.PutElement(at, OleVariant(u"42")), S_OK);
    OleVariant element;
    EXPECT_EQ(a.GetElement(at, element), S_OK);
    EXPECT_EQ(element.Type(), VT_I4);
    EXPECT_EQ(element.AsInt32(), 42);
    const int32_t first[] = {1, 0};
    EXPECT_EQ(a.GetElement(first, element), S_OK);
    EXPECT_EQ(element.Type(), VT_I4);
    EXPECT_EQ(element.AsInt32(), 0);
    EXPECT_EQ(a.PutElement(at, OleVariant(u"x")), DISP_E_TYPEMISMATCH);
    const int32_t outside[] = {4, 0};
    const int32_t tooFew[] = {1};
    // An index outside 1..3, or an index list shorter than the dimension count, is refused.
    EXPECT_EQ(a.GetElement(outside, element), DISP_E_BADINDEX);
    EXPECT_EQ(a.GetElement(tooFew, element), DISP_E_BADINDEX);

    // Copies are deep.
    OleVariant copy = matrix;
    // Writing through the copy must not change matrix, which still reads 42.
    EXPECT_EQ(copy.Array()->PutElement(at, OleVariant(1)), S_OK);
    EXPECT_EQ(a.GetElement(at, element), S_OK);
    EXPECT_EQ(element.AsInt32(), 42);

    OleVariant out;
    EXPECT_EQ(VariantChangeType(out, matrix, VT_I4), DISP_E_TYPEMISMATCH);
    // A typed array converts to its own array type or to VT_VARIANT, but not to a scalar.
    EXPECT_EQ(VariantChangeType(out, matrix, VT_ARRAY | VT_I4), S_OK);
    EXPECT_EQ(VariantChangeType(out, matrix, VT_VARIANT), S_OK);
    EXPECT_TRUE(out.IsArray());
}

TEST_F(ComVariantTest, VariantArraysKeepEachValuesType)
{
    // VarArrayOf builds a one-dimensional VT_VARIANT array whose elements keep their own types, a
    // nested array included.
    OleVariant list = VarArrayOf({OleVariant(1), OleVariant(u"a"), OleVariant(2.5), VarArrayOf({OleVariant(3)})});
    EXPECT_EQ(list.Type(), VT_ARRAY | VT_VARIANT);
    const VARTYPE expected[] = {VT_I4, VT_BSTR, VT_R8, VT_ARRAY | VT_VARIANT};
    for (int32_t i = 0; i < 4; ++i) {
        OleVariant element;
        EXPECT_EQ(list.Array()->GetElement({&i, 1}, element), S_OK);
        EXPECT_EQ(element.Type(), expected[i]) << i;
    }
    // A high bound one below the low gives an empty array; two below is an error, as is an element
    // type of VT_EMPTY.
    EXPECT_EQ(VarArrayCreate({{0, -1}}, VT_BSTR).Array()->ElementCount(), 0u);
    EXPECT_THROW(VarArrayCreate({{0, 1}}, VT_EMPTY), EOleSysError);
    EXPECT_THROW(VarArrayCreate({{0, -2}}, VT_I4), EOleSysError);
}
