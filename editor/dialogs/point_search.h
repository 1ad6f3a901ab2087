#pragma once
// Finding a book point by its name, one hit per search, walking the book
// from where the last hit was: traverse by traverse the aiming begin,
// begin, end and aiming end points, the stations (all but the last entry
// of the station list, the leg into the end point), the points of every
// survey and the additional points. No window: the find point dialog
// shows each hit in the book window.

#include <optional>
#include <string>
#include <vector>

class TCustomGeoPoint;
class TGeodesyBook;

// Every name the search can find, sorted, each once.
std::vector<std::string> BookPointNames(TGeodesyBook& Book);

// The text searched for: trimmed, upper-cased (Cyrillic too) unless the
// case counts.
std::string SearchNeedle(const std::string& Text, bool CaseSensitive);
// Whether the name Candidate (trimmed, upper-cased unless the case counts)
// holds Needle, or equals it.
bool NameMatches(const std::string& Candidate, const std::string& Needle, bool CaseSensitive, bool Substring);

// Where a hit lies.
enum class TSearchHitKind { AimingBeginPoint, BeginPoint, EndPoint, AimingEndPoint, Station, SurveyPoint,
                            AdditionalPoint };

struct TSearchHit {
    TSearchHitKind Kind;
    int Traverse = 0;
    int Index = 0;       // the station, the survey or the additional point
    int SurveyPoint = 0; // the point within the survey
    TCustomGeoPoint* Point = nullptr;
};

// The search cursor: where the next search begins.
class TPointSearch {
public:
    int TraverseIndex = 0;
    int Stage = -4;  // -4 .. -1 the special points next, 0 and above the next station
    int SurveyIndex = 0;
    int SurveyPointIndex = 0;
    int AdditionalPointIndex = 0;

    // Back to the start of the book.
    void Reset();
    // The next point whose name matches Needle (SearchNeedle), the cursor
    // moved past it; nullopt when the book holds no more.
    std::optional<TSearchHit> FindNext(TGeodesyBook& Book, const std::string& Needle, bool CaseSensitive,
                                       bool Substring);
};
