#pragma once
// The class factories of the survey model's automation classes. Clients
// may create books and angles (multiple instancing); the other classes have
// internal factories, which the program's own objects need to find their
// type information but which no client reaches by CLSID or ProgID.

#include "platform/com/class_factory.h"

#include <functional>

// Registers, in this order: GeodesyBook (multiple), FieldTraverse,
// FieldTraversePoint, SurveyPoint (internal), GeodesyAngle (multiple,
// RegisterGeodesyAngleFactory), GeoPoint, Survey, KnownAdditionalPoint,
// MeasureAdditionalPoint, By3PointAdditionalPoint,
// IntersectionAdditionalPoint, LinkedGeoPoint, and SurveyEditor (internal)
// through SurveyEditorFactoryRegistration when the editor has set it. Each
// registration that fails is skipped; a class already registered is left
// as it is, so a later call registers only what is still missing.
void RegisterGeodesyFactories();

// The hook through which the editor registers its window's automation
// class, handed the SurveyEditor factory data of the type library; empty
// until the editor sets it at start-up, before it runs the registrations.
std::function<void(TComClassInfo)>& SurveyEditorFactoryRegistration();
