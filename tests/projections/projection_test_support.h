#pragma once
// Shared pieces of the projection tests: a fixture that starts every test
// from the program's initial remembered defaults, the reader of the
// reference tables in tests/data/projections and the checks against them.

#include "foundation/streams/stream_values.h"
#include "platform/files/memory_stream.h"
#include "projections/parameter_defaults.h"
#include "projections/projection.h"
#include "projections/world_projection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "hex_bytes.h"
#include "test_folders.h"

class FreshDefaults : public ::testing::Test {
protected:
    void SetUp() override { ResetParameterDefaults(); }
    void TearDown() override { ResetParameterDefaults(); }
};

// The rows of a CSV table of numbers under tests/data/projections, header
// line skipped.
inline std::vector<std::vector<double>> ReadProjectionTable(const std::string& Name)
{
    const std::string path = TestDataPath("projections/" + Name);
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << path;
    std::vector<std::vector<double>> rows;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        std::vector<double> row;
        std::stringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, ','))
            row.push_back(std::stod(cell));
        rows.push_back(row);
    }
    return rows;
}

// The image of one geographic point.
inline TModelPoint Project(const TProjection& P, double Lon, double Lat) { return ForwardPoint(&P, {Lon, Lat}); }

// Every row (lon, lat, x, y) of a reference table projected within
// Tolerance(lon, lat) metres.
inline void ExpectTable(const TProjection& P, const std::string& Table,
                        const std::function<double(double Lon, double Lat)>& Tolerance)
{
    const auto rows = ReadProjectionTable(Table);
    ASSERT_FALSE(rows.empty()) << Table;
    for (const auto& row : rows) {
        const TModelPoint q = Project(P, row[0], row[1]);
        const double tolerance = Tolerance(row[0], row[1]);
        EXPECT_NEAR(q.X, row[2], tolerance) << Table << " " << row[0] << " " << row[1];
        EXPECT_NEAR(q.Y, row[3], tolerance) << Table << " " << row[0] << " " << row[1];
    }
}

inline void ExpectTable(const TProjection& P, const std::string& Table, double Tolerance)
{
    ExpectTable(P, Table, [Tolerance](double, double) { return Tolerance; });
}

// Every row (pole lat, pole lon, lon, lat, x, y) of a reference table
// projected within Tolerance metres, the projection turned to the row's new
// pole.
inline void ExpectPoleTable(TWorldProjection& P, const std::string& Table, double Tolerance)
{
    const auto rows = ReadProjectionTable(Table);
    ASSERT_FALSE(rows.empty()) << Table;
    for (const auto& row : rows) {
        P.PoleLatitude = row[0];
        P.PoleLongitude = row[1];
        const TModelPoint q = Project(P, row[2], row[3]);
        EXPECT_NEAR(q.X, row[4], Tolerance) << Table << " pole " << row[0] << " " << row[1] << " at " << row[2]
                                            << " " << row[3];
        EXPECT_NEAR(q.Y, row[5], Tolerance) << Table << " pole " << row[0] << " " << row[1] << " at " << row[2]
                                            << " " << row[3];
    }
}

// The 8 bytes of a stored Double (IEEE 754, little-endian) as hex.
inline std::string DoubleHex(double Value)
{
    uint8_t bytes[8];
    std::memcpy(bytes, &Value, 8);
    return HexOf(bytes, 8);
}

// A stream written by a later version (version number 2) is refused with the
// object named in the message.
inline void ExpectLaterVersionRefused(TProjection& P, const std::string& ObjectName)
{
    TMemoryStream newer;
    const uint8_t two[] = {2, 0, 0, 0};
    newer.Write(two, 4);
    newer.SetPosition(0);
    try {
        P.LoadFromStream(newer);
        ADD_FAILURE() << "a later version was read";
    } catch (const EVersionMismatch& e) {
        EXPECT_NE(e.Message.find(ObjectName), std::string::npos);
    }
}
