#include "foundation/automation/automation_factories.h"

#include "foundation/automation/geodesy_angle.h"
#include "foundation/automation/parallelogram_objects.h"
#include "foundation/automation/point_objects.h"
#include "foundation/automation/rect_objects.h"
#include "platform/com/class_factory.h"
#include "platform/exceptions.h"
#include "typelib/library_ids.h"
#include "typelib/type_library.h"

namespace {

// Registers T as the class of coclass ClassId unless a factory is already
// registered under it.
template <class T>
void Register(const CLSID& ClassId)
{
    if (ComClassManager().GetFactoryFromClassID(ClassId) != nullptr)
        return;
    try {
        RegisterAutoObjectFactory<T>(CoClassFactoryInfo(ClassId));
    } catch (const Exception&) {
        // A class that cannot be registered is left out; the others must
        // still be served.
    }
}

} // namespace

void RegisterGeometryFactories()
{
    Register<TCPoint>(CLSID_Point);
    Register<TCPoint3D>(CLSID_Point3D);
    Register<TCRect>(CLSID_Rect);
    Register<TCParallelogram>(CLSID_Parallelogram);
    Register<TCFlatPoint>(CLSID_FlatPoint);
    Register<TCFlatRect>(CLSID_FlatRect);
    Register<TCModelPoint>(CLSID_ModelPoint);
    Register<TCModelRect>(CLSID_ModelRect);
    Register<TCModelParallelogram>(CLSID_ModelParallelogram);
}

void RegisterGeodesyAngleFactory() { Register<TCGeodesyAngle>(CLSID_GeodesyAngle); }
