// A late-bound client of the foundation's automation classes: every object
// is created by its ProgID, and the same script of member calls runs on one
// object by name (GetIDsOfNames, Invoke) and on another through the
// function table; both must answer alike, and as worked out by hand. Each
// script calls every member of its interface.

#include "foundation/geometry/angles.h"
#include "foundation/automation/automation_factories.h"
#include "foundation/automation/geometry_conversions.h"
#include "platform/com/class_factory.h"
#include "platform/com/com_server.h"
#include "platform/com/dispatch_client.h"
#include "platform/com/error_info.h"
#include "platform/com/ole_errors.h"
#include "platform/text/wide_string.h"
#include "typelib/angle_interface.h"
#include "typelib/geometry_interfaces.h"
#include "typelib/library_ids.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Doubles for the Rotation and Skew puts. At 12 digits Rotation reads back as 1.57079632679.
constexpr double HalfPi = 1.5707963267948966;
constexpr double QuarterPi = 0.7853981633974483;

// A result as text: numbers at Digits significant digits (below 17 digits,
// rounding noise under 1e-9 reads 0), an object by its X and Y (read
// late-bound).
std::string Describe(const OleVariant& v, int digits)
{
    // Each variant type is rendered as text, so results from the two call paths and the expected
    // strings compare as strings. An unhandled type prints its number, which makes a surprise type
    // visible in the failure.
    switch (v.Type()) {
    case VT_EMPTY:
        return "";
    case VT_I4:
        return std::to_string(v.AsInt32());
    case VT_R8: {
        // Adding 0.0 turns -0.0 into +0.0, so a negated zero never prints as -0. At 17 digits tiny
        // values are kept, so the two paths must agree exactly.
        const double x = digits < 17 && std::fabs(v.AsDouble()) < 1e-9 ? 0.0 : v.AsDouble() + 0.0;
        char text[40];
        // %.*g with 12 digits prints 0.2181661564992912 as 0.218166156499 and drops trailing
        // zeros, so 10.0 reads 10.
        std::snprintf(text, sizeof text, "%.*g", digits, x);
        return text;
    }
    case VT_BOOL:
        return v.AsBool() ? "true" : "false";
    case VT_BSTR:
        return v.AsUtf8();
    case VT_DISPATCH: {
        // An object result is described by reading its X and Y by name, recursively, so a returned
        // corner shows as (10,20).
        IDispatch* object = v.AsDispatch().Get();
        if (object == nullptr)
            return "nil";
        return "(" + Describe(DispatchGet(object, "X"), digits) + "," + Describe(DispatchGet(object, "Y"), digits) +
               ")";
    }
    default:
        return "type " + std::to_string(v.Type());
    }
}

// One member call: by name with Args (index arguments, then a put's value),
// and through the function table by Direct, which leaves the result in its
// variant. Expected: the result at 12 digits ("" for none to check).
template <class I>
struct TStep {
    // Member name as the dispatch table lists it. Together with Kind it forms the key of the
    // coverage check in RunScript.
    std::string Name;
    // One of the DISPATCH_ flags; it is also passed to Invoke.
    uint16_t Kind;
    std::vector<OleVariant> Args;
    // Calls the member through the interface, stores any result in the variant and returns the
    // member's HRESULT.
    std::function<HRESULT(I&, OleVariant&)> Direct;
    std::string Expected;
};

template <class T>
OleVariant Wrap(T value)
{
    // An interface result is attached without an extra reference, so the variant takes over the
    // reference the getter returned and releases it later. Other values are copied in.
    if constexpr (std::is_pointer_v<T>)
        return OleVariant(ComPtr<std::remove_pointer_t<T>>::Attach(value));
    else
        return OleVariant(value);
}

// A property get, optionally indexed.
template <class I, class T>
TStep<I> Get(std::string name, HRESULT (I::*fn)(T*), std::string expected)
{
    // A plain get passes no arguments by name.
    return {std::move(name), DISPATCH_PROPERTYGET, {},
            [fn](I& o, OleVariant& r) {
                // Zero-initialised, so a pointer result stays null if the getter fails without
                // writing.
                T value{};
                const HRESULT hr = (o.*fn)(&value);
                r = Wrap(value);
                return hr;
            },
            std::move(expected)};
}

template <class I, class T>
TStep<I> GetAt(std::string name, HRESULT (I::*fn)(int32_t, T*), int32_t index, std::string expected)
{
    // The index is the only by-name argument.
    return {std::move(name), DISPATCH_PROPERTYGET, {OleVariant(index)},
            [fn, index](I& o, OleVariant& r) {
                T value{};
                const HRESULT hr = (o.*fn)(index, &value);
                r = Wrap(value);
                return hr;
            },
            std::move(expected)};
}

// A property put, and a put by reference of an object.
template <class I, class T, class V>
TStep<I> Put(std::string name, HRESULT (I::*fn)(T), V value)
{
    // The value is both the single Invoke argument and a copy captured for the direct call. A put
    // has no result to check, hence the empty Expected.
    return {std::move(name), DISPATCH_PROPERTYPUT, {OleVariant(value)},
            [fn, value](I& o, OleVariant&) { return (o.*fn)(value); }, ""};
}

template <class I, class T>
TStep<I> PutAt(std::string name, HRESULT (I::*fn)(int32_t, T), int32_t index, T value)
{
    // Index first, then the value, the order a late-bound put takes them.
    return {std::move(name), DISPATCH_PROPERTYPUT, {OleVariant(index), OleVariant(value)},
            [fn, index, value](I& o, OleVariant&) { return (o.*fn)(index, value); }, ""};
}

template <class I, class J>
TStep<I> PutRef(std::string name, HRESULT (I::*fn)(J**), const ComPtr<J>& value)
{
    return {std::move(name), DISPATCH_PROPERTYPUTREF, {OleVariant(value)},
            [fn, value](I& o, OleVariant&) {
                // The put-by-reference member takes the address of an interface pointer, so a
                // local copy of the raw pointer is passed. The captured ComPtr keeps the object
                // alive as long as the step exists.
                J* p = value.Get();
                return (o.*fn)(&p);
            },
            ""};
}

template <class I, class J>
TStep<I> PutRefAt(std::string name, HRESULT (I::*fn)(int32_t, J**), int32_t index, const ComPtr<J>& value)
{
    return {std::move(name), DISPATCH_PROPERTYPUTREF, {OleVariant(index), OleVariant(value)},
            [fn, index, value](I& o, OleVariant&) {
                J* p = value.Get();
                return (o.*fn)(index, &p);
            },
            ""};
}

// A method with a result; Args as a late-bound client passes them (an
// optional one may be left out), Direct with every argument.
template <class I>
TStep<I> Call(std::string name, std::vector<OleVariant> args, std::function<HRESULT(I&, OleVariant&)> direct,
              std::string expected)
{
    // Args may omit an optional argument while Direct supplies every one, so comparing the two
    // results also checks what the dispatch layer fills in for the omitted one.
    return {std::move(name), DISPATCH_METHOD, std::move(args), std::move(direct), std::move(expected)};
}

// DistanceTo (X, Y) of a point, or (X, Y [, InsideDistance]) of an area;
// IsInside (X, Y).
template <class I>
TStep<I> DistanceTo(double x, double y, std::string expected)
{
    return Call<I>("DistanceTo", {OleVariant(x), OleVariant(y)},
                   [=](I& o, OleVariant& r) {
                       double d = 0;
                       HRESULT hr;
                       // Area interfaces take a third InsideDistance argument, which the by-name
                       // call leaves out. The two results must still agree, as with (5, 5) inside
                       // a rectangle giving 0 both ways.
                       if constexpr (requires { o.DistanceTo(x, y, 0.0, &d); })
                           hr = o.DistanceTo(x, y, 0.0, &d);
                       else
                           hr = o.DistanceTo(x, y, &d);
                       r = d;
                       return hr;
                   },
                   std::move(expected));
}

template <class I>
TStep<I> DistanceTo(double x, double y, double inside, std::string expected)
{
    // A point inside reports InsideDistance, so (5, 5) with -1 gives -1.
    return Call<I>("DistanceTo", {OleVariant(x), OleVariant(y), OleVariant(inside)},
                   [=](I& o, OleVariant& r) {
                       double d = 0;
                       const HRESULT hr = o.DistanceTo(x, y, inside, &d);
                       r = d;
                       return hr;
                   },
                   std::move(expected));
}

template <class I>
TStep<I> IsInside(double x, double y, std::string expected)
{
    return Call<I>("IsInside", {OleVariant(x), OleVariant(y)},
                   [=](I& o, OleVariant& r) {
                       WordBool inside;
                       const HRESULT hr = o.IsInside(x, y, &inside);
                       // WordBool goes into the variant as VT_BOOL, which Describe prints as true
                       // or false.
                       r = inside;
                       return hr;
                   },
                   std::move(expected));
}

uint16_t KindFlag(TDispatchKind kind)
{
    // Maps the dispatch table's member kinds to the same DISPATCH_ flags the steps carry, so the
    // two sets can be compared.
    switch (kind) {
    case TDispatchKind::PropertyGet:
        return DISPATCH_PROPERTYGET;
    case TDispatchKind::PropertyPut:
        return DISPATCH_PROPERTYPUT;
    case TDispatchKind::PropertyPutRef:
        return DISPATCH_PROPERTYPUTREF;
    case TDispatchKind::Method:
        // Method breaks out to the shared return, which also covers any value outside the
        // enumerators.
        break;
    }
    return DISPATCH_METHOD;
}

class LateBoundAutomationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Both the geometry classes and the angle class are created by ProgID, so both factories
        // must be registered.
        RegisterGeometryFactories();
        RegisterGeodesyAngleFactory();
    }
    void SetUp() override
    {
        // The angle mode is global. It is saved and set to seconds so the angle's Text shows
        // seconds, as in 12°30'00", and TearDown restores it so other tests see the mode they had.
        FSavedMode = DefaultAngleMode;
        DefaultAngleMode = AngleModeSeconds;
        SetErrorInfo(0, nullptr);
    }
    void TearDown() override { DefaultAngleMode = FSavedMode; }

    // Runs Steps on two objects of ProgID, by name and through the function
    // table, and checks that the steps call every member of I.
    template <class I>
    void RunScript(std::string_view progId, const std::vector<TStep<I>>& steps)
    {
        // Two separate objects of one class: one is driven only by name and one only through the
        // function table. Both receive the same steps in order, so their states stay in step.
        const ComPtr<IDispatch> late = CreateOleObject(progId);
        const ComPtr<I> direct = CreateOleObject(progId).template As<I>();
        // ASSERT in a void member returns from RunScript, which ends the test since nothing
        // follows the call.
        ASSERT_TRUE(late && direct);
        std::set<std::pair<std::string, uint16_t>> called;
        for (size_t i = 0; i < steps.size(); ++i) {
            const TStep<I>& step = steps[i];
            SCOPED_TRACE("step " + std::to_string(i) + ": " + step.Name);
            // Recorded before the call, so a failing step still counts toward coverage.
            called.emplace(step.Name, step.Kind);
            OleVariant byName;
            // A by-name failure is reported and the step goes on with byName empty. The comparison
            // below then also fails and shows what the table call returned.
            try {
                byName = DispatchInvoke(late.Get(), step.Name, step.Kind, step.Args);
            } catch (const Exception& e) {
                ADD_FAILURE() << e.Message;
            }
            OleVariant byTable;
            // A direct failure stops the script, since later steps depend on the state this one
            // sets.
            ASSERT_EQ(step.Direct(*direct, byTable), S_OK);
            // At 17 digits the two paths must agree to the last bit of a double; the expected text
            // is compared at 12 digits.
            EXPECT_EQ(Describe(byName, 17), Describe(byTable, 17));
            // Puts carry an empty Expected and are checked only against each other.
            if (!step.Expected.empty()) {
                EXPECT_EQ(Describe(byName, 12), step.Expected);
            }
        }
        std::set<std::pair<std::string, uint16_t>> members;
        // Every (name, kind) pair in the interface's dispatch table. A property with both a get
        // and a put gives two pairs, so the script must call each.
        for (const TDispatchMember& m : I::DispatchTable().Members)
            members.emplace(std::string(m.Name), KindFlag(m.Kind));
        // Equality fails both on a member the script never calls and on a step naming something
        // the table lacks.
        EXPECT_EQ(called, members);
    }

private:
    // Holds the global angle mode between SetUp and TearDown.
    int8_t FSavedMode = AngleModeSeconds;
};

// The point scripts: IPoint has integer coordinates, the others reals.
template <class I, class T>
std::vector<TStep<I>> PointScript(T x, T y, std::string xText, std::string yText)
{
    // A fresh point is at (0, 0), so its distance to (3, 4) is 5. After the puts the distance back
    // to the origin is 5 again, e.g. sqrt(4.8² + 1.4²) = sqrt(23.04 + 1.96) = 5 for the model
    // point.
    return {
        Get("X", &I::Get_X, "0"),
        Get("Y", &I::Get_Y, "0"),
        DistanceTo<I>(3, 4, "5"),
        Put("X", &I::Set_X, x),
        Put("Y", &I::Set_Y, y),
        Get("X", &I::Get_X, xText),
        Get("Y", &I::Get_Y, yText),
        DistanceTo<I>(0, 0, "5"),
    };
}

// Xmin 0, Xmax 10, Ymin 0, Ymax 20 on a real rectangle.
template <class I>
std::vector<TStep<I>> RealRectScript()
{
    // The puts make a 10 by 20 rectangle whatever the start values. (0, 20) is a corner and counts
    // as inside. (13, 24) lies 3 right of Xmax and 4 above Ymax, so its distance is 5, and (-3,
    // -4) is 5 from the corner (0, 0).
    return {
        Put("Xmin", &I::Set_Xmin, 0.0),
        Put("Xmax", &I::Set_Xmax, 10.0),
        Put("Ymin", &I::Set_Ymin, 0.0),
        Put("Ymax", &I::Set_Ymax, 20.0),
        Get("Xmin", &I::Get_Xmin, "0"),
        Get("Xmax", &I::Get_Xmax, "10"),
        Get("Ymin", &I::Get_Ymin, "0"),
        Get("Ymax", &I::Get_Ymax, "20"),
        Get("Width", &I::Get_Width, "10"),
        Get("Height", &I::Get_Height, "20"),
        IsInside<I>(0, 20, "true"),
        IsInside<I>(10.5, 5, "false"),
        DistanceTo<I>(5, 5, "0"),
        DistanceTo<I>(5, 5, -1, "-1"),
        DistanceTo<I>(13, 24, "5"),
        DistanceTo<I>(-3, -4, "5"),
    };
}

// Corners P0 (0, 20), P1 (0, 0), P2 (10, 0), then the four properties put.
// Device corners are rounded to integers after each put; the model corners
// keep their reals. J is the corner interface, made by MakeCorner.
template <class I, class J>
std::vector<TStep<I>> ParallelogramScript(std::function<ComPtr<J>(double, double)> makeCorner,
                                          std::string skewedCorner0)
{
    // Width 10 and Height 20 are the lengths of P2 - P1 and P0 - P1, Square is 10 x 20 = 200, and
    // (13, 10) lies 3 right of the edge x = 10. Moving the main corner to (1, 1) leaves P0 and P2
    // in place, so corner 3 = (10, 0) - (1, 1) + (0, 20) = (9, 19).
    return {
        PutAt("Corner", &I::Set_Corner, 0, makeCorner(0, 20).Get()),
        PutRefAt("Corner", &I::_Set_Corner, 1, makeCorner(0, 0)),
        PutAt("Corner", &I::Set_Corner, 2, makeCorner(10, 0).Get()),
        GetAt("Corner", &I::Get_Corner, 3, "(10,20)"),
        GetAt("Corner", &I::Get_Corner, 0, "(0,20)"),
        Get("MainCorner", &I::Get_MainCorner, "(0,0)"),
        Get("Width", &I::Get_Width, "10"),
        Get("Height", &I::Get_Height, "20"),
        Get("Rotation", &I::Get_Rotation, "0"),
        Get("Skew", &I::Get_Skew, "0"),
        Get("Square", &I::Get_Square, "200"),
        IsInside<I>(5, 10, "true"),
        IsInside<I>(11, 10, "false"),
        DistanceTo<I>(5, 10, "0"),
        DistanceTo<I>(5, 10, 7, "7"),
        DistanceTo<I>(13, 10, "3"),
        // Moving the main corner moves the whole figure's reference.
        Put("MainCorner", &I::Set_MainCorner, makeCorner(1, 1).Get()),
        GetAt("Corner", &I::Get_Corner, 3, "(9,19)"),
        PutRef("MainCorner", &I::_Set_MainCorner, makeCorner(0, 0)),
        // P2 = P1 + 20 (cos 0, sin 0).
        Put("Width", &I::Set_Width, 20.0),
        GetAt("Corner", &I::Get_Corner, 2, "(20,0)"),
        // P2 = 20 (cos pi/2, sin pi/2), P0 = 20 (cos pi, sin pi).
        Put("Rotation", &I::Set_Rotation, HalfPi),
        Get("Rotation", &I::Get_Rotation, "1.57079632679"),
        GetAt("Corner", &I::Get_Corner, 2, "(0,20)"),
        GetAt("Corner", &I::Get_Corner, 0, "(-20,0)"),
        // P0 = 5 (cos pi, sin pi).
        Put("Height", &I::Set_Height, 5.0),
        GetAt("Corner", &I::Get_Corner, 0, "(-5,0)"),
        // P0 = 5 (cos 3 pi/4, sin 3 pi/4).
        Put("Skew", &I::Set_Skew, QuarterPi),
        GetAt("Corner", &I::Get_Corner, 0, skewedCorner0),
    };
}

} // namespace

TEST_F(LateBoundAutomationTest, GeodesyAngle)
{
    using I = IGeodesyAngle;
    // A fresh angle reads 0 radians and IsEmpty false. 12°30' is 12.5° = 0.2181661565 rad. Minus
    // negates the whole degrees-minutes-seconds value, and its 15.5 seconds show as 16 in Text. 1
    // radian is 57.2958°, read back as 57 whole degrees.
    RunScript<I>("KelvoSurvey.GeodesyAngle",
                 {
                     Get("Radians", &I::Get_Radians, "0"),
                     Call<I>("IsEmpty", {},
                             [](I& o, OleVariant& r) {
                                 WordBool empty;
                                 const HRESULT hr = o.IsEmpty(&empty);
                                 r = empty;
                                 return hr;
                             },
                             "false"),
                     Put("Text", &I::Set_Text, std::u16string(u"12°30'")),
                     Get("Radians", &I::Get_Radians, "0.218166156499"),
                     Get("Text", &I::Get_Text, "12°30'00\""),
                     Get("Degrees", &I::Get_Degrees, "12"),
                     Get("Minutes", &I::Get_Minutes, "30"),
                     Put("Seconds", &I::Set_Seconds, 15.5),
                     Get("Seconds", &I::Get_Seconds, "15.5"),
                     Put("Minutes", &I::Set_Minutes, 5),
                     Put("Degrees", &I::Set_Degrees, 100),
                     Put("Minus", &I::Set_Minus, WordBool(true)),
                     Get("Minus", &I::Get_Minus, "true"),
                     // -(100 + 5/60 + 15.5/3600) degrees.
                     Get("Radians", &I::Get_Radians, "-1.74685883916"),
                     Get("Text", &I::Get_Text, "-100°05'16\""),
                     Put("Radians", &I::Set_Radians, 1.0),
                     Get("Degrees", &I::Get_Degrees, "57"),
                 });
}

TEST_F(LateBoundAutomationTest, Point)
{
    // IPoint is integer, so the puts pass int32_t and the expected texts have no fractions.
    RunScript<IPoint>("KelvoSurvey.Point", PointScript<IPoint, int32_t>(3, -4, "3", "-4"));
}

TEST_F(LateBoundAutomationTest, FlatPoint)
{
    RunScript<IFlatPoint>("KelvoSurvey.FlatPoint", PointScript<IFlatPoint, double>(-3.0, 4.0, "-3", "4"));
}

TEST_F(LateBoundAutomationTest, ModelPoint)
{
    RunScript<IModelPoint>("KelvoSurvey.ModelPoint", PointScript<IModelPoint, double>(4.8, 1.4, "4.8", "1.4"));
}

TEST_F(LateBoundAutomationTest, Point3D)
{
    using I = IPoint3D;
    // Only Z is read before the puts; X, Y and Z are then set to values exact in binary and read
    // back.
    RunScript<I>("KelvoSurvey.Point3D", {
                                            Get("Z", &I::Get_Z, "0"),
                                            Put("X", &I::Set_X, 1.5),
                                            Put("Y", &I::Set_Y, -2.0),
                                            Put("Z", &I::Set_Z, 3.25),
                                            Get("X", &I::Get_X, "1.5"),
                                            Get("Y", &I::Get_Y, "-2"),
                                            Get("Z", &I::Get_Z, "3.25"),
                                        });
}

TEST_F(LateBoundAutomationTest, Rect)
{
    using I = IRect;
    // On a device rectangle Top 0 and Bottom 20 read as Ymax 0 and Ymin 20, so Y grows downward.
    // Later Ymin 21 lands in Bottom and Ymax 2 in Top, and the corner (10, 20) counts as inside.
    RunScript<I>("KelvoSurvey.Rect", {
                                         Put("Left", &I::Set_Left, 0),
                                         Put("Top", &I::Set_Top, 0),
                                         Put("Right", &I::Set_Right, 10),
                                         Put("Bottom", &I::Set_Bottom, 20),
                                         Get("Width", &I::Get_Width, "10"),
                                         Get("Height", &I::Get_Height, "20"),
                                         Get("Xmin", &I::Get_Xmin, "0"),
                                         Get("Xmax", &I::Get_Xmax, "10"),
                                         Get("Ymin", &I::Get_Ymin, "20"),
                                         Get("Ymax", &I::Get_Ymax, "0"),
                                         IsInside<I>(10, 20, "true"),
                                         IsInside<I>(11, 5, "false"),
                                         DistanceTo<I>(5, 5, "0"),
                                         DistanceTo<I>(5, 5, -1, "-1"),
                                         DistanceTo<I>(13, 24, "5"),
                                         Put("Xmin", &I::Set_Xmin, 1),
                                         Put("Xmax", &I::Set_Xmax, 11),
                                         Put("Ymin", &I::Set_Ymin, 21),
                                         Put("Ymax", &I::Set_Ymax, 2),
                                         Get("Left", &I::Get_Left, "1"),
                                         Get("Top", &I::Get_Top, "2"),
                                         Get("Right", &I::Get_Right, "11"),
                                         Get("Bottom", &I::Get_Bottom, "21"),
                                     });
}

TEST_F(LateBoundAutomationTest, FlatRect)
{
    // Flat and model rectangles share RealRectScript, each run on its own class.
    RunScript<IFlatRect>("KelvoSurvey.FlatRect", RealRectScript<IFlatRect>());
}

TEST_F(LateBoundAutomationTest, ModelRect)
{
    RunScript<IModelRect>("KelvoSurvey.ModelRect", RealRectScript<IModelRect>());
}

TEST_F(LateBoundAutomationTest, Parallelogram)
{
    RunScript<IParallelogram>(
        "KelvoSurvey.Parallelogram",
        ParallelogramScript<IParallelogram, IPoint>(
            [](double x, double y) {
                // Device corners need integer points, so the script's reals are cast. The skewed
                // P0 (-3.5355, 3.5355) reads back as (-4, 4).
                return PointToIPoint({static_cast<int32_t>(x), static_cast<int32_t>(y)}, 0, nullptr);
            },
            "(-4,4)"));
}

TEST_F(LateBoundAutomationTest, ModelParallelogram)
{
    // Model corners keep reals, so P0 = 5 (cos 3pi/4, sin 3pi/4) reads as (-3.53553390593,
    // 3.53553390593).
    RunScript<IModelParallelogram>(
        "KelvoSurvey.ModelParallelogram",
        ParallelogramScript<IModelParallelogram, IModelPoint>(
            [](double x, double y) { return ModelPointToIModelPoint({x, y}, 0, nullptr); },
            "(-3.53553390593,3.53553390593)"));
}

TEST_F(LateBoundAutomationTest, AFailingMemberReportsThroughInvokeAndThroughItsErrorInformation)
{
    // Index 4 is out of range, so the late-bound get must raise with the member's message, its
    // HRESULT and the class's ProgID as source.
    const ComPtr<IDispatch> late = CreateOleObject("KelvoSurvey.Parallelogram");
    try {
        DispatchGet(late.Get(), "Corner", {OleVariant(4)});
        // Reached only if the get returned normally.
        ADD_FAILURE() << "Corner (4) did not fail";
    } catch (const EOleException& e) {
        EXPECT_EQ(e.Message, "Point index is out of valid range");
        EXPECT_EQ(e.ErrorCode, E_UNEXPECTED);
        EXPECT_EQ(e.Source, "KelvoSurvey.Parallelogram");
    }

    const ComPtr<IGeodesyAngle> angle = CreateOleObject("KelvoSurvey.GeodesyAngle").As<IGeodesyAngle>();
    // A direct call cannot throw, so the invalid text is reported only as E_UNEXPECTED plus the
    // thread's error information, which is read back below.
    EXPECT_EQ(angle->Set_Text(u"угол"), E_UNEXPECTED);
    ComPtr<IErrorInfo> info;
    // GetErrorInfo hands over the thread's error object. SetUp cleared it, so this is the object
    // the failed put left.
    ASSERT_EQ(GetErrorInfo(0, info.ReleaseAndGetAddressOf()), S_OK);
    std::u16string text;
    GUID iid;
    info->GetDescription(&text);
    EXPECT_EQ(WideToUtf8(text), "Неверное значение угла: угол");
    info->GetSource(&text);
    EXPECT_EQ(WideToUtf8(text), "KelvoSurvey.GeodesyAngle");
    info->GetGUID(&iid);
    EXPECT_EQ(iid, IID_IGeodesyAngle);
    // ISupportErrorInfo answering S_OK for the angle interface is how a client learns that this
    // interface sets error information.
    ComPtr<ISupportErrorInfo> support = angle.As<ISupportErrorInfo>();
    ASSERT_TRUE(support);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IGeodesyAngle), S_OK);
}

TEST_F(LateBoundAutomationTest, EveryCoClassIsServedOnceAndItsObjectsCountForTheServer)
{
    const char* progIds[] = {"KelvoSurvey.Point",     "KelvoSurvey.Point3D",       "KelvoSurvey.Rect",
                             "KelvoSurvey.Parallelogram", "KelvoSurvey.FlatPoint", "KelvoSurvey.FlatRect",
                             "KelvoSurvey.ModelPoint", "KelvoSurvey.ModelRect",    "KelvoSurvey.ModelParallelogram",
                             "KelvoSurvey.GeodesyAngle"};
    // Taken before a second registration, which must leave the same factory in place rather than
    // add another.
    const TComObjectFactory* pointFactory = ComClassManager().GetFactoryFromClassID(CLSID_Point);
    RegisterGeometryFactories();
    RegisterGeodesyAngleFactory();
    EXPECT_EQ(ComClassManager().GetFactoryFromClassID(CLSID_Point), pointFactory);

    // Each object created by ProgID counts for the server, so ten classes give before + 10, and
    // releasing them all returns the count to before.
    const int32_t before = ComServer().ObjectCount();
    std::vector<ComPtr<IDispatch>> objects;
    for (const char* progId : progIds) {
        SCOPED_TRACE(progId);
        const TComObjectFactory* factory = ComClassManager().GetFactoryFromProgID(progId);
        ASSERT_NE(factory, nullptr);
        // Every class allows many instances and either threading model.
        EXPECT_EQ(factory->Instancing(), ciMultiInstance);
        EXPECT_EQ(factory->Info().ThreadingModel, tmBoth);
        objects.push_back(CreateOleObject(progId));
    }
    EXPECT_EQ(ComServer().ObjectCount(), before + 10);
    objects.clear();
    EXPECT_EQ(ComServer().ObjectCount(), before);
}
