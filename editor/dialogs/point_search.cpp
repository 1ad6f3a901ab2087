/*
 * Searches a geodesy book's points by display name. BookPointNames gathers every name the search
 * visits, sorted and each once. SearchNeedle and NameMatches bring the searched text and each
 * candidate to the same form. FindNext resumes from the TPointSearch cursor fields, visiting in
 * each traverse the four special points, the stations, the survey points and the additional
 * points. It leaves the cursor just past each hit, so repeated calls step through all matches.
 */
#include "editor/dialogs/point_search.h"

#include "platform/text/text_case.h"
#include "platform/text/trim.h"
#include "survey/additional_point.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/survey.h"
#include "survey/traverse_point.h"

#include <algorithm>

namespace {

// The special points in the order of the stages -4 to -1.
TCustomGeoPoint* SpecialPoint(TFieldTraverse& Traverse, int Stage)
{
    switch (Stage) {
    case -4: return Traverse.AimingBeginPoint.get();
    case -3: return Traverse.BeginPoint.get();
    case -2: return Traverse.EndPoint.get();
    // Stage -1, the aiming end point, is handled by the default branch.
    default: return Traverse.AimingEndPoint.get();
    }
}

// Indexed by stage + 4, so stage -4 maps to AimingBeginPoint.
constexpr TSearchHitKind SpecialKinds[] = {TSearchHitKind::AimingBeginPoint, TSearchHitKind::BeginPoint,
                                           TSearchHitKind::EndPoint, TSearchHitKind::AimingEndPoint};

} // namespace

std::vector<std::string> BookPointNames(TGeodesyBook& Book)
{
    std::vector<std::string> names;
    for (const auto& traverse : Book.FieldTraverses) {
        for (int stage = -4; stage < 0; ++stage)
            names.push_back(SpecialPoint(*traverse, stage)->GetDisplayName());
        // j + 1 < count leaves out the last entry of the station list, the same range FindNext
        // searches.
        for (int j = 0; j + 1 < traverse->GetStationCount(); ++j)
            names.push_back(traverse->GetStation(j)->GetDisplayName());
        for (const auto& survey : traverse->Surveys)
            for (const auto& point : survey->SurveyPoints)
                names.push_back(point->GetDisplayName());
        for (const auto& point : traverse->AdditionalPoints)
            names.push_back(point->GetDisplayName());
    }
    std::sort(names.begin(), names.end());
    // unique needs the sort first; a name shared by several points is listed once.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::string SearchNeedle(const std::string& Text, bool CaseSensitive)
{
    const std::string trimmed = Trim(Text);
    // The needle gets the same trimming and upper-casing NameMatches applies to candidates;
    // otherwise case-insensitive searches would never match.
    return CaseSensitive ? trimmed : Trim(AnsiUpperCase(trimmed));
}

bool NameMatches(const std::string& Candidate, const std::string& Needle, bool CaseSensitive, bool Substring)
{
    const std::string name = CaseSensitive ? Trim(Candidate) : AnsiUpperCase(Trim(Candidate));
    // With Substring set, an empty needle matches every name, since find of an empty string
    // returns 0.
    return Substring ? name.find(Needle) != std::string::npos : name == Needle;
}

// Assigning a default-built object restores every field's initial value, Stage -4 included.
void TPointSearch::Reset() { *this = TPointSearch(); }

std::optional<TSearchHit> TPointSearch::FindNext(TGeodesyBook& Book, const std::string& Needle, bool CaseSensitive,
                                                 bool Substring)
{
    const auto matches = [&](TCustomGeoPoint* Point) {
        return Point && NameMatches(Point->GetDisplayName(), Needle, CaseSensitive, Substring);
    };
    for (; TraverseIndex < Book.GetFieldTraverseCount(); ++TraverseIndex) {
        TFieldTraverse& traverse = *Book.GetFieldTraverse(TraverseIndex);
        while (Stage < 0) {
            // Stage advances before the test, so after a hit the next call starts at the following
            // special point; after all four, Stage is 0, the first station.
            const int stage = Stage++;
            if (TCustomGeoPoint* point = SpecialPoint(traverse, stage); matches(point))
                return TSearchHit{SpecialKinds[stage + 4], TraverseIndex, 0, 0, point};
        }
        // The last entry, the leg into the end point, is no station of its own.
        for (int j = Stage; j + 1 < traverse.GetStationCount(); ++j)
            if (TCustomGeoPoint* point = traverse.GetStation(j); matches(point)) {
                Stage = j + 1;
                return TSearchHit{TSearchHitKind::Station, TraverseIndex, j, 0, point};
            }
        // Raises Stage past the stations, so a call resuming inside the surveys or additional
        // points skips the stations.
        Stage = std::max(Stage, traverse.GetStationCount());
        for (; SurveyIndex < traverse.GetSurveyCount(); ++SurveyIndex) {
            TSurvey& survey = *traverse.GetSurvey(SurveyIndex);
            for (int k = SurveyPointIndex; k < survey.GetSurveyPointCount(); ++k)
                if (TCustomGeoPoint* point = survey.GetSurveyPoint(k); matches(point)) {
                    SurveyPointIndex = k + 1;
                    return TSearchHit{TSearchHitKind::SurveyPoint, TraverseIndex, SurveyIndex, k, point};
                }
            // The next survey is searched from its first point.
            SurveyPointIndex = 0;
        }
        for (int a = std::max(AdditionalPointIndex, 0); a < traverse.GetAdditionalPointCount(); ++a)
            if (TCustomGeoPoint* point = traverse.GetAdditionalPoint(a); matches(point)) {
                AdditionalPointIndex = a + 1;
                return TSearchHit{TSearchHitKind::AdditionalPoint, TraverseIndex, a, 0, point};
            }
        // Cursor reset before moving to the next traverse.
        Stage = -4;
        SurveyIndex = 0;
        SurveyPointIndex = 0;
        AdditionalPointIndex = 0;
    }
    // TraverseIndex stays at the traverse count, so later calls also return nullopt until Reset.
    return std::nullopt;
}
