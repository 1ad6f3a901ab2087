#pragma once
// The survey model: a book of field traverses, their stations, the picket
// surveys taken from them and the additional points fixed from them.
//
// The book and its measurings
//   geodesy_book.h        TGeodesyBook: the traverses, point identifiers, axes, the .vgb
//                         file (book_file.cpp), its observers (book_observers.cpp)
//   field_traverse.h      TFieldTraverse: the chain of stations and its type;
//                         its recalculation and closures (traverse_recalc.cpp,
//                         angle_, coordinate_, height_adjustment.cpp); its
//                         inversion (traverse_inversion.cpp)
//   measuring.h           TMeasuring: corrections and conventions of a traverse or survey
//   survey.h              TSurvey: a picket survey from one station
//
// The points
//   geo_point.h           TCustomGeoPoint: position, height, number, identifier
//   custom_survey_point.h TCustomSurveyPoint: a point measured from a station
//   survey_point.h        TSurveyPoint: a point of a picket survey
//   traverse_point.h      TTraversePoint: a station or special point of a traverse
//
// The additional points
//   additional_point.h    TAdditionalPoint: the base of constructed points
//   known_add_point.h     TKnownAddPoint: a point with given coordinates
//   range_add_point.h     TRangeAddPoint: a point fixed from (linkable) range points
//   measure_add_point.h   TMeasureAddPoint: a point measured from a standing point
//   from3_add_point.h     TFrom3AddPoint: the fourth corner of a parallelogram
//   intersection_add_point.h  TIntersectionAddPoint: the nine intersections
//   intersection_math.h   the intersection constructions, forward and backward
//   additional_point_kinds.h  the kinds of additional points as numbered outside
//
// Operations across the book
//   point_references.h    asking about (point_reference_questions.cpp) and removing
//                         the references to a point
//   point_replacement.h   replacing the references to a point by another
//   point_clipboard.h     the clipboard formats of stations and survey points
//   point_tree_nodes.h    the point-picking tree the book fills for dialogs
//                         (book_point_tree.cpp)
//
// The book file
//   stored_links.h        references as a book file stores them (point identifiers),
//                         turned back into pointers after reading (book_links.cpp)
//   record_counts.h       the counts before the record lists of a book file
//   stored_enums.h        enumerations stored as one byte, checked on reading
//   additional_point_file.h  the class codes framing additional points in a book file
//   (the records themselves: measuring_, point_, traverse_streaming.cpp)
//
// The editor above the model
//   book_observer.h       how a holder of a book's traverses hears they are going
//   editor_hooks.h        what the model asks of the editor window
//   geodesy_adapter.h     the editor's adapter, through which a book opens in its window
//
// Shared rules
//   value_text.h          the text rules of the grid accessors
//   checked_arithmetic.h  arithmetic checked before it can fail
//   model_errors.h        the errors the model raises
//
// automation/: the automation objects of the model
//   model_auto_object.h   TModelAutoObject: the shared base, a plain link to the model object
//   custom_geo_point_object.h  the chain of point classes and the geo point's members
//   custom_survey_point_object.h  the measurements of a point taken from a station
//   survey_point_object.h TCSurveyPoint: a point of a picket survey
//   traverse_point_object.h  TCTraversePoint: a station or special point of a traverse
//   linked_traverse_point_object.h  the link of a traverse point to another
//   angle_radians.h       angle puts that read the given angle object by its radians
//   left_angles.h         horizontal angles mirrored for left-angle measurings
//   point_book.h          the book a point belongs to, for the same-book check of links
//   measuring_object.h    TCMeasuringOf: what the survey and traverse objects share
//   survey_object.h       TCSurvey: a picket survey
//   field_traverse_object.h  TCFieldTraverse: a field traverse
//   station_deletion.h    deleting an element of the station list as clients ask
//   geodesy_book_object.h TCGeodesyBook: the book, where every client starts
//   additional_point_object.h  the chain of additional point classes; known points
//   range_add_point_object.h  range points; points from three points
//   measure_add_point_object.h  TCMeasureAddPoint: a measured additional point
//   intersection_add_point_object.h  TCIntersectionAddPoint: an intersection
//   geodesy_factories.h   the class factories (the class map: com_class_map.cpp)

#include "survey/geodesy_book.h"
#include "survey/field_traverse.h"
#include "survey/measuring.h"
#include "survey/survey.h"

#include "survey/geo_point.h"
#include "survey/custom_survey_point.h"
#include "survey/survey_point.h"
#include "survey/traverse_point.h"

#include "survey/additional_point.h"
#include "survey/known_add_point.h"
#include "survey/range_add_point.h"
#include "survey/measure_add_point.h"
#include "survey/from3_add_point.h"
#include "survey/intersection_add_point.h"
#include "survey/intersection_math.h"
#include "survey/additional_point_kinds.h"

#include "survey/point_references.h"
#include "survey/point_replacement.h"
#include "survey/point_clipboard.h"
#include "survey/point_tree_nodes.h"

#include "survey/stored_links.h"
#include "survey/record_counts.h"
#include "survey/stored_enums.h"
#include "survey/additional_point_file.h"

#include "survey/book_observer.h"
#include "survey/editor_hooks.h"
#include "survey/geodesy_adapter.h"

#include "survey/value_text.h"
#include "survey/checked_arithmetic.h"
#include "survey/model_errors.h"
