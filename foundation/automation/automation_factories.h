#pragma once
// The class factories of the foundation's automation classes, which clients
// may create: the nine geometry values and the angle. The program calls
// these once at start-up (tests call them too); a second call registers
// nothing. A registration that fails is skipped and the next one runs, so
// the program starts without that class.

#include "platform/com/class_factory.h"

#include <functional>
#include <utility>

// Registers the class factory of coclass ClassId through Register, which is
// handed the factory data the type library gives (CoClassFactoryInfo),
// unless a factory is registered under ClassId already. A registration that
// fails is skipped, so the program starts without that class.
void RegisterCoClassFactory(const CLSID& ClassId, const std::function<void(TComClassInfo)>& Register);

// The same for the automation class T.
template <class T>
void RegisterCoClassFactory(const CLSID& ClassId)
{
    RegisterCoClassFactory(ClassId, [](TComClassInfo Info) { RegisterAutoObjectFactory<T>(std::move(Info)); });
}

// Point, Point3D, Rect, Parallelogram, FlatPoint, FlatRect, ModelPoint,
// ModelRect, ModelParallelogram, in this order, each with multiple
// instancing (Point3D too, although the library marks it not creatable).
void RegisterGeometryFactories();

// GeodesyAngle, multiple instancing.
void RegisterGeodesyAngleFactory();
