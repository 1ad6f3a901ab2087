/*
 * Defines the adapter base's out-of-line destructor and the program-wide adapter factory hook.
 */
#include "survey/geodesy_adapter.h"

TGeodesyAdapterBase::~TGeodesyAdapterBase() = default;

TGeodesyAdapterFactory& GeodesyAdapterFactory()
{
    static TGeodesyAdapterFactory factory;
    return factory;
}
