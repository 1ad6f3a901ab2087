// The book record of a .vgb file: a book written by hand from the byte
// layout and read field by field, older record versions, round trips, and
// corrupt files.

#include "foundation/streams/stream_values.h"
#include "platform/files/memory_stream.h"
#include "platform/files/stream_errors.h"
#include "survey/additional_point_file.h"
#include "survey/field_traverse.h"
#include "survey/from3_add_point.h"
#include "survey/geodesy_book.h"
#include "survey/intersection_add_point.h"
#include "survey/known_add_point.h"
#include "survey/measure_add_point.h"

#include "book_bytes.h"
#include "filled_book.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {


// Values of the layout, little-endian.
const std::string N = "000000000000F8FF";  // NaN, the empty value
const std::string U = "763B7730D142EE7F";  // UndefinedValue, 1.7e308
const std::string Zero = "0000000000000000";
// Four 0xFF bytes read as the int32 -1. The cases use it for a missing link or point Id, and for a
// kind code that is not given: the station written with it loads KindCode -1.
const std::string NoId = "FFFFFFFF";
// Strings are a 4-byte little-endian length followed by that many bytes, as in "0100000041" for
// one byte. A zero length with nothing after it is therefore the empty text.
const std::string NoText = "00000000";

// Writes Version as one hex byte followed by three zero bytes, the little-endian int32 the layout
// uses. For example, 4 gives "04000000". It holds only for versions 0 to 255.
std::string VersionHex(int Version)
{
    // Eight hex digits plus the terminating null.
    char text[9];
    std::snprintf(text, sizeof text, "%02X000000", Version);
    return text;
}

// Turns each pair of hex digits into one byte, so "0A1B" gives {0x0A, 0x1B}. The loop needs i + 1
// < size, so a trailing odd digit is dropped: "0A1" gives {0x0A}.
TBytes FromHex(const std::string& Hex)
{
    TBytes bytes;
    for (size_t i = 0; i + 1 < Hex.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(Hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Compares bit patterns rather than using ==. NaN never equals itself, and the tests must tell the
// empty NaN from UndefinedValue, and +0.0 from -0.0.
bool SameBits(double A, double B) { return std::bit_cast<uint64_t>(A) == std::bit_cast<uint64_t>(B); }

// Copies Bytes into a fresh memory stream and loads the book from the start of it. An empty vector
// skips WriteBuffer, so the zero-length truncation still reaches LoadFromStream, with an empty
// stream.
void Load(TGeodesyBook& Book, const TBytes& Bytes)
{
    TMemoryStream stream;
    if (!Bytes.empty())
        stream.WriteBuffer(Bytes.data(), static_cast<int32_t>(Bytes.size()));
    // The load reads from the current position, so the stream is rewound after writing.
    stream.SetPosition(0);
    Book.LoadFromStream(stream);
}

// The book written by hand: one closed traverse "Ход 1" with one station
// (the leg into the end point), one survey "С1" with one point, no
// additional points. Each member is a part the version and corruption cases
// replace.
struct THandBook {
    // Record versions, each written by VersionHex. Geo, MeasuringPart and Hex leave out the fields
    // a lower version lacks. The defaults are the versions the book writes today, and the
    // newer-version test raises each of them by one.
    int Book = 4;
    int Measuring = 3;
    int Traverse = 2;
    int GeoPoint = 2;
    int SurveyPoint = 1;
    int TraversePoint = 1;
    int Survey = 1;
    int Range = 1;
    int Measure = 1;
    int Intersection = 1;
    // A length-prefixed string whose 4-byte length must match the bytes after it. "The old
    // signature" case swaps in a longer one, and the over-long case keeps only a prefix with a
    // single byte behind it.
    std::string Signature = "10000000" "4B656C766F53757276657920426F6F6B";  // "KelvoSurvey Book"
    // An int32 count of traverses. Hex writes one traverse whatever this says, so only its sign is
    // varied: NoId makes it negative, which is a read error.
    std::string TraverseCount = "01000000";
    // One byte; "02" loads as FieldTraverseClosed, while "05" is refused.
    std::string Type = "02";
    // Each point's role is one byte written at its place in the traverse: "03" for the aiming
    // begin point, "04" for the end and "05" for the aiming end. Giving the begin point "06", or
    // the station the begin point's "02", is refused.
    std::string BeginRole = "02";
    std::string StationRole = "01";
    std::string StationCount = "01000000";
    // The Id the end point links to; Id 2 makes it link to the begin point. An Id no point carries
    // leaves the link empty. Pointing the end at 5 and the aiming end at 4 makes the two link to
    // each other, which is the cyclic case.
    std::string EndLink = "02000000";
    std::string AimingEndLink = "01000000";
    // The Ids of the station the survey stands on (2, the begin point) and the one it aims at (1,
    // the aiming begin point). NoId for both loads null stations.
    std::string SurveyFrom = "02000000";
    std::string SurveyAiming = "01000000";
    // Spliced in as it is, so it must carry its own int32 count. The default is no points,
    // EveryClass gives four, and a count of one followed by class byte 4 is refused.
    std::string AdditionalPoints = "00000000";
    // Written only from book version 2 on. A stored value below the highest Id in the file is
    // raised to it: 3 loads as 6, and version 1, which has no LastId, also ends at 6. A higher
    // value such as 100 is kept.
    std::string LastId = "06000000";
    // One byte, written only from book version 4 on and followed by the rotation; "04" loads as
    // saXup_Yright and "08" is refused.
    std::string Axes = "04";
    // Parts of the additional points of EveryClass.
    std::string From3Count = "03";
    // With kind "06" the point is placed from two range points plus Param1, Param2 and the side
    // switch. Kind "04" with these range points is refused, and so is the unknown kind "09".
    std::string IntersectionKind = "06";
    // The side switch byte, loaded as GetAdditionalParam; only "01" of the tested values loads,
    // and "02" is refused.
    std::string Switch = "01";

    // A geo point record: version, Id, X, Y, Number, Height, KindCode, then the kind description
    // from version 2 on. With GeoPoint = 1 the description argument is dropped, so the begin point
    // loads KindCode 7 with an empty description.
    std::string Geo(const std::string& Id, const std::string& X, const std::string& Y,
                    const std::string& Number, const std::string& Height, const std::string& Kind,
                    const std::string& Description) const
    {
        return VersionHex(GeoPoint) + Id + X + Y + Number + Height + Kind + (GeoPoint >= 2 ? Description : "");
    }

    // The shared measuring record of traverses and surveys: name, two zero angle corrections,
    // length correction and the left-angles flag. Visible is written from version 2 on and
    // FixedXYZ from version 3 on; a version 1 record loads Visible true and FixedXYZ false.
    std::string MeasuringPart(const std::string& Name, const std::string& LengthCorrection,
                              const std::string& Left, const std::string& Visible,
                              const std::string& Fixed) const
    {
        return VersionHex(Measuring) + Name + Zero + Zero + LengthCorrection + Left +
               (Measuring >= 2 ? Visible : "") + (Measuring >= 3 ? Fixed : "");
    }

    // The traverse part of a traverse point with only the instrument height
    // and the link given.
    std::string Plain(const std::string& InstrumentHeight, const std::string& Link) const
    {
        // After the instrument height come back length, back vertical angle, back vane height and
        // Fa, in the order the station record spells out. Here they alternate empty and undefined,
        // then six empties, and last the 4-byte link Id.
        return VersionHex(TraversePoint) + InstrumentHeight + N + U + N + U + N + N + N + N + N + N + Link;
    }

    // Builds the whole file in the order the loader reads it: signature, book version and traverse
    // count, then the one traverse, then the book's tail. The traverse is its measuring and
    // traverse parts, its four named points, its stations, surveys, additional points and look.
    std::string Hex() const
    {
        // The book header: signature, then the book version, then the traverse count.
        std::string hex = Signature + VersionHex(Book) + TraverseCount;
        // Measuring: "Ход 1", length correction 0.05, right angles, hidden,
        // coordinates only.
        hex += MeasuringPart("05000000" "D5EEE42031", "9A9999999999A93F", "00", "00", "01");
        // Date 45000.5, direction angles not given, zenith distances, the
        // limits 1, 2000, 50, the misclosures empty, the type, FullLength 0.
        hex += VersionHex(Traverse) + "0000000010F9E540" + "00" + "01" + "000000000000F03F" +
               "0000000000409F40" + "0000000000004940" + N + U + N + N + Type + Zero;
        // Aiming begin point: Id 1 at (100, 200), "A".
        hex += Geo("01000000", "0000000000005940", "0000000000006940", "0100000041", N, NoId, NoText) +
               VersionHex(SurveyPoint) + U + N + U + U + "03" + N + Plain(N, NoId);
        // Begin point: Id 2 at (0, 0), "B", height 10, kind 7 "Репер",
        // direction 0.5, instrument height 1.5.
        hex += Geo("02000000", Zero, Zero, "0100000042", "0000000000002440", "07000000",
                   "05000000" "D0E5EFE5F0") +
               VersionHex(SurveyPoint) + "000000000000E03F" + N + U + U + BeginRole + N + Plain("000000000000F83F", NoId);
        // End point: Id 4 at (100, 0), linked.
        hex += Geo("04000000", "0000000000005940", Zero, NoText, N, NoId, NoText) + VersionHex(SurveyPoint) + U + N + U + U +
               "04" + N + Plain(N, EndLink);
        // Aiming end point: Id 5, linked.
        hex += Geo("05000000", N, N, NoText, N, NoId, NoText) + VersionHex(SurveyPoint) + U + N + U + U + "05" + N +
               Plain(N, AimingEndLink);
        // The station: Id 3, "1", height 10; direction 0.25, length 100,
        // vertical angle 0, horizontal angle 1, vane 1.6; instrument height
        // 1.4, back length 99.5, back vertical angle 0, back vane 1.2, Fa 0.
        hex += StationCount +
               Geo("03000000", N, N, "0100000031", "0000000000002440", NoId, NoText) + VersionHex(SurveyPoint) +
               "000000000000D03F" + "0000000000005940" + Zero + "000000000000F03F" + StationRole +
               "9A9999999999F93F" + VersionHex(TraversePoint) + "666666666666F63F" + "0000000000E05840" + Zero +
               "333333333333F33F" + Zero + N + N + N + N + N + N + NoId;
        // One survey "С1": left angles, visible; limb 0.5, instrument height
        // 1.4, standing on point 2, aiming at point 1; its point Id 6 "п1"
        // at (10, 200), direction 1, length 10, horizontal angle 0.5.
        hex += "01000000" + MeasuringPart("02000000" "D131", Zero, "01", "01", "00") + VersionHex(Survey) +
               "000000000000E03F" + "666666666666F63F" + SurveyFrom + SurveyAiming + "01000000" +
               Geo("06000000", "0000000000002440", "0000000000006940", "02000000" "EF31", N, NoId, NoText) +
               VersionHex(SurveyPoint) + "000000000000F03F" + "0000000000002440" + U + "000000000000E03F" + "00" + N;
        // The additional points come right after the surveys, as the count followed by the framed
        // records.
        hex += AdditionalPoints;
        // The colour and line width exist only from traverse version 2 on. A version 1 traverse
        // keeps the look it was created with, a colour of 0xFF0000 and a width of 1.
        if (Traverse >= 2)
            hex += "FF000000" "02000000";  // red, width 2
        // Book version 1 has no LastId, and versions 1 to 3 have no axes. The older-version cases
        // show the axes and rotation the book had before the load then stay as they were.
        if (Book >= 2)
            hex += LastId;
        if (Book >= 4)
            hex += Axes + "000000000000D03F";  // rotation 0.25
        return hex;
    }

    // The same file as bytes, ready for Load.
    TBytes Bytes() const { return FromHex(Hex()); }

    // Four additional points, one of each class, framed by their class
    // codes:
    //  - known, Id 7 "D" at (5, 6);
    //  - measured, Id 8: aiming point (0, 100), standing point (0, 0) linked
    //    to the begin point; aiming direction 1.5, length 10, horizontal
    //    angle 0.5, no direction or vertical angle;
    //  - from three points, Id 9: (5, 6) linked to the known point, (1, 0),
    //    (5, 5);
    //  - perpendicular from the range (kind 6), Id 10 "И" at (4, -3): range
    //    points (0, 0) and (10, 0) linked to the measured point, along 4,
    //    across 3, left.
    std::string EveryClass() const
    {
        // The two doubles are shared, so the known point and the first range point of the point
        // from three points both sit at (5, 6). That range point also carries the known point's Id
        // 7 as its link.
        const std::string five = "0000000000001440";
        const std::string six = "0000000000001840";
        // Each point is a class byte ("03" known, "00" measured, "01" from three, "02"
        // intersection), its geo record, and then for all but the known point a range part. The
        // range part is a count byte and that many X, Y and link-Id triples, followed by the
        // class's own values.
        return "04000000"
               "03" + Geo("07000000", five, six, "0100000044", N, NoId, NoText) +
               "00" + Geo("08000000", N, N, NoText, N, NoId, NoText) + VersionHex(Range) + "02" + Zero +
               "0000000000005940" + NoId + Zero + Zero + "02000000" + VersionHex(Measure) + "000000000000F83F" +
               "0000000000002440" + "000000000000E03F" + U + U +
               "01" + Geo("09000000", N, N, NoText, N, NoId, NoText) + VersionHex(Range) + From3Count + five +
               six + "07000000" + "000000000000F03F" + Zero + NoId + five + five + NoId +
               "02" + Geo("0A000000", "0000000000001040", "00000000000008C0", "01000000" "C8", N, NoId, NoText) +
               VersionHex(Range) + "02" + Zero + Zero + NoId + "0000000000002440" + Zero + "08000000" +
               VersionHex(Intersection) + IntersectionKind + "0000000000001040" + "0000000000000840" + Switch;
    }
};

// A book that a failed load must leave exactly as it was.
struct TOldBook {
    // The book that a refused load is tried on; the test owns it and keeps pointers into it.
    TGeodesyBook Book;
    TFieldTraverse* Traverse;
    // The book's own bytes, taken after the setup, to compare with after a refused load.
    TBytes Before;

    // Gives the book a traverse, a LastId, axes, a rotation and a map name that differ from
    // everything in the hand book. A load that was partly applied would then show up in
    // ExpectUnchanged.
    TOldBook()
    {
        Traverse = Book.AddFieldTraverse();
        Traverse->Name = "Старый ход";
        Book.LastId = 42;
        Book.SetSystemAxes(saXright_Ydown);
        Book.SystemAxesRotation = 0.125;
        Book.MapName = "карта";
        Before = BytesOf(Book);
    }

    // Checks that the same traverse object is still there, not merely an equal one, and that its
    // back pointer holds. The map name, which a successful load empties, is checked on its own
    // before the bytes are compared.
    void ExpectUnchanged() const
    {
        // ASSERT stops the checks here, so GetFieldTraverse(0) is never read out of range.
        ASSERT_EQ(Book.GetFieldTraverseCount(), 1);
        EXPECT_EQ(Book.GetFieldTraverse(0), Traverse);
        EXPECT_EQ(Traverse->Book, &Book);
        EXPECT_EQ(Book.MapName, "карта");
        EXPECT_EQ(BytesOf(Book), Before);
    }
};

// Loads the hand book into a book that already has a map name, checks every field against the
// layout comments, then saves it again.
TEST(BookFile, HandWrittenBookLoadsFieldByField)
{
    const THandBook hand;
    TGeodesyBook book;
    book.MapName = "карта";
    Load(book, hand.Bytes());

    // The file's LastId of 6 equals the highest Id, so it is kept as stored.
    EXPECT_EQ(book.LastId, 6);
    EXPECT_EQ(book.SystemAxes, saXup_Yright);
    EXPECT_EQ(book.SystemAxesRotation, 0.25);
    // A successful load clears the map name the book had before.
    EXPECT_EQ(book.MapName, "");
    ASSERT_EQ(book.GetFieldTraverseCount(), 1);
    TFieldTraverse* t = book.GetFieldTraverse(0);
    EXPECT_EQ(t->Book, &book);

    EXPECT_EQ(t->Name, "Ход 1");
    EXPECT_EQ(t->HorzAngleCorrection, 0);
    EXPECT_EQ(t->VertAngleCorrection, 0);
    EXPECT_EQ(t->LengthCorrection, 0.05);
    EXPECT_FALSE(t->AnglesAreLeft);
    EXPECT_FALSE(t->Visible);
    EXPECT_TRUE(t->FixedXYZ);
    EXPECT_EQ(t->Date, 45000.5);
    EXPECT_FALSE(t->IsAimingDirAngle);
    EXPECT_TRUE(t->VertAnglesAreFromZenith);
    EXPECT_EQ(t->AngleDiscrepancyLimit, 1.0);
    EXPECT_EQ(t->LengthDiscrepancyLimit, 2000);
    EXPECT_EQ(t->HeightDiscrepancyLimit, 50);
    // The discrepancies keep apart the empty NaN and the undefined value, so only a bit comparison
    // can check them.
    EXPECT_TRUE(SameBits(t->AbsLengthDiscrepancy, NaN));
    EXPECT_TRUE(SameBits(t->AngleDiscrepancy, UndefinedValue));
    EXPECT_TRUE(SameBits(t->HeightDiscrepancy, NaN));
    EXPECT_TRUE(SameBits(t->RelativeLengthDiscrepancy, NaN));
    EXPECT_EQ(t->GetFieldTraverseType(), FieldTraverseClosed);
    EXPECT_EQ(t->FullLength, 0);
    // The four bytes are a little-endian integer, so the first byte written becomes the lowest
    // byte of Color.
    EXPECT_EQ(t->Color, 0x0000FFu);
    EXPECT_EQ(t->LineWidth, 2);

    TTraversePoint* aimingBegin = t->AimingBeginPoint.get();
    EXPECT_EQ(aimingBegin->Id, 1);
    EXPECT_EQ(aimingBegin->Position.X, 100);
    EXPECT_EQ(aimingBegin->Position.Y, 200);
    EXPECT_EQ(aimingBegin->Number, "A");
    EXPECT_EQ(aimingBegin->Role, prAimingBeginPoint);
    EXPECT_TRUE(SameBits(aimingBegin->DirAngle, UndefinedValue));

    TTraversePoint* begin = t->BeginPoint.get();
    EXPECT_EQ(begin->Id, 2);
    EXPECT_EQ(begin->Number, "B");
    EXPECT_EQ(begin->Height, 10);
    EXPECT_EQ(begin->KindCode, 7);
    EXPECT_EQ(begin->KindDescription, "Репер");
    EXPECT_EQ(begin->DirAngle, 0.5);
    EXPECT_EQ(begin->Role, prBeginPoint);
    EXPECT_EQ(begin->InstrumentHeight, 1.5);
    // The source chain runs aiming begin point, begin point, station, end point; each point's
    // source is the one before it.
    EXPECT_EQ(begin->GetSourceStation(), aimingBegin);

    ASSERT_EQ(t->GetStationCount(), 1);
    TTraversePoint* station = t->GetStation(0);
    EXPECT_EQ(station->Id, 3);
    EXPECT_EQ(station->Number, "1");
    EXPECT_TRUE(SameBits(station->Position.X, NaN));
    // The NoId written for the station's kind loads as -1.
    EXPECT_EQ(station->KindCode, -1);
    EXPECT_EQ(station->DirAngle, 0.25);
    EXPECT_EQ(station->Length, 100);
    EXPECT_EQ(station->VertAngle, 0);
    EXPECT_EQ(station->HorzAngle, 1);
    EXPECT_EQ(station->Role, prStation);
    EXPECT_EQ(station->VaneHeight, 1.6);
    EXPECT_EQ(station->InstrumentHeight, 1.4);
    EXPECT_EQ(station->BackLength, 99.5);
    EXPECT_EQ(station->BackVertAngle, 0);
    EXPECT_EQ(station->BackVaneHeight, 1.2);
    EXPECT_EQ(station->Fa, 0);
    EXPECT_TRUE(SameBits(station->CorrectedH, NaN));
    EXPECT_EQ(station->GetSourceStation(), begin);
    EXPECT_EQ(station->Traverse, t);

    EXPECT_EQ(t->EndPoint->Id, 4);
    EXPECT_EQ(t->EndPoint->GetSourceStation(), station);
    EXPECT_EQ(t->EndPoint->GetLinkedPoint(), begin);
    EXPECT_EQ(t->AimingEndPoint->Id, 5);
    EXPECT_EQ(t->AimingEndPoint->GetLinkedPoint(), aimingBegin);
    // Once the loader has resolved a link to its object, the stored Id is cleared to NoPointId,
    // although the file held 2.
    EXPECT_EQ(t->EndPoint->LinkedPointId, NoPointId);

    ASSERT_EQ(t->GetSurveyCount(), 1);
    TSurvey* survey = t->GetSurvey(0);
    EXPECT_EQ(survey->Book, &book);
    EXPECT_EQ(survey->Name, "С1");
    EXPECT_TRUE(survey->AnglesAreLeft);
    EXPECT_TRUE(survey->Visible);
    EXPECT_FALSE(survey->FixedXYZ);
    EXPECT_EQ(survey->Limb, 0.5);
    EXPECT_EQ(survey->InstrumentHeight, 1.4);
    // The survey's stored station Ids are resolved to the traverse's own begin and aiming begin
    // points.
    EXPECT_EQ(survey->GetFromStation(), begin);
    EXPECT_EQ(survey->AimingStation, aimingBegin);
    ASSERT_EQ(survey->GetSurveyPointCount(), 1);
    TSurveyPoint* point = survey->GetSurveyPoint(0);
    EXPECT_EQ(point->Id, 6);
    EXPECT_EQ(point->Number, "п1");
    EXPECT_EQ(point->Position.X, 10);
    EXPECT_EQ(point->Position.Y, 200);
    EXPECT_EQ(point->DirAngle, 1);
    EXPECT_EQ(point->Length, 10);
    EXPECT_TRUE(SameBits(point->VertAngle, UndefinedValue));
    EXPECT_EQ(point->HorzAngle, 0.5);
    EXPECT_EQ(point->Survey, survey);
    EXPECT_EQ(t->GetAdditionalPointCount(), 0);

    // Written again, the book gives back the very bytes.
    EXPECT_EQ(BytesOf(book), hand.Bytes());
}

// Only the start of the file is fixed here: signature, book version 4, one traverse, and then the
// measuring version 3 of that traverse.
TEST(BookFile, TheFileStartsAsTheLayoutShows)
{
    TGeodesyBook book;
    book.AddFieldTraverse();
    const TBytes bytes = BytesOf(book);
    const TBytes start = FromHex("10000000" "4B656C766F53757276657920426F6F6B" "04000000" "01000000" "03000000");
    ASSERT_GE(bytes.size(), start.size());
    EXPECT_EQ(TBytes(bytes.begin(), bytes.begin() + start.size()), start);
}

// Each case lowers one version or changes one stored value of the hand book, then checks the
// defaults the loader supplies for what is missing.
TEST(BookFile, OlderVersionsLoadWithTheirDefaults)
{
    struct TCase {
        const char* Name;
        std::function<void(THandBook&)> Change;
        std::function<void(const TGeodesyBook&)> Check;
    };
    const TCase cases[] = {
        {"book version 1: no LastId, no axes",
         [](THandBook& h) { h.Book = 1; },
         [](const TGeodesyBook& b) {
             EXPECT_EQ(b.LastId, 6);  // the highest Id, not the 0 of the file
             EXPECT_EQ(b.SystemAxes, saXright_Ydown);
             EXPECT_EQ(b.SystemAxesRotation, 0.75);
         }},
        {"book version 3: LastId, no axes",
         [](THandBook& h) {
             h.Book = 3;
             h.LastId = "64000000";
         },
         [](const TGeodesyBook& b) {
             EXPECT_EQ(b.LastId, 100);
             EXPECT_EQ(b.SystemAxes, saXright_Ydown);
             EXPECT_EQ(b.SystemAxesRotation, 0.75);
         }},
        {"measuring version 2: FixedXYZ false",
         [](THandBook& h) { h.Measuring = 2; },
         [](const TGeodesyBook& b) {
             EXPECT_FALSE(b.GetFieldTraverse(0)->FixedXYZ);
             EXPECT_FALSE(b.GetFieldTraverse(0)->Visible);
             EXPECT_EQ(b.GetFieldTraverse(0)->GetSurvey(0)->Name, "С1");
         }},
        {"measuring version 1: Visible true as well",
         [](THandBook& h) { h.Measuring = 1; },
         [](const TGeodesyBook& b) {
             EXPECT_FALSE(b.GetFieldTraverse(0)->FixedXYZ);
             EXPECT_TRUE(b.GetFieldTraverse(0)->Visible);
             EXPECT_TRUE(b.GetFieldTraverse(0)->GetSurvey(0)->AnglesAreLeft);
         }},
        {"traverse version 1: the look as created",
         [](THandBook& h) { h.Traverse = 1; },
         [](const TGeodesyBook& b) {
             EXPECT_EQ(b.GetFieldTraverse(0)->Color, 0xFF0000u);
             EXPECT_EQ(b.GetFieldTraverse(0)->LineWidth, 1);
             EXPECT_EQ(b.LastId, 6);
         }},
        {"geo point version 1: no kind description",
         [](THandBook& h) { h.GeoPoint = 1; },
         [](const TGeodesyBook& b) {
             EXPECT_EQ(b.GetFieldTraverse(0)->BeginPoint->KindDescription, "");
             EXPECT_EQ(b.GetFieldTraverse(0)->BeginPoint->KindCode, 7);
             EXPECT_EQ(b.GetFieldTraverse(0)->GetSurvey(0)->GetSurveyPoint(0)->Number, "п1");
         }},
        {"a stored LastId below the highest Id",
         [](THandBook& h) { h.LastId = "03000000"; },
         [](const TGeodesyBook& b) { EXPECT_EQ(b.LastId, 6); }},
        {"the old signature",
         [](THandBook& h) { h.Signature = "14000000" "50656C6C76696E2047656F6465737920426F6F6B"; },
         [](const TGeodesyBook& b) { EXPECT_EQ(b.GetFieldTraverse(0)->Name, "Ход 1"); }},
        {"links to no point stay empty",
         [](THandBook& h) {
             h.EndLink = "63000000";
             h.AimingEndLink = NoId;
         },
         [](const TGeodesyBook& b) {
             EXPECT_EQ(b.GetFieldTraverse(0)->EndPoint->GetLinkedPoint(), nullptr);
             EXPECT_EQ(b.GetFieldTraverse(0)->AimingEndPoint->GetLinkedPoint(), nullptr);
         }},
        {"a survey with -1 for both stations",
         [](THandBook& h) {
             h.SurveyFrom = NoId;
             h.SurveyAiming = NoId;
         },
         [](const TGeodesyBook& b) {
             EXPECT_EQ(b.GetFieldTraverse(0)->GetSurvey(0)->GetFromStation(), nullptr);
             EXPECT_EQ(b.GetFieldTraverse(0)->GetSurvey(0)->AimingStation, nullptr);
             EXPECT_EQ(b.GetFieldTraverse(0)->GetSurvey(0)->InstrumentHeight, 1.4);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        THandBook hand;
        c.Change(hand);
        TGeodesyBook book;
        // Axes and rotation are set before the load, so the cases can show that a file without
        // them leaves them as they were.
        book.SetSystemAxes(saXright_Ydown);
        book.SystemAxesRotation = 0.75;
        Load(book, hand.Bytes());
        ASSERT_EQ(book.GetFieldTraverseCount(), 1);
        c.Check(book);
    }
}

// Raises each record version one past the current one. The load must raise EVersionMismatch whose
// message names the object in brackets, and must leave the old book as it was.
TEST(BookFile, NewerVersionsAreRefusedNamingTheObject)
{
    const struct {
        std::function<void(THandBook&)> Change;
        const char* Name;
    } cases[] = {
        {[](THandBook& h) { h.Book = 5; }, "[геодезический журнал]"},
        {[](THandBook& h) { h.Measuring = 4; }, "[геодезическое измерение]"},
        {[](THandBook& h) { h.Traverse = 3; }, "[теодолитный ход]"},
        {[](THandBook& h) { h.GeoPoint = 3; }, "[съемочная точка]"},
        {[](THandBook& h) { h.TraversePoint = 2; }, "[точка теодолитного хода]"},
        {[](THandBook& h) { h.SurveyPoint = 2; }, "[съемочная точка]"},
        {[](THandBook& h) { h.Survey = 2; }, "[пикетажная съемка]"},
        {[](THandBook& h) {
             h.Range = 2;
             // The default hand book has no additional points, so these three records would never
             // be read without EveryClass.
             h.AdditionalPoints = h.EveryClass();
         },
         "[дополнительная точка]"},
        {[](THandBook& h) {
             h.Measure = 2;
             h.AdditionalPoints = h.EveryClass();
         },
         "[точка промера]"},
        {[](THandBook& h) {
             h.Intersection = 2;
             h.AdditionalPoints = h.EveryClass();
         },
         "[засечка]"},
    };
    // No SCOPED_TRACE here; a load that succeeds reports the case's object name through
    // ADD_FAILURE instead.
    for (const auto& c : cases) {
        THandBook hand;
        c.Change(hand);
        TOldBook old;
        try {
            Load(old.Book, hand.Bytes());
            ADD_FAILURE() << c.Name;
        } catch (const EVersionMismatch& e) {
            EXPECT_NE(e.Message.find(c.Name), std::string::npos) << e.Message;
        }
        old.ExpectUnchanged();
    }
}

// Each case spoils one value of the hand book. The load must fail with EStreamError carrying the
// standard read error text, and must leave the old book untouched.
TEST(BookFile, CorruptFilesFailWithTheReadErrorAndChangeNothing)
{
    const struct {
        const char* Name;
        std::function<void(THandBook&)> Change;
    } cases[] = {
        {"negative traverse count", [](THandBook& h) { h.TraverseCount = NoId; }},
        {"traverse type 5", [](THandBook& h) { h.Type = "05"; }},
        {"axes 8", [](THandBook& h) { h.Axes = "08"; }},
        {"role 6", [](THandBook& h) { h.BeginRole = "06"; }},
        {"a station with the begin point's role", [](THandBook& h) { h.StationRole = "02"; }},
        {"negative station count", [](THandBook& h) { h.StationCount = "FEFFFFFF"; }},
        {"additional point class 4", [](THandBook& h) { h.AdditionalPoints = "01000000" "04"; }},
        {"negative additional point count", [](THandBook& h) { h.AdditionalPoints = NoId; }},
        {"a point from three points with two range points",
         [](THandBook& h) {
             h.From3Count = "02";
             h.AdditionalPoints = h.EveryClass();
         }},
        {"intersection kind 9",
         [](THandBook& h) {
             h.IntersectionKind = "09";
             h.AdditionalPoints = h.EveryClass();
         }},
        {"an intersection kind with other range points",
         [](THandBook& h) {
             h.IntersectionKind = "04";
             h.AdditionalPoints = h.EveryClass();
         }},
        {"side switch 2",
         [](THandBook& h) {
             h.Switch = "02";
             h.AdditionalPoints = h.EveryClass();
         }},
        {"a string longer than allowed", [](THandBook& h) { h.Signature = "01008000" "41"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        THandBook hand;
        c.Change(hand);
        TOldBook old;
        try {
            Load(old.Book, hand.Bytes());
            ADD_FAILURE();
        } catch (const EStreamError& e) {
            EXPECT_EQ(e.Message, StreamReadErrorText);
        }
        old.ExpectUnchanged();
    }
}

// Cuts the fullest hand book at every length from 0 to one byte short, and each cut must fail with
// EStreamError. The same old book serves all cuts, so a change made by any earlier cut would also
// fail every later check.
TEST(BookFile, EveryTruncationFailsAndChangesNothing)
{
    THandBook hand;
    hand.AdditionalPoints = hand.EveryClass();
    const TBytes bytes = hand.Bytes();
    TOldBook old;
    for (size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_THROW(Load(old.Book, TBytes(bytes.begin(), bytes.begin() + size)), EStreamError) << size;
        old.ExpectUnchanged();
    }
}

// A foreign signature gets its own message rather than the read error text. Two points linked to
// each other are refused with the base Exception, and neither case changes the old book.
TEST(BookFile, AForeignFileOrACyclicLinkIsRefused)
{
    TOldBook old;
    THandBook foreign;
    foreign.Signature = "04000000" "54455854";  // "TEXT"
    try {
        Load(old.Book, foreign.Bytes());
        ADD_FAILURE();
    } catch (const EStreamError& e) {
        EXPECT_EQ(e.Message, "Файл не является геодезическим журналом");
    }
    old.ExpectUnchanged();

    THandBook cyclic;
    cyclic.EndLink = "05000000";
    cyclic.AimingEndLink = "04000000";
    EXPECT_THROW(Load(old.Book, cyclic.Bytes()), Exception);
    old.ExpectUnchanged();
}

TEST(BookFile, AdditionalPointsAreFramedByTheirClassCode)
{
    THandBook hand;
    // The four additional points bring the highest Id to 10. With the default stored 6 the loader
    // would raise LastId to 10 and write it back, and the round trip would no longer give the same
    // bytes.
    hand.LastId = "0A000000";
    hand.AdditionalPoints = hand.EveryClass();
    TGeodesyBook book;
    Load(book, hand.Bytes());
    TFieldTraverse* t = book.GetFieldTraverse(0);
    ASSERT_EQ(t->GetAdditionalPointCount(), 4);
    // Written again, the book gives back the very bytes.
    EXPECT_EQ(BytesOf(book), hand.Bytes());
    for (int i = 0; i < 4; ++i) {
        TAdditionalPoint* point = t->GetAdditionalPoint(i);
        EXPECT_EQ(point->Id, 7 + i);
        EXPECT_EQ(point->Book, &book);
        EXPECT_EQ(point->Traverse, t);
        // Freshly loaded points are not dirty, which is why the point from three points below
        // keeps its stored empty position.
        EXPECT_FALSE(point->Dirty);
    }

    // Each dynamic_cast confirms that the class byte in the frame chose the matching point class.
    auto* known = dynamic_cast<TKnownAddPoint*>(t->GetAdditionalPoint(0));
    ASSERT_NE(known, nullptr);
    EXPECT_EQ(known->Number, "D");
    EXPECT_EQ(known->Position.X, 5);
    EXPECT_EQ(known->Position.Y, 6);

    auto* measured = dynamic_cast<TMeasureAddPoint*>(t->GetAdditionalPoint(1));
    ASSERT_NE(measured, nullptr);
    EXPECT_EQ(measured->GetRangeLinkToPoint(0), nullptr);
    EXPECT_EQ(measured->GetRangePoint(0).Y, 100);
    EXPECT_EQ(measured->GetRangeLinkToPoint(1), t->BeginPoint.get());
    EXPECT_EQ(measured->AimingDirAngle, 1.5);
    EXPECT_EQ(measured->Length, 10);
    EXPECT_EQ(measured->HorzAngle, 0.5);
    EXPECT_TRUE(SameBits(measured->DirAngle, UndefinedValue));
    EXPECT_TRUE(SameBits(measured->VertAngle, UndefinedValue));

    auto* from3 = dynamic_cast<TFrom3AddPoint*>(t->GetAdditionalPoint(2));
    ASSERT_NE(from3, nullptr);
    EXPECT_EQ(from3->RangePointCount(), 3);
    EXPECT_EQ(from3->GetRangeLinkToPoint(0), known);
    EXPECT_EQ(from3->GetRangeLinkToPoint(1), nullptr);
    EXPECT_EQ(from3->GetRangePoint(1).X, 1);
    EXPECT_EQ(from3->GetRangePoint(2).Y, 5);
    // Loaded clean, it keeps its stored (empty) position until something
    // changes: then the fourth corner (5, 5) + (5, 6) - (1, 0).
    EXPECT_TRUE(std::isnan(from3->GetPosition().X));
    // Marks the point as changed, so GetPosition computes the position from the range points
    // instead of returning the stored one.
    from3->Invalidate();
    EXPECT_EQ(from3->GetPosition().X, 9);
    EXPECT_EQ(from3->GetPosition().Y, 11);

    auto* intersection = dynamic_cast<TIntersectionAddPoint*>(t->GetAdditionalPoint(3));
    ASSERT_NE(intersection, nullptr);
    EXPECT_EQ(intersection->Number, "И");
    EXPECT_EQ(intersection->Position.X, 4);
    EXPECT_EQ(intersection->Position.Y, -3);
    EXPECT_EQ(intersection->GetIntersectionType(), 6);
    EXPECT_EQ(intersection->RangePointCount(), 2);
    EXPECT_EQ(intersection->GetRangeLinkToPoint(0), nullptr);
    // The stored link Id 8 resolves to the measured point, another additional point of the same
    // traverse.
    EXPECT_EQ(intersection->GetRangeLinkToPoint(1), measured);
    EXPECT_EQ(intersection->Param1, 4);
    EXPECT_EQ(intersection->Param2, 3);
    EXPECT_EQ(intersection->GetAdditionalParam(), 1);
    EXPECT_EQ(book.LastId, 10);
}

// A filled book, saved, loaded and saved again, must give the same bytes and LastId. Its links
// must lead to the loaded objects, including links between traverses and between additional
// points.
TEST(BookFile, SaveLoadSaveGivesTheSameBytes)
{
    TGeodesyBook book;
    FillBook(book);
    book.SetSystemAxes(saXdown_Yleft);
    book.SystemAxesRotation = -1.25;
    const TBytes first = BytesOf(book);

    TGeodesyBook loaded;
    Load(loaded, first);
    EXPECT_EQ(BytesOf(loaded), first);
    EXPECT_EQ(loaded.LastId, book.LastId);

    // The links lead to the loaded objects that carry the same identifiers.
    TFieldTraverse* a = loaded.GetFieldTraverse(0);
    TFieldTraverse* b = loaded.GetFieldTraverse(1);
    EXPECT_EQ(b->BeginPoint->GetLinkedPoint(), a->GetStation(1));
    EXPECT_EQ(a->EndPoint->GetLinkedPoint(), a->AimingBeginPoint.get());
    EXPECT_EQ(a->GetSurvey(0)->GetFromStation(), a->GetStation(0));
    EXPECT_EQ(b->GetSurvey(0)->GetFromStation(), a->GetSurvey(0)->GetSurveyPoint(1));
    auto* measured = dynamic_cast<TMeasureAddPoint*>(b->GetAdditionalPoint(1));
    ASSERT_NE(measured, nullptr);
    EXPECT_EQ(measured->GetRangeLinkToPoint(1), a->GetSurvey(0)->GetSurveyPoint(0));
    auto* from3 = dynamic_cast<TFrom3AddPoint*>(b->GetAdditionalPoint(2));
    ASSERT_NE(from3, nullptr);
    EXPECT_EQ(from3->GetRangeLinkToPoint(0), measured);
    auto* intersection = dynamic_cast<TIntersectionAddPoint*>(b->GetAdditionalPoint(3));
    ASSERT_NE(intersection, nullptr);
    EXPECT_EQ(intersection->GetIntersectionType(), 8);
    // A stored -0.0 survives the round trip; only a bit comparison tells it from +0.0.
    EXPECT_TRUE(SameBits(a->AbsLengthDiscrepancy, -0.0));
    EXPECT_EQ(a->BeginPoint->KindDescription, "Пункт полигонометрии");
    // A colour with its high bit set loads unchanged.
    EXPECT_EQ(b->Color, 0x80000005u);
}

// Reads one traverse on its own into another book with DropLinks set. It must use up exactly the
// bytes that were saved, rebuild its chain of source stations, and keep references as stored Ids,
// because no book has resolved them.
TEST(BookFile, ATraverseReadAloneKeepsItsChainAndStoredLinks)
{
    TGeodesyBook book;
    FillBook(book);
    TFieldTraverse* original = book.GetFieldTraverse(0);
    TMemoryStream stream;
    original->SaveToStream(stream);
    stream.SetPosition(0);

    TGeodesyBook other;
    TFieldTraverse copy(&other);
    copy.LoadFromStream(stream, true);
    EXPECT_EQ(stream.GetPosition(), stream.GetSize());
    ASSERT_EQ(copy.GetStationCount(), 3);
    EXPECT_EQ(copy.GetStation(0)->GetSourceStation(), copy.BeginPoint.get());
    EXPECT_EQ(copy.GetStation(1)->GetSourceStation(), copy.GetStation(0));
    EXPECT_EQ(copy.GetStation(2)->GetSourceStation(), copy.GetStation(1));
    EXPECT_EQ(copy.EndPoint->GetSourceStation(), copy.GetStation(2));
    EXPECT_EQ(copy.GetStation(1)->Id, original->GetStation(1)->Id);
    // Until a book resolves them, references are the stored identifiers;
    // the surveys of a traverse keep theirs whatever DropLinks says.
    EXPECT_EQ(copy.EndPoint->GetLinkedPoint(), nullptr);
    EXPECT_EQ(copy.EndPoint->LinkedPointId, original->AimingBeginPoint->Id);
    EXPECT_EQ(copy.GetSurvey(0)->GetFromStation(), nullptr);
    EXPECT_EQ(copy.GetSurvey(0)->FromStationId, original->GetStation(0)->Id);
}

// With DropLinks false the copy keeps the stored station Ids; with true both become NoPointId. The
// survey points load either way.
TEST(BookFile, ASurveyReadWithDropLinksForgetsItsStations)
{
    TGeodesyBook book;
    FillBook(book);
    TSurvey* original = book.GetFieldTraverse(0)->GetSurvey(0);
    for (const bool drop : {false, true}) {
        TMemoryStream stream;
        original->SaveToStream(stream);
        stream.SetPosition(0);
        TSurvey copy(&book, book.GetFieldTraverse(0));
        copy.LoadFromStream(stream, drop);
        EXPECT_EQ(copy.GetSurveyPointCount(), 2);
        EXPECT_EQ(copy.FromStationId, drop ? NoPointId : original->GetFromStation()->Id);
        EXPECT_EQ(copy.AimingStationId, drop ? NoPointId : original->AimingStation->Id);
    }
}

TEST(BookFile, APointOfAnotherClassCannotBeSaved)
{
    // A class SaveAdditionalPoint has no class code for, built with the known point's constructor.
    class TOtherPoint : public TKnownAddPoint {
    public:
        using TKnownAddPoint::TKnownAddPoint;
    };
    TGeodesyBook book;
    TFieldTraverse* t = book.AddFieldTraverse();
    const TOtherPoint point(t, &book);
    TMemoryStream stream;
    try {
        SaveAdditionalPoint(point, stream);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "Ошибка при сохранении дополнительных точек");
    }
    // The error comes before anything is written, so the stream stays empty.
    EXPECT_EQ(stream.GetSize(), 0);
}

} // namespace
