#pragma once
// The class factories of the foundation's automation classes, which clients
// may create: the nine geometry values and the angle. The program calls
// these once at start-up (tests call them too); a second call registers
// nothing. A registration that fails is skipped and the next one runs, so
// the program starts without that class.

// Point, Point3D, Rect, Parallelogram, FlatPoint, FlatRect, ModelPoint,
// ModelRect, ModelParallelogram, in this order, each with multiple
// instancing (Point3D too, although the library marks it not creatable).
void RegisterGeometryFactories();

// GeodesyAngle, multiple instancing.
void RegisterGeodesyAngleFactory();
