#pragma once
// The survey model: a book of field traverses, their stations, the picket
// surveys taken from them and the additional points fixed from them.
//
//   geodesy_book.h        TGeodesyBook: the traverses, point identifiers, axes
//   field_traverse.h      TFieldTraverse: the chain of stations and its type
//   measuring.h           TMeasuring: corrections and conventions of a traverse or survey
//   survey.h              TSurvey: a picket survey from one station
//   geo_point.h           TCustomGeoPoint: position, height, number, identifier
//   custom_survey_point.h TCustomSurveyPoint: a point measured from a station
//   survey_point.h        TSurveyPoint: a point of a picket survey
//   traverse_point.h      TTraversePoint: a station or special point of a traverse
//   additional_point.h    TAdditionalPoint: the base of constructed points
//   point_references.h    removing the references to a point
//   editor_hooks.h        what the model asks of the editor window
//   value_text.h          the text rules of the grid accessors
//   checked_arithmetic.h  arithmetic checked before it can fail
//   model_errors.h        the errors the model raises

#include "survey/additional_point.h"
#include "survey/custom_survey_point.h"
#include "survey/editor_hooks.h"
#include "survey/field_traverse.h"
#include "survey/geo_point.h"
#include "survey/geodesy_book.h"
#include "survey/measuring.h"
#include "survey/point_references.h"
#include "survey/survey.h"
#include "survey/survey_point.h"
#include "survey/traverse_point.h"
