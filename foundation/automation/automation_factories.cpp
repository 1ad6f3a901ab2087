/*
 * Registers the automation class factories, each class through the template overload that wraps
 * RegisterAutoObjectFactory in the callback. A class ID that already has a factory is passed over,
 * so calling these again registers nothing new.
 */
#include "foundation/automation/automation_factories.h"

#include "foundation/automation/geodesy_angle.h"
#include "foundation/automation/parallelogram_objects.h"
#include "foundation/automation/point_objects.h"
#include "foundation/automation/rect_objects.h"
#include "platform/com/class_factory.h"
#include "platform/system/exceptions.h"
#include "typelib/library_ids.h"
#include "typelib/type_library.h"

void RegisterCoClassFactory(const CLSID& ClassId, const std::function<void(TComClassInfo)>& Register)
{
    if (ComClassManager().GetFactoryFromClassID(ClassId) != nullptr)
        return;
    try {
        // CoClassFactoryInfo runs inside the try too, so an Exception from reading the class's
        // factory data skips that class like a failed registration.
        Register(CoClassFactoryInfo(ClassId));
    } catch (const Exception&) {
        // A class that cannot be registered is left out; the others must
        // still be served.
    }
}

void RegisterGeometryFactories()
{
    // The calls are independent: a class that fails here does not keep the later ones from being
    // registered.
    RegisterCoClassFactory<TCPoint>(CLSID_Point);
    RegisterCoClassFactory<TCPoint3D>(CLSID_Point3D);
    RegisterCoClassFactory<TCRect>(CLSID_Rect);
    RegisterCoClassFactory<TCParallelogram>(CLSID_Parallelogram);
    RegisterCoClassFactory<TCFlatPoint>(CLSID_FlatPoint);
    RegisterCoClassFactory<TCFlatRect>(CLSID_FlatRect);
    RegisterCoClassFactory<TCModelPoint>(CLSID_ModelPoint);
    RegisterCoClassFactory<TCModelRect>(CLSID_ModelRect);
    RegisterCoClassFactory<TCModelParallelogram>(CLSID_ModelParallelogram);
}

void RegisterGeodesyAngleFactory() { RegisterCoClassFactory<TCGeodesyAngle>(CLSID_GeodesyAngle); }
