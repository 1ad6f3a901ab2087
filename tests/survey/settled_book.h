#pragma once
// The check that a command left a book settled: every point of the book
// stands where its measurements from its base points put it. A settled
// book is one that a recalculation of the whole book does not move, and
// one that, saved and opened again, shows every point where it stood.
//
// ExpectSettled saves the book first, as a user who saves right after the
// command does, then reads the places the book shows, and compares with
// them the places of the book opened again from that save, before and after
// a recalculation of the whole reopened book. The book under test is only
// read (points whose place waits to be recomputed are computed, as any
// reader of them does).

#include "platform/files/memory_stream.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// The place a point shows: its plan position and height as the grids and
// the exports read them.
struct TShownPlace {
    std::string Name;  // the traverse, the point's name and its identifier
    double X, Y, H;
};

inline std::vector<TShownPlace> ShownPlaces(TGeodesyBook& Book)
{
    std::vector<TShownPlace> places;
    for (const auto& traverse : Book.FieldTraverses)
        traverse->ForEachPoint([&](TCustomGeoPoint* Point) {
            const std::string name = traverse->Name + " / \"" + Point->GetDisplayName() + "\" #" +
                                     std::to_string(Point->Id);
            if (auto* measured = dynamic_cast<TCustomSurveyPoint*>(Point)) {
                places.push_back({name, measured->GetCorrectedX(), measured->GetCorrectedY(),
                                  measured->GetCorrectedH()});
            } else {
                const TModelPoint p = Point->GetCalcPosition();
                places.push_back({name, p.X, p.Y, Point->GetCalcHeight()});
            }
        });
    return places;
}

// Two values are the same place when both are empty or they differ by no
// more than Tolerance.
inline bool SameValue(double A, double B, double Tolerance)
{
    const bool emptyA = std::isnan(A) || std::abs(A) >= 1e300;
    const bool emptyB = std::isnan(B) || std::abs(B) >= 1e300;
    return emptyA || emptyB ? emptyA == emptyB : std::abs(A - B) <= Tolerance;
}

inline void ExpectSamePlaces(const std::vector<TShownPlace>& Actual, const std::vector<TShownPlace>& Expected,
                             const std::string& What, double Tolerance)
{
    ASSERT_EQ(Actual.size(), Expected.size()) << What;
    for (size_t i = 0; i < Actual.size(); ++i) {
        const TShownPlace& a = Actual[i];
        const TShownPlace& e = Expected[i];
        EXPECT_EQ(a.Name, e.Name) << What;
        EXPECT_TRUE(SameValue(a.X, e.X, Tolerance) && SameValue(a.Y, e.Y, Tolerance) &&
                    SameValue(a.H, e.H, Tolerance))
            << What << ": " << e.Name << " shows (" << e.X << ", " << e.Y << ", " << e.H << "), "
            << "it stands at (" << a.X << ", " << a.Y << ", " << a.H << ")";
    }
}

// Recalculates a whole book: its first traverse from its first station,
// which goes on through every later one.
inline void RecalculateWholeBook(TGeodesyBook& Book)
{
    if (Book.GetFieldTraverseCount() > 0) {
        TFieldTraverse* first = Book.GetFieldTraverse(0);
        first->Recalculate(first->GetStation(0));
    }
}

// Every point of Book stands where a recalculation of the whole book puts
// it, also as saved and opened again (to Tolerance metres).
inline void ExpectSettled(TGeodesyBook& Book, double Tolerance = 1e-6)
{
    TMemoryStream saved;
    Book.SaveToStream(saved);
    const std::vector<TShownPlace> shown = ShownPlaces(Book);

    saved.SetPosition(0);
    TGeodesyBook reopened;
    reopened.LoadFromStream(saved);
    ExpectSamePlaces(ShownPlaces(reopened), shown, "saved and opened again", Tolerance);
    RecalculateWholeBook(reopened);
    ExpectSamePlaces(ShownPlaces(reopened), shown, "recalculated as a whole", Tolerance);
}
