#include "projections/anamorphous_projection.h"

#include "foundation/streams/stream_values.h"
#include "platform/files/memory_stream.h"
#include "platform/files/stream_errors.h"
#include "projections/parameter_defaults.h"
#include "projections/property_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "projection_test_support.h"

namespace {

// A 10 x 10 area over 5 x 5 cells of 2 units.
void SmallGrid(TAnamorphousProjection& P)
{
    P.AnamorphosisArea = {0, 10, 10, 0}; // Left, Top, Right, Bottom
    P.SetCellsX(5);
    P.SetCellsY(5);
}

TProperty& RowWithId(TPropertyList& List, int Id, int Tag = -1)
{
    for (int i = 0; i < List.Count(); ++i)
        if (List.Items(i).Id == Id && (Tag < 0 || List.Items(i).Tag == Tag))
            return List.Items(i);
    throw std::runtime_error("no row " + std::to_string(Id));
}

// The stream of a projection record with the given counts and a number of
// vectors after them.
void HostileRecord(TMemoryStream& S, int32_t CellsX, int32_t CellsY, int Vectors)
{
    StreamWriteVersion(S, 1);
    for (double v : {0.0, 0.0, 10.0, 10.0})
        StreamWriteDouble(S, v);
    StreamWriteInteger(S, CellsX);
    StreamWriteInteger(S, CellsY);
    for (int k = 0; k < Vectors; ++k) {
        StreamWriteDouble(S, k + 1);
        StreamWriteDouble(S, -(k + 1));
    }
    S.SetPosition(0);
}

// The bytes a projection saves.
std::string SavedBytes(const TAnamorphousProjection& P)
{
    TMemoryStream s;
    P.SaveToStream(s);
    return {reinterpret_cast<const char*>(s.Memory()), static_cast<size_t>(s.GetSize())};
}

} // namespace

using AnamorphousProjection = FreshDefaults;

TEST_F(AnamorphousProjection, Defaults)
{
    TAnamorphousProjection p;
    EXPECT_EQ(p.AnamorphosisArea.Left, -180);
    EXPECT_EQ(p.AnamorphosisArea.Right, 180);
    EXPECT_EQ(p.AnamorphosisArea.Bottom, -90);
    EXPECT_EQ(p.AnamorphosisArea.Top, 90);
    EXPECT_EQ(p.GetCellsX(), 64);
    EXPECT_EQ(p.GetCellsY(), 32);
    EXPECT_FALSE(p.LinearInterpolation);
    EXPECT_EQ(p.GetVector(64, 32).X, 0);
    EXPECT_EQ(p.GetInfo().Caption, "Анаморфическая");
    EXPECT_EQ(p.GetInfo().ImageIndex, 1500);
}

TEST_F(AnamorphousProjection, Displacement)
{
    // Zero vectors leave every point, offsets and all, as it was.
    TAnamorphousProjection p;
    p.OffsetX = 100;
    const TModelPoint zero = Project(p, 12.5, -33);
    EXPECT_EQ(zero.X, 12.5);
    EXPECT_EQ(zero.Y, -33);

    // One vector (4, 0) at node (2, 3), i.e. at (4, 6).
    SmallGrid(p);
    p.SetVector(2, 3, {4, 0});
    struct Case {
        bool linear;
        TModelPoint point;
        double dx;
    };
    const Case cases[] = {
        {true, {4, 6}, 4},       // the node itself
        {true, {5, 6}, 2},       // half a cell away
        {true, {4, 7}, 2},       // half a cell up
        {true, {5, 7}, 1},       // half a cell both ways
        {false, {4, 6}, 4},      // smooth: the node itself
        {false, {4.5, 6}, 3.5},  // a quarter cell away: w(0.75) = 0.875
        {false, {3.5, 6}, 3.5},  // a quarter cell the other way
        {true, {9, 9}, 0},       // cells without the vector
    };
    for (const Case& c : cases) {
        p.LinearInterpolation = c.linear;
        const TModelPoint q = Project(p, c.point.X, c.point.Y);
        EXPECT_NEAR(q.X, c.point.X + c.dx, 1e-12) << c.point.X << " " << c.point.Y;
        EXPECT_EQ(q.Y, c.point.Y);
    }
}

TEST_F(AnamorphousProjection, FadingOutsideTheArea)
{
    // A vector on the left edge fades over one cell: full at the edge, half
    // half a cell out, nothing one cell out (u = -1), untouched 1.5 cells out.
    TAnamorphousProjection p;
    SmallGrid(p);
    p.LinearInterpolation = true;
    p.SetVector(0, 2, {0, 6});
    EXPECT_NEAR(Project(p, 0, 4).Y, 10, 1e-12);
    EXPECT_NEAR(Project(p, -1, 4).Y, 7, 1e-12);
    EXPECT_NEAR(Project(p, -2, 4).Y, 4, 1e-12);
    EXPECT_EQ(Project(p, -3, 4).Y, 4);
    // Past the right edge the same.
    p.SetVector(5, 2, {0, 6});
    EXPECT_NEAR(Project(p, 11, 4).Y, 7, 1e-12);

    // A degenerate area copies every point.
    p.AnamorphosisArea.Right = p.AnamorphosisArea.Left;
    EXPECT_EQ(Project(p, 0, 4).Y, 4);

    // Count below 1 writes nothing.
    TModelPoint untouched{1, 2};
    p.Forward(0, &untouched, &untouched);
    EXPECT_EQ(untouched.X, 1);
}

TEST_F(AnamorphousProjection, TransformRect)
{
    TAnamorphousProjection p;
    SmallGrid(p);
    p.LinearInterpolation = true;
    p.SetVector(5, 5, {3, 1}); // the top right corner
    // The empty source stands for the area; 64 points per edge, the top
    // right corner itself not among them (the edges run from Left/Bottom).
    const TModelRect r = p.TransformRect(EmptyModelRect);
    EXPECT_EQ(r.Left, 0);
    EXPECT_EQ(r.Bottom, 0);
    EXPECT_NEAR(r.Right, 10 + 3 * (1 - 10.0 / 64 / 2), 1e-9);
    EXPECT_NEAR(r.Top, 10 + 1 * (1 - 10.0 / 64 / 2), 1e-9);
}

TEST_F(AnamorphousProjection, CellCountsAndVectors)
{
    TAnamorphousProjection p;
    SmallGrid(p);
    p.SetVector(5, 5, {7, 8});
    p.SetVector(1, 1, {1, 2});
    p.SetCellsX(0);
    EXPECT_EQ(p.GetCellsX(), 1);
    EXPECT_EQ(p.GetVector(1, 1).Y, 2);
    p.SetCellsY(5000);
    EXPECT_EQ(p.GetCellsY(), 1000);
    EXPECT_EQ(p.GetVector(1, 1).X, 1);
    EXPECT_EQ(p.GetVector(1, 1000).X, 0);
    p.SetCellsX(5);
    EXPECT_EQ(p.GetVector(5, 5).X, 0); // dropped with its column, new now
    for (const auto& [column, row] : {std::pair{-1, 0}, {0, -1}, {6, 0}, {0, 1001}}) {
        EXPECT_THROW(p.GetVector(column, row), EListError);
        EXPECT_THROW(p.SetVector(column, row, {1, 1}), EListError);
    }
}

TEST_F(AnamorphousProjection, ParameterRows)
{
    TAnamorphousProjection p;
    TWorldProjection world;
    TPropertyList worldRows;
    world.FillParameters(worldRows);
    TPropertyList list;
    p.FillParameters(list);
    // 11 rows, then a header and 2 x 65 vector rows for each of 33 grid rows.
    ASSERT_EQ(list.Count(), worldRows.Count() + 11 + 131 * 33);

    const int first = worldRows.Count();
    EXPECT_EQ(list.Items(first).Caption, "Область анаморфирования");
    EXPECT_EQ(list.Items(first + 1).Caption, "Xmin");
    EXPECT_EQ(list.Items(first + 1).MaxFloat, 180);
    EXPECT_EQ(list.Items(first + 2).MinFloat, -180);
    EXPECT_EQ(list.Items(first + 6).Caption, "Линейная интерполяция");
    EXPECT_EQ(list.Items(first + 8).Caption, "По координате X");
    EXPECT_EQ(list.Items(first + 8).MaxInt, 1000);
    EXPECT_EQ(list.Items(first + 10).Caption, "Векторы анаморфизма");
    EXPECT_EQ(list.Items(first + 10).Text, "Рассчитать...");
    EXPECT_EQ(list.Items(first + 11).Caption, "Строка векторов 0 (Y = -90)");
    EXPECT_EQ(list.Items(first + 11 + 131).Caption, "Строка векторов 1 (Y = -84.375)");
    const TProperty& dy = list.Items(first + 11 + 131 + 1 + 2 * 7 + 1);
    EXPECT_EQ(dy.Caption, "Y[7,1]");
    EXPECT_EQ(dy.Id, 47);
    EXPECT_EQ(dy.Tag, 65536 + 7);

    // Applying rows: the vector's components, the counts, the area.
    TProperty& x = RowWithId(list, 46, 65536 + 7);
    x.SetFloat(2.5);
    p.ApplyParameter(x);
    EXPECT_EQ(p.GetVector(7, 1).X, 2.5);
    RowWithId(list, 39).Text = "1";
    p.ApplyParameter(RowWithId(list, 39));
    EXPECT_TRUE(p.LinearInterpolation);
    RowWithId(list, 41).SetFloat(100);
    p.ApplyParameter(RowWithId(list, 41));
    EXPECT_EQ(p.AnamorphosisArea.Right, 100);
    EXPECT_EQ(ParameterDefault(piAreaXmax), 100);
    RowWithId(list, 44).SetInteger(4);
    p.ApplyParameter(RowWithId(list, 44));
    EXPECT_EQ(p.GetCellsX(), 4);
    // A row of a node the smaller grid no longer has.
    TProperty& stale = RowWithId(list, 46, 65536 + 7);
    EXPECT_THROW(p.ApplyParameter(stale), EListError);
}

TEST_F(AnamorphousProjection, CalculationHook)
{
    TAnamorphousProjection p;
    TPropertyList list;
    p.FillParameters(list);
    TProperty* found = nullptr;
    for (int i = 0; i < list.Count(); ++i)
        if (list.Items(i).Caption == "Векторы анаморфизма")
            found = &list.Items(i);
    ASSERT_NE(found, nullptr);
    TProperty& command = *found;
    ASSERT_TRUE(command.OnExecute);
    int calls = 0;
    AnamorphousCalculator = [&](TAnamorphousProjection& q, int id) {
        ++calls;
        EXPECT_EQ(&q, &p);
        EXPECT_EQ(id, 0);
        q.SetVector(0, 0, {1, 1});
    };
    command.OnExecute(command);
    AnamorphousCalculator = nullptr;
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(p.GetVector(0, 0).X, 1);
    // Without a hook the command does nothing.
    command.OnExecute(command);
}

TEST_F(AnamorphousProjection, Stream)
{
    TAnamorphousProjection p;
    SmallGrid(p);
    p.SetVector(3, 4, {1.5, -2});
    TMemoryStream s;
    p.SaveToStream(s);
    // Version, four doubles, two integers and 36 vectors; no world record.
    EXPECT_EQ(s.GetSize(), 4 + 32 + 8 + 36 * 16);
    s.SetPosition(4);
    EXPECT_EQ(StreamReadDouble(s), 0);  // Xmin
    EXPECT_EQ(StreamReadDouble(s), 0);  // Ymin
    EXPECT_EQ(StreamReadDouble(s), 10); // Xmax

    TAnamorphousProjection back;
    s.SetPosition(0);
    back.LoadFromStream(s);
    EXPECT_EQ(back.GetCellsX(), 5);
    EXPECT_EQ(back.GetVector(3, 4).Y, -2);
    EXPECT_EQ(back.AnamorphosisArea.Top, 10);

    TMemoryStream newer;
    StreamWriteVersion(newer, 2);
    newer.SetPosition(0);
    try {
        back.LoadFromStream(newer);
        ADD_FAILURE();
    } catch (const EVersionMismatch& e) {
        EXPECT_NE(e.Message.find("[анаморфическая проекция]"), std::string::npos);
    }
}

TEST_F(AnamorphousProjection, StoredCountsAreOutsideInput)
{
    // 70 stored columns in one stored row (0 cells, taken as 1): the stored
    // row is read, the grid's second row stays (0, 0).
    {
        TAnamorphousProjection p;
        TMemoryStream s;
        HostileRecord(s, 70, 0, 71);
        p.LoadFromStream(s);
        EXPECT_EQ(p.GetCellsX(), 70);
        EXPECT_EQ(p.GetCellsY(), 1);
        EXPECT_EQ(p.GetVector(70, 0).X, 71);
        EXPECT_EQ(p.GetVector(70, 1).X, 0);
        EXPECT_EQ(s.GetPosition(), s.GetSize());
    }
    // 1500 stored columns: the grid takes 1000 and keeps the vectors inside.
    {
        TAnamorphousProjection p;
        TMemoryStream s;
        HostileRecord(s, 1500, 0, 1501);
        p.LoadFromStream(s);
        EXPECT_EQ(p.GetCellsX(), 1000);
        EXPECT_EQ(p.GetVector(1000, 0).X, 1001);
        EXPECT_EQ(p.GetVector(0, 1).X, 0); // never stored
    }
    // Counts no stream holds end in the read error; the grid stays usable.
    struct Case {
        int32_t x, y;
    };
    const int32_t huge = std::numeric_limits<int32_t>::max();
    for (const Case c : {Case{-1, -1}, Case{0, 0}, Case{huge, huge}, Case{huge, 0}, Case{-1, huge}}) {
        TAnamorphousProjection p;
        TMemoryStream s;
        HostileRecord(s, c.x, c.y, 3);
        try {
            p.LoadFromStream(s);
        } catch (const EStreamError&) {
        }
        EXPECT_GE(p.GetCellsX(), 1);
        EXPECT_LE(p.GetCellsX(), 1000);
        EXPECT_GE(p.GetCellsY(), 1);
        p.SetVector(p.GetCellsX(), p.GetCellsY(), {1, 1});
        EXPECT_NO_THROW(Project(p, 5, 5));
    }
}

TEST_F(AnamorphousProjection, ARefusedRecordLeavesTheProjectionAsItWas)
{
    // The record of a 5 x 5 grid: version, area and counts in 44 bytes, then
    // 36 vectors of 16 bytes.
    TAnamorphousProjection source;
    SmallGrid(source);
    source.SetVector(3, 4, {1.5, -2});
    const std::string record = SavedBytes(source);
    ASSERT_EQ(record.size(), 44u + 36 * 16);
    std::string countFlipped = record;
    countFlipped[41] = static_cast<char>(0xFF); // CellsY 5 becomes 65285
    const std::pair<const char*, std::string> damaged[] = {
        {"cut after the counts", record.substr(0, 44)},
        {"cut inside the vectors", record.substr(0, 44 + 20 * 16 + 5)},
        {"a stored count that the vectors do not fill", countFlipped},
    };
    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        TAnamorphousProjection p;
        p.SetVector(64, 32, {7, 8});
        p.LinearInterpolation = true;
        const std::string before = SavedBytes(p);
        TMemoryStream s;
        s.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
        s.SetPosition(0);
        EXPECT_THROW(p.LoadFromStream(s), EStreamError);
        EXPECT_EQ(SavedBytes(p), before);
        EXPECT_EQ(p.GetVector(64, 32).Y, 8);
    }
}

TEST_F(AnamorphousProjection, AThousandByAThousandCellsListAllTheirRows)
{
    TAnamorphousProjection p;
    p.SetCellsX(1000);
    p.SetCellsY(1000);
    p.SetVector(999, 1000, {0.25, -0.5});
    TWorldProjection world;
    TPropertyList worldRows;
    world.FillParameters(worldRows);
    TPropertyList list;
    p.FillParameters(list);
    // 11 rows, then a header and 2 x 1001 vector rows for each of 1001 grid rows.
    ASSERT_EQ(list.Count(), worldRows.Count() + 11 + 2003 * 1001);

    // Near the end: the last grid row's header and its next-to-last vector.
    const int lastGridRow = list.Count() - 2003;
    EXPECT_EQ(list.Items(lastGridRow).Caption, "Строка векторов 1000 (Y = 90)");
    TProperty& dx = list.Items(list.Count() - 4);
    TProperty& dy = list.Items(list.Count() - 3);
    EXPECT_EQ(dx.Caption, "X[999,1000]");
    EXPECT_EQ(dx.Id, 46);
    EXPECT_EQ(dx.GetFloat(), 0.25);
    EXPECT_EQ(dy.Caption, "Y[999,1000]");
    EXPECT_EQ(dy.Tag, 1000 * 65536 + 999);
    EXPECT_EQ(dy.GetFloat(), -0.5);

    // A changed row keeps its text and changes its vector.
    dy.SetFloat(3.5);
    EXPECT_EQ(&list.Items(list.Count() - 3), &dy);
    p.ApplyParameter(dy);
    EXPECT_EQ(p.GetVector(999, 1000).X, 0.25);
    EXPECT_EQ(p.GetVector(999, 1000).Y, 3.5);
    // The list shows the vectors as they were when it was filled.
    EXPECT_EQ(list.Items(list.Count() - 1).Caption, "Y[1000,1000]");
    p.SetVector(1000, 1000, {0, 9});
    EXPECT_EQ(list.Items(list.Count() - 1).GetFloat(), 0);

    // Filled again, the list is the list of a smaller grid.
    p.SetCellsX(2);
    p.SetCellsY(1);
    p.FillParameters(list);
    EXPECT_EQ(list.Count(), worldRows.Count() + 11 + 7 * 2);
    EXPECT_EQ(list.Items(list.Count() - 1).Caption, "Y[2,1]");
}
