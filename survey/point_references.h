#pragma once
// Keeping references between points sound when a point goes away.
//
// Points refer to one another across traverses: a traverse point's
// LinkedPoint, a survey's standing and aiming stations, the range points of
// additional points. These references are plain pointers and must be gone
// before the point they name is freed: the user is asked about them first,
// then they are removed.

#include <string>

class TCustomGeoPoint;
class TFieldTraverse;
class TGeodesyBook;
class TSurvey;

// Asks the user about every reference to Point, which is about to be
// deleted, from the traverses of Book (all but SkipTraverse, the traverse
// being deleted with it): one warning per reference with the buttons Yes,
// Cancel and Yes to all. TraverseName names Point's traverse in the texts.
// Cancel raises EAbort; nothing has been changed then. Yes to all sets the
// editor window's ReferencesYesToAll and ends the questions (without a
// window it holds for the rest of this call only). Returns False at once,
// asking nothing, while that flag is set; otherwise True.
bool ConfirmPointReferencesRemoval(TCustomGeoPoint* Point, TGeodesyBook* Book,
                                   const std::string& TraverseName,
                                   const TFieldTraverse* SkipTraverse = nullptr);

// Asks the user, as ConfirmPointReferencesRemoval does, about Survey's
// references to Point (its standing and aiming stations), Survey being
// named as a survey of the traverse SurveyTraverseName: for a survey that
// is to lose them while Point stays.
bool ConfirmSurveyReferenceRemoval(TCustomGeoPoint* Point, const std::string& TraverseName,
                                   const TSurvey& Survey, const std::string& SurveyTraverseName);

// Removes every reference to Point from every traverse of Book: linked
// traverse points are unlinked and keep the place and height they showed
// (the removed point's adjusted ones), surveys lose the station and are
// recalculated (without a standing point their points have no place),
// range points are unlinked and keep their position.
void RemovePointReferences(TCustomGeoPoint* Point, TGeodesyBook* Book);
