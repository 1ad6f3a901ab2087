#pragma once
// What the automation tests of the survey model share: a model object's own
// automation object, calling a get or function member for its result, a
// client's angle and position objects, and the error information a failing
// member leaves.

#include "foundation/automation/geodesy_angle.h"
#include "platform/com/class_factory.h"
#include "platform/com/com_ptr.h"
#include "platform/com/error_info.h"
#include "platform/com/hresult.h"
#include "platform/text/wide_string.h"
#include "typelib/geometry_interfaces.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <type_traits>

// The automation object of Model (which declares GetComObject) as J; nil
// when the object lacks J.
template <class J, class TModel>
ComPtr<J> ObjectOf(TModel* Model)
{
    return Model->GetComObject().template As<J>();
}

// Whether two interfaces belong to one object.
template <class A, class B>
bool SameObject(const ComPtr<A>& a, const ComPtr<B>& b)
{
    return a.template As<IUnknown>() == b.template As<IUnknown>();
}

namespace automation_test {

template <class T>
struct TOut {
    static T Take(T Value) { return Value; }
};
template <class J>
struct TOut<J*> {
    static ComPtr<J> Take(J* Value) { return ComPtr<J>::Attach(Value); }
};

} // namespace automation_test

// The result of a get or function Member of Object (its last parameter),
// expecting success; an interface result comes as a ComPtr.
template <class O, class C, class... P, class... A>
auto Get(O* Object, HRESULT (C::*Member)(P...), A... Args)
{
    using R = std::remove_pointer_t<std::tuple_element_t<sizeof...(P) - 1, std::tuple<P...>>>;
    R value{};
    EXPECT_EQ((Object->*Member)(Args..., &value), S_OK);
    return automation_test::TOut<R>::Take(value);
}

template <class O, class C, class... P, class... A>
auto Get(const ComPtr<O>& Object, HRESULT (C::*Member)(P...), A... Args)
{
    return Get(Object.Get(), Member, Args...);
}

// A client's own angle object holding Radians, without write-back.
inline ComPtr<IGeodesyAngle> ClientAngle(double Radians)
{
    return NewGeodesyAngle(0, Radians, nullptr);
}

// A client's own position object (made by its ProgID, as a script makes
// one) holding (X, Y). The geometry factories must be registered.
inline ComPtr<IModelPoint> ClientPoint(double X, double Y)
{
    const ComPtr<IModelPoint> point = CreateOleObject("KelvoSurvey.ModelPoint").As<IModelPoint>();
    EXPECT_TRUE(point);
    if (point) {
        EXPECT_EQ(point->Set_X(X), S_OK);
        EXPECT_EQ(point->Set_Y(Y), S_OK);
    }
    return point;
}

inline double RadiansOf(const ComPtr<IGeodesyAngle>& Angle)
{
    double value = -1;
    EXPECT_TRUE(Angle);
    if (Angle) {
        EXPECT_EQ(Angle->Get_Radians(&value), S_OK);
    }
    return value;
}

// Puts Radians on an angle object handed out by an owner, as the plug-in
// sets every angle; the owner gets the value through the write-back.
inline void WriteBack(const ComPtr<IGeodesyAngle>& Angle, double Radians)
{
    ASSERT_TRUE(Angle);
    EXPECT_EQ(Angle->Set_Radians(Radians), S_OK);
}

// The error information a failure left (description, source, interface),
// taken out of the thread's slot.
struct TErrorReport {
    std::string Description;
    std::string Source;
    GUID Interface{};
};

inline TErrorReport TakeErrorInfo()
{
    TErrorReport report;
    ComPtr<IErrorInfo> info;
    GetErrorInfo(0, info.ReleaseAndGetAddressOf());
    if (!info)
        return report;
    std::u16string text;
    info->GetDescription(&text);
    report.Description = WideToUtf8(text);
    info->GetSource(&text);
    report.Source = WideToUtf8(text);
    info->GetGUID(&report.Interface);
    return report;
}

// The description of a failure result Result, which must be E_UNEXPECTED
// (a failure the program itself raised).
inline std::string FailureMessage(HRESULT Result)
{
    EXPECT_EQ(Result, E_UNEXPECTED);
    return TakeErrorInfo().Description;
}
