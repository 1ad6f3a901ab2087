#pragma once
// The survey model: a book of field traverses, their stations, the picket
// surveys taken from them and the additional points fixed from them.
//
//   geodesy_book.h        TGeodesyBook: the traverses, point identifiers, axes, the .vgb file
//   field_traverse.h      TFieldTraverse: the chain of stations and its type;
//                         its recalculation and closures (traverse_recalc.cpp,
//                         angle_, coordinate_, height_adjustment.cpp); its
//                         inversion (traverse_inversion.cpp)
//   measuring.h           TMeasuring: corrections and conventions of a traverse or survey
//   survey.h              TSurvey: a picket survey from one station
//   geo_point.h           TCustomGeoPoint: position, height, number, identifier
//   custom_survey_point.h TCustomSurveyPoint: a point measured from a station
//   survey_point.h        TSurveyPoint: a point of a picket survey
//   traverse_point.h      TTraversePoint: a station or special point of a traverse
//   additional_point.h    TAdditionalPoint: the base of constructed points
//   known_add_point.h     TKnownAddPoint: a point with given coordinates
//   range_add_point.h     TRangeAddPoint: a point fixed from (linkable) range points
//   measure_add_point.h   TMeasureAddPoint: a point measured from a standing point
//   from3_add_point.h     TFrom3AddPoint: the fourth corner of a parallelogram
//   intersection_add_point.h  TIntersectionAddPoint: the nine intersections
//   intersection_math.h   the intersection constructions, forward and backward
//   additional_point_kinds.h  the kinds of additional points as numbered outside
//   point_references.h    asking about and removing the references to a point
//   point_replacement.h   replacing the references to a point by another
//   point_clipboard.h     the clipboard formats of stations and survey points
//   stored_links.h        references as a book file stores them (point identifiers)
//   additional_point_file.h  the class codes framing additional points in a book file
//   point_tree_nodes.h    the point-picking tree the book fills for dialogs
//   record_counts.h       the counts before the record lists of a book file
//   book_observer.h       how a holder of a book's traverses hears they are going
//   editor_hooks.h        what the model asks of the editor window
//   geodesy_adapter.h     the editor's adapter, through which a book opens in its window
//   value_text.h          the text rules of the grid accessors
//   checked_arithmetic.h  arithmetic checked before it can fail
//   model_errors.h        the errors the model raises
//   automation/           the automation objects of the model: model_auto_object.h
//                         (their shared base), custom_geo_point_object.h (the chain
//                         of point classes), measuring_object.h, survey_object.h,
//                         field_traverse_object.h, station_deletion.h,
//                         geodesy_book_object.h, additional_point_object.h (the
//                         chain of additional point classes), range_, measure_,
//                         intersection_add_point_object.h; the class map in
//                         com_class_map.cpp; the class factories in
//                         geodesy_factories.h

#include "survey/additional_point.h"
#include "survey/additional_point_file.h"
#include "survey/additional_point_kinds.h"
#include "survey/book_observer.h"
#include "survey/custom_survey_point.h"
#include "survey/editor_hooks.h"
#include "survey/field_traverse.h"
#include "survey/from3_add_point.h"
#include "survey/geo_point.h"
#include "survey/geodesy_adapter.h"
#include "survey/geodesy_book.h"
#include "survey/intersection_add_point.h"
#include "survey/intersection_math.h"
#include "survey/known_add_point.h"
#include "survey/measure_add_point.h"
#include "survey/measuring.h"
#include "survey/point_clipboard.h"
#include "survey/point_references.h"
#include "survey/point_replacement.h"
#include "survey/point_tree_nodes.h"
#include "survey/range_add_point.h"
#include "survey/record_counts.h"
#include "survey/stored_links.h"
#include "survey/survey.h"
#include "survey/survey_point.h"
#include "survey/traverse_point.h"
