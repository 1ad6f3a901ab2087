/*
 * Checks the automation angle object that shows one radian value as degrees, minutes, seconds,
 * sign and text. An owner's angle comes from NewGeodesyAngle with a code and a callback. Each put
 * compares the new value with the current one and calls the callback only on a change; bad text or
 * a throwing callback returns E_UNEXPECTED and leaves error info. GeodesyAngleToRadians reads any
 * implementation part by part, which a foreign object that logs its reads verifies. The fixture
 * makes seconds the default angle mode and clears error info before each test, restoring the mode
 * after.
 */
#include "foundation/automation/geodesy_angle.h"

#include "foundation/geometry/angles.h"
#include "foundation/automation/automation_factories.h"
#include "foundation/numbers/values.h"
#include "platform/com/com_server.h"
#include "platform/com/error_info.h"
#include "platform/com/ole_errors.h"
#include "platform/text/wide_string.h"
#include "typelib/library_ids.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double Deg = 3.14159265358979323846 / 180;  // one degree in radians

// One call of the write-back callback: the owner's code and the radians it was passed.
struct TWriteBack {
    int32_t Code;
    double Value;
};

// An owner's angle with code 7 whose write-backs are recorded.
struct TOwnedAngle {
    // Filled by the callback in call order; the lambda captures this, so the object must stay
    // where it was built while Angle lives. It is declared before Angle, so it exists before any
    // callback can run.
    std::vector<TWriteBack> WriteBacks;
    ComPtr<IGeodesyAngle> Angle;

    explicit TOwnedAngle(double value)
        : Angle(NewGeodesyAngle(7, value, [this](int32_t code, double v) { WriteBacks.push_back({code, v}); }))
    {
    }

    // A failing Get_Radians is recorded as a test failure rather than thrown, and the result then
    // stays 0.
    double Radians() const
    {
        double r = 0;
        EXPECT_EQ(Angle->Get_Radians(&r), S_OK);
        return r;
    }
};

// The error information a failed member left.
struct TErrorSeen {
    std::string Description;
    std::string Source;
    GUID Interface;
};

// The fields stay empty when no error info is present.
TErrorSeen TakeErrorInfo()
{
    ComPtr<IErrorInfo> info;
    EXPECT_EQ(GetErrorInfo(0, info.ReleaseAndGetAddressOf()), S_OK);
    TErrorSeen seen{};
    if (!info)
        return seen;
    std::u16string text;
    info->GetDescription(&text);
    seen.Description = WideToUtf8(text);
    info->GetSource(&text);
    seen.Source = WideToUtf8(text);
    info->GetGUID(&seen.Interface);
    return seen;
}

class GeodesyAngleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterGeodesyAngleFactory(); }
    // Seconds mode is made the default so Text is produced in that mode; TearDown restores the
    // saved mode. Clearing error info keeps an earlier test's error out of TakeErrorInfo.
    void SetUp() override
    {
        FSavedMode = DefaultAngleMode;
        DefaultAngleMode = AngleModeSeconds;
        SetErrorInfo(0, nullptr);
    }
    void TearDown() override { DefaultAngleMode = FSavedMode; }

private:
    int8_t FSavedMode = AngleModeSeconds;
};

// One put on an owner's angle: the value before, the put, the value after
// and whether it was written back.
struct TPutCase {
    const char* Name;
    double Before;
    std::function<HRESULT(IGeodesyAngle&)> Put;
    double After;
    bool WritesBack;
};

} // namespace

TEST_F(GeodesyAngleTest, PutsCompareFirstAndWriteBackOnlyAChange)
{
    // Parts missing from an empty angle count as zero: Degrees 12 on empty gives 12 degrees.
    // Seconds 36 on 12 degrees adds 36/3600 = 0.01 degree, and Degrees 5 on -12.5 degrees keeps
    // the sign and the 30 minutes, giving -5.5. A zero part on an empty angle, or NaN, is no
    // change; raw WordBool 1 sets the sign just as true does.
    const std::vector<TPutCase> cases{
        {"same Radians", 1.0, [](IGeodesyAngle& a) { return a.Set_Radians(1.0); }, 1.0, false},
        {"NaN Radians", 1.0, [](IGeodesyAngle& a) { return a.Set_Radians(NaN); }, 1.0, false},
        {"new Radians", 1.0, [](IGeodesyAngle& a) { return a.Set_Radians(-2.5); }, -2.5, true},
        {"Degrees 0 on empty", UndefinedValue, [](IGeodesyAngle& a) { return a.Set_Degrees(0); }, UndefinedValue,
         false},
        {"Minutes 0 on empty", UndefinedValue, [](IGeodesyAngle& a) { return a.Set_Minutes(0); }, UndefinedValue,
         false},
        {"Seconds 0 on empty", UndefinedValue, [](IGeodesyAngle& a) { return a.Set_Seconds(0); }, UndefinedValue,
         false},
        {"Degrees 12 on empty", UndefinedValue, [](IGeodesyAngle& a) { return a.Set_Degrees(12); }, 12 * Deg, true},
        {"Minutes 30 on 12 degrees", 12 * Deg, [](IGeodesyAngle& a) { return a.Set_Minutes(30); }, 12.5 * Deg, true},
        {"Seconds 36 on 12 degrees", 12 * Deg, [](IGeodesyAngle& a) { return a.Set_Seconds(36); }, 12.01 * Deg,
         true},
        {"Seconds NaN", 12 * Deg, [](IGeodesyAngle& a) { return a.Set_Seconds(NaN); }, 12 * Deg, false},
        {"Degrees keep the sign", -12.5 * Deg, [](IGeodesyAngle& a) { return a.Set_Degrees(5); }, -5.5 * Deg, true},
        {"Minus on empty", UndefinedValue, [](IGeodesyAngle& a) { return a.Set_Minus(true); }, -UndefinedValue,
         true},
        {"Minus already set", -0.5, [](IGeodesyAngle& a) { return a.Set_Minus(true); }, -0.5, false},
        {"Minus cleared", -0.5, [](IGeodesyAngle& a) { return a.Set_Minus(WordBool::FromRaw(0)); }, 0.5, true},
        {"Minus by any non-zero", 0.5, [](IGeodesyAngle& a) { return a.Set_Minus(WordBool::FromRaw(1)); }, -0.5,
         true},
        {"Text 12 30", 0.0, [](IGeodesyAngle& a) { return a.Set_Text(u"12°30'"); }, 0.2181661564992912, true},
        {"Text of the same value", 12.5 * Deg, [](IGeodesyAngle& a) { return a.Set_Text(u"12°30'"); }, 12.5 * Deg,
         false},
        {"blank Text empties", 1.0, [](IGeodesyAngle& a) { return a.Set_Text(u"  "); }, UndefinedValue, true},
        {"blank Text on empty", UndefinedValue, [](IGeodesyAngle& a) { return a.Set_Text(u""); }, UndefinedValue,
         false},
        {"a NaN angle takes a number", NaN, [](IGeodesyAngle& a) { return a.Set_Radians(2.0); }, 2.0, true},
    };
    for (const TPutCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TOwnedAngle owned(c.Before);
        EXPECT_EQ(c.Put(*owned.Angle), S_OK);
        // The tolerance scales with the expected value, so an expected zero must match exactly.
        EXPECT_NEAR(owned.Radians(), c.After, std::fabs(c.After) * 1e-15);
        if (c.WritesBack) {
            ASSERT_EQ(owned.WriteBacks.size(), 1u);
            EXPECT_EQ(owned.WriteBacks[0].Code, 7);
            // The value written back must equal what Get_Radians reports afterwards, bit for bit.
            EXPECT_EQ(owned.WriteBacks[0].Value, owned.Radians());
        } else {
            EXPECT_TRUE(owned.WriteBacks.empty());
        }
    }
}

// The repeated Minutes 5 matches the current value and writes nothing back, leaving three calls.
// 100 degrees 5 minutes 15.5 seconds is about 100.08764 degrees, that is 1.74685883915823 radians.
TEST_F(GeodesyAngleTest, SettingThePartsOneByOneWritesBackEachChange)
{
    TOwnedAngle owned(UndefinedValue);
    EXPECT_EQ(owned.Angle->Set_Degrees(100), S_OK);
    EXPECT_EQ(owned.Angle->Set_Minutes(5), S_OK);
    EXPECT_EQ(owned.Angle->Set_Seconds(15.5), S_OK);
    EXPECT_EQ(owned.Angle->Set_Minutes(5), S_OK);
    ASSERT_EQ(owned.WriteBacks.size(), 3u);
    EXPECT_NEAR(owned.WriteBacks[0].Value, 100 * Deg, 1e-15);
    EXPECT_NEAR(owned.WriteBacks[2].Value, 1.74685883915823, 1e-14);
}

// What the gets report for one value.
struct TGetCase {
    double Value;
    int32_t Degrees;
    int32_t Minutes;
    double Seconds;
    bool Minus;
    std::u16string Text;
    bool Empty;
};

// 1 radian is 57 degrees 17 minutes 44.806 seconds, and Text rounds the seconds to 45. Empty
// values, including -UndefinedValue and NaN, report zero parts and empty text; Minus follows the
// sign, and NaN reports it as set. A set WordBool holds -1.
TEST_F(GeodesyAngleTest, GetsReportThePartsTheSignAndTheText)
{
    const std::vector<TGetCase> cases{
        {0.2181661564992912, 12, 30, 0, false, u"12°30'00\"", false},
        {-0.2181661564992912, 12, 30, 0, true, u"-12°30'00\"", false},
        {1.0, 57, 17, 44.80624709636231, false, u"57°17'45\"", false},
        {0.0, 0, 0, 0, false, u"0°00'00\"", false},
        {UndefinedValue, 0, 0, 0, false, u"", true},
        {-UndefinedValue, 0, 0, 0, true, u"", true},
        {NaN, 0, 0, 0, true, u"", true},
    };
    for (const TGetCase& c : cases) {
        SCOPED_TRACE(c.Value);
        const ComPtr<IGeodesyAngle> angle = NewGeodesyAngle(0, c.Value, nullptr);
        // Each output starts from a sentinel, so a get that writes nothing fails the checks.
        int32_t degrees = -1;
        int32_t minutes = -1;
        double seconds = -1;
        WordBool minus;
        WordBool empty;
        std::u16string text = u"?";
        ASSERT_EQ(angle->Get_Degrees(&degrees), S_OK);
        ASSERT_EQ(angle->Get_Minutes(&minutes), S_OK);
        ASSERT_EQ(angle->Get_Seconds(&seconds), S_OK);
        ASSERT_EQ(angle->Get_Minus(&minus), S_OK);
        ASSERT_EQ(angle->Get_Text(&text), S_OK);
        ASSERT_EQ(angle->IsEmpty(&empty), S_OK);
        EXPECT_EQ(degrees, c.Degrees);
        EXPECT_EQ(minutes, c.Minutes);
        EXPECT_NEAR(seconds, c.Seconds, 1e-9);
        EXPECT_EQ(minus.Value, c.Minus ? -1 : 0);
        EXPECT_EQ(text, c.Text);
        EXPECT_EQ(bool(empty), c.Empty);
    }
}

TEST_F(GeodesyAngleTest, AClientsAngleIsZeroAndWritesBackNowhere)
{
    // An angle made as a plain COM object starts at zero rather than empty, and its puts succeed
    // with no owner to call.
    const ComPtr<IGeodesyAngle> angle = MakeComObject<TCGeodesyAngle>();
    double radians = -1;
    WordBool empty = true;
    EXPECT_EQ(angle->Get_Radians(&radians), S_OK);
    EXPECT_EQ(angle->IsEmpty(&empty), S_OK);
    EXPECT_EQ(radians, 0.0);
    EXPECT_FALSE(bool(empty));
    EXPECT_EQ(angle->Set_Degrees(45), S_OK);
    EXPECT_EQ(angle->Get_Radians(&radians), S_OK);
    EXPECT_NEAR(radians, 45 * Deg, 1e-15);
}

TEST_F(GeodesyAngleTest, TextThatIsNoAngleFailsWithTheAngleErrorAndLeavesTheValue)
{
    TOwnedAngle owned(1.0);
    // The parse failure returns E_UNEXPECTED and leaves error info that quotes the text and names
    // the object's source and interface; the value stays 1.0 and nothing is written back.
    EXPECT_EQ(owned.Angle->Set_Text(u"12x30"), E_UNEXPECTED);
    const TErrorSeen error = TakeErrorInfo();
    EXPECT_EQ(error.Description, "Неверное значение угла: 12x30");
    EXPECT_EQ(error.Source, "KelvoSurvey.GeodesyAngle");
    EXPECT_EQ(error.Interface, IID_IGeodesyAngle);
    EXPECT_EQ(owned.Radians(), 1.0);
    EXPECT_TRUE(owned.WriteBacks.empty());
}

TEST_F(GeodesyAngleTest, AFailingWriteBackFailsThePutButTheAngleKeepsTheNewValue)
{
    // The new value is stored before the owner is called, so the throw becomes E_UNEXPECTED with
    // the exception's message as description while Get_Radians already reports 2.0.
    const ComPtr<IGeodesyAngle> angle =
        NewGeodesyAngle(0, 1.0, [](int32_t, double) { throw Exception("Угол не принят"); });
    EXPECT_EQ(angle->Set_Radians(2.0), E_UNEXPECTED);
    EXPECT_EQ(TakeErrorInfo().Description, "Угол не принят");
    double radians = 0;
    EXPECT_EQ(angle->Get_Radians(&radians), S_OK);
    EXPECT_EQ(radians, 2.0);
}

TEST_F(GeodesyAngleTest, AnOwnersAngleDoesNotCountForTheServer)
{
    // Creating an owner's angle must leave the server's object count unchanged.
    const int32_t before = ComServer().ObjectCount();
    const ComPtr<IGeodesyAngle> angle = NewGeodesyAngle(0, 1.0, nullptr);
    EXPECT_EQ(ComServer().ObjectCount(), before);
}

namespace {

// Some other implementation of the angle interface, with given parts; it
// notes the order of the reads and may fail one of them.
class TForeignAngle : public TAutoObject<IGeodesyAngle> {
public:
    int32_t Degrees = 0;
    int32_t Minutes = 0;
    double Seconds = 0;
    bool Minus = false;
    // Letter of the part whose read throws; empty means every read succeeds.
    std::string FailingPart;
    // Letters of the parts read, in call order: D, M, S, - (sign), R, T or E.
    std::string Reads;

    // Every getter goes through Read, so even parts that return nothing are logged and can be made
    // to fail; setters are not used and return E_NOTIMPL.
    HRESULT Get_Degrees(int32_t* Value) override { return Read("D", [&] { *Value = Degrees; }); }
    HRESULT Set_Degrees(int32_t) override { return E_NOTIMPL; }
    HRESULT Get_Minutes(int32_t* Value) override { return Read("M", [&] { *Value = Minutes; }); }
    HRESULT Set_Minutes(int32_t) override { return E_NOTIMPL; }
    HRESULT Get_Seconds(double* Value) override { return Read("S", [&] { *Value = Seconds; }); }
    HRESULT Set_Seconds(double) override { return E_NOTIMPL; }
    HRESULT Get_Minus(WordBool* Value) override { return Read("-", [&] { *Value = Minus; }); }
    HRESULT Set_Minus(WordBool) override { return E_NOTIMPL; }
    HRESULT Get_Radians(double*) override { return Read("R", [] {}); }
    HRESULT Set_Radians(double) override { return E_NOTIMPL; }
    HRESULT Get_Text(WideString*) override { return Read("T", [] {}); }
    HRESULT Set_Text(const WideString&) override { return E_NOTIMPL; }
    HRESULT IsEmpty(WordBool*) override { return Read("E", [] {}); }

private:
    // The part is logged before the failure check, so a failing read is still recorded; SafeCall
    // turns the thrown exception into the failing HRESULT that GeodesyAngleToRadians later
    // reports.
    template <class F>
    HRESULT Read(const std::string& part, F&& body)
    {
        return SafeCall([&] {
            Reads += part;
            if (part == FailingPart)
                throw Exception("Часть угла недоступна");
            body();
        });
    }
};

} // namespace

// 1 degree 30 minutes 36 seconds is 1 + 0.5 + 0.01 = 1.51 degrees, negated by Minus. The parts are
// read as degrees, minutes, seconds, then sign, and Radians, Text and IsEmpty are never read.
TEST_F(GeodesyAngleTest, ToRadiansReadsThePartsInOrder)
{
    const ComPtr<TForeignAngle> angle = MakeComObject<TForeignAngle>();
    angle->Degrees = 1;
    angle->Minutes = 30;
    angle->Seconds = 36;
    angle->Minus = true;
    EXPECT_NEAR(GeodesyAngleToRadians(angle.Get()), -1.51 * Deg, 1e-16);
    EXPECT_EQ(angle->Reads, "DMS-");
}

// An empty angle converts to 0 rather than UndefinedValue, and 0.2181661564992912 radians converts
// back to 12.5 degrees.
TEST_F(GeodesyAngleTest, ToRadiansOfAnEmptyAngleIsZero)
{
    EXPECT_EQ(GeodesyAngleToRadians(NewGeodesyAngle(0, UndefinedValue, nullptr).Get()), 0.0);
    EXPECT_NEAR(GeodesyAngleToRadians(NewGeodesyAngle(0, 0.2181661564992912, nullptr).Get()), 12.5 * Deg, 1e-16);
}

// A null pointer raises a plain Exception. A failed read raises EOleException with its code and
// message, and reading stops at the failing part, so only D and M are logged.
TEST_F(GeodesyAngleTest, ToRadiansRaisesForNilAndForAFailingRead)
{
    try {
        GeodesyAngleToRadians(nullptr);
        ADD_FAILURE() << "no error for nil";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "COM object is empty");
    }
    const ComPtr<TForeignAngle> angle = MakeComObject<TForeignAngle>();
    angle->FailingPart = "M";
    try {
        GeodesyAngleToRadians(angle.Get());
        ADD_FAILURE() << "no error for a failing read";
    } catch (const EOleException& e) {
        EXPECT_EQ(e.Message, "Часть угла недоступна");
        EXPECT_EQ(e.ErrorCode, E_UNEXPECTED);
    }
    EXPECT_EQ(angle->Reads, "DM");
}
