#include "survey/geodesy_adapter.h"

TGeodesyAdapter::~TGeodesyAdapter() = default;

TGeodesyAdapterFactory& GeodesyAdapterFactory()
{
    static TGeodesyAdapterFactory factory;
    return factory;
}
