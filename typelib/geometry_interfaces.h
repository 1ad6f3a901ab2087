#pragma once
// The geometry values of the automation type library: integer (device)
// points and rectangles, real points and rectangles of a view's flat plane
// and of the model, the spatial point and the two parallelograms. All are
// dual interfaces; their functions follow IDispatch's seven in the order
// below, which is the function table the plug-in calls through.
//
// Accessors: Get_X (result through the last pointer), Set_X (put) and
// _Set_X (put by reference). Every function returns a failure result instead
// of raising.

#include "platform/com/dispatch.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/word_bool.h"
#include "typelib/library_ids.h"

#include <cstdint>

// A point with 32-bit integer coordinates.
class IPoint : public IDispatch {
public:
    static constexpr GUID Iid = IID_IPoint;
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

    virtual HRESULT Get_X(int32_t* Value) = 0;
    virtual HRESULT Set_X(int32_t Value) = 0;
    virtual HRESULT Get_Y(int32_t* Value) = 0;
    virtual HRESULT Set_Y(int32_t Value) = 0;
    // Distance from this point to (X, Y).
    virtual HRESULT DistanceTo(double X, double Y, double* Value) = 0;

protected:
    ~IPoint() = default;
};

// A spatial point with real coordinates; Z is the height.
class IPoint3D : public IDispatch {
public:
    static constexpr GUID Iid = IID_IPoint3D;
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

    virtual HRESULT Get_X(double* Value) = 0;
    virtual HRESULT Set_X(double Value) = 0;
    virtual HRESULT Get_Y(double* Value) = 0;
    virtual HRESULT Set_Y(double Value) = 0;
    virtual HRESULT Get_Z(double* Value) = 0;
    virtual HRESULT Set_Z(double Value) = 0;

protected:
    ~IPoint3D() = default;
};

// A point with real coordinates in a view's flat plane.
class IFlatPoint : public IDispatch {
public:
    static constexpr GUID Iid = IID_IFlatPoint;
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

    virtual HRESULT Get_X(double* Value) = 0;
    virtual HRESULT Set_X(double Value) = 0;
    virtual HRESULT Get_Y(double* Value) = 0;
    virtual HRESULT Set_Y(double Value) = 0;
    virtual HRESULT DistanceTo(double X, double Y, double* Value) = 0;

protected:
    ~IFlatPoint() = default;
};

// A point with real coordinates in model space.
class IModelPoint : public IDispatch {
public:
    static constexpr GUID Iid = IID_IModelPoint;
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

    virtual HRESULT Get_X(double* Value) = 0;
    virtual HRESULT Set_X(double Value) = 0;
    virtual HRESULT Get_Y(double* Value) = 0;
    virtual HRESULT Set_Y(double Value) = 0;
    virtual HRESULT DistanceTo(double X, double Y, double* Value) = 0;

protected:
    ~IModelPoint() = default;
};

// A rectangle with 32-bit integer sides; Xmin/Xmax/Ymin/Ymax are second
// names of Left/Right/Bottom/Top.
class IRect : public IDispatch {
public:
    static constexpr GUID Iid = IID_IRect;
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

    virtual HRESULT Get_Left(int32_t* Value) = 0;
    virtual HRESULT Set_Left(int32_t Value) = 0;
    virtual HRESULT Get_Top(int32_t* Value) = 0;
    virtual HRESULT Set_Top(int32_t Value) = 0;
    virtual HRESULT Get_Right(int32_t* Value) = 0;
    virtual HRESULT Set_Right(int32_t Value) = 0;
    virtual HRESULT Get_Bottom(int32_t* Value) = 0;
    virtual HRESULT Set_Bottom(int32_t Value) = 0;
    virtual HRESULT Get_Xmin(int32_t* Value) = 0;
    virtual HRESULT Set_Xmin(int32_t Value) = 0;
    virtual HRESULT Get_Xmax(int32_t* Value) = 0;
    virtual HRESULT Set_Xmax(int32_t Value) = 0;
    virtual HRESULT Get_Ymin(int32_t* Value) = 0;
    virtual HRESULT Set_Ymin(int32_t Value) = 0;
    virtual HRESULT Get_Ymax(int32_t* Value) = 0;
    virtual HRESULT Set_Ymax(int32_t Value) = 0;
    virtual HRESULT Get_Width(int32_t* Value) = 0;
    virtual HRESULT Get_Height(int32_t* Value) = 0;
    // InsideDistance is optional (0.0) and is the result for a point inside.
    virtual HRESULT DistanceTo(double X, double Y, double InsideDistance, double* Value) = 0;
    virtual HRESULT IsInside(double X, double Y, WordBool* Value) = 0;

protected:
    ~IRect() = default;
};

// A rectangle with real sides in a view's flat plane (Ymax is the top).
class IFlatRect : public IDispatch {
public:
    static constexpr GUID Iid = IID_IFlatRect;
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

    virtual HRESULT Get_Xmin(double* Value) = 0;
    virtual HRESULT Set_Xmin(double Value) = 0;
    virtual HRESULT Get_Xmax(double* Value) = 0;
    virtual HRESULT Set_Xmax(double Value) = 0;
    virtual HRESULT Get_Ymin(double* Value) = 0;
    virtual HRESULT Set_Ymin(double Value) = 0;
    virtual HRESULT Get_Ymax(double* Value) = 0;
    virtual HRESULT Set_Ymax(double Value) = 0;
    virtual HRESULT Get_Width(double* Value) = 0;
    virtual HRESULT Get_Height(double* Value) = 0;
    virtual HRESULT DistanceTo(double X, double Y, double InsideDistance, double* Value) = 0;
    virtual HRESULT IsInside(double X, double Y, WordBool* Value) = 0;

protected:
    ~IFlatRect() = default;
};

// A rectangle with real sides in model space (Ymax is the top).
class IModelRect : public IDispatch {
public:
    static constexpr GUID Iid = IID_IModelRect;
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

    virtual HRESULT Get_Xmin(double* Value) = 0;
    virtual HRESULT Set_Xmin(double Value) = 0;
    virtual HRESULT Get_Xmax(double* Value) = 0;
    virtual HRESULT Set_Xmax(double Value) = 0;
    virtual HRESULT Get_Ymin(double* Value) = 0;
    virtual HRESULT Set_Ymin(double Value) = 0;
    virtual HRESULT Get_Ymax(double* Value) = 0;
    virtual HRESULT Set_Ymax(double Value) = 0;
    virtual HRESULT Get_Width(double* Value) = 0;
    virtual HRESULT Get_Height(double* Value) = 0;
    virtual HRESULT DistanceTo(double X, double Y, double InsideDistance, double* Value) = 0;
    virtual HRESULT IsInside(double X, double Y, WordBool* Value) = 0;

protected:
    ~IModelRect() = default;
};

// A parallelogram with integer corners. Corner Index 0 to 2 are its three
// stored corners (1 the main corner), 3 the computed fourth one.
class IParallelogram : public IDispatch {
public:
    static constexpr GUID Iid = IID_IParallelogram;
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

    virtual HRESULT Get_MainCorner(IPoint** Value) = 0;
    virtual HRESULT Set_MainCorner(IPoint* Value) = 0;
    virtual HRESULT _Set_MainCorner(IPoint** Value) = 0;
    virtual HRESULT Get_Corner(int32_t Index, IPoint** Value) = 0;
    virtual HRESULT Set_Corner(int32_t Index, IPoint* Value) = 0;
    virtual HRESULT _Set_Corner(int32_t Index, IPoint** Value) = 0;
    virtual HRESULT Get_Width(double* Value) = 0;
    virtual HRESULT Set_Width(double Value) = 0;
    virtual HRESULT Get_Height(double* Value) = 0;
    virtual HRESULT Set_Height(double Value) = 0;
    virtual HRESULT Get_Rotation(double* Value) = 0;
    virtual HRESULT Set_Rotation(double Value) = 0;
    virtual HRESULT Get_Skew(double* Value) = 0;
    virtual HRESULT Set_Skew(double Value) = 0;
    virtual HRESULT Get_Square(double* Value) = 0;
    virtual HRESULT DistanceTo(double X, double Y, double InsideDistance, double* Value) = 0;
    virtual HRESULT IsInside(double X, double Y, WordBool* Value) = 0;

protected:
    ~IParallelogram() = default;
};

// A parallelogram with real corners in model space; corners as IParallelogram.
class IModelParallelogram : public IDispatch {
public:
    static constexpr GUID Iid = IID_IModelParallelogram;
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

    virtual HRESULT Get_MainCorner(IModelPoint** Value) = 0;
    virtual HRESULT Set_MainCorner(IModelPoint* Value) = 0;
    virtual HRESULT _Set_MainCorner(IModelPoint** Value) = 0;
    virtual HRESULT Get_Corner(int32_t Index, IModelPoint** Value) = 0;
    virtual HRESULT Set_Corner(int32_t Index, IModelPoint* Value) = 0;
    virtual HRESULT _Set_Corner(int32_t Index, IModelPoint** Value) = 0;
    virtual HRESULT Get_Width(double* Value) = 0;
    virtual HRESULT Set_Width(double Value) = 0;
    virtual HRESULT Get_Height(double* Value) = 0;
    virtual HRESULT Set_Height(double Value) = 0;
    virtual HRESULT Get_Rotation(double* Value) = 0;
    virtual HRESULT Set_Rotation(double Value) = 0;
    virtual HRESULT Get_Skew(double* Value) = 0;
    virtual HRESULT Set_Skew(double Value) = 0;
    virtual HRESULT Get_Square(double* Value) = 0;
    virtual HRESULT DistanceTo(double X, double Y, double InsideDistance, double* Value) = 0;
    virtual HRESULT IsInside(double X, double Y, WordBool* Value) = 0;

protected:
    ~IModelParallelogram() = default;
};
