// Written shapefiles read back by independent readers: GDAL's ogrinfo
// (Debian gdal-bin) and shapelib's shpdump and dbfdump (Debian shapelib).
// Each test skips when its tool is missing.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "graphics/shape_file.h"
#include "graphics/shape_multipart.h"
#include "graphics/shape_point.h"
#include "command_output.h"
#include "scratch_folder.h"

namespace {

bool ToolInstalled(const std::string& Tool)
{
    // command -v exits with 0 only when the tool is on PATH; its output is thrown away.
    return std::system(("command -v " + Tool + " > /dev/null 2>&1").c_str()) == 0;
}

// A macro rather than a function, so GTEST_SKIP returns from the test body itself; tool and
// package must be string literals, since they are joined to the message by literal concatenation.
#define REQUIRE_TOOL(tool, package)                                                   \
    if (!ToolInstalled(tool))                                                         \
    GTEST_SKIP() << tool " is not installed (Debian package " package ")"

class ShapefileReaders : public ScratchFolderTest {
protected:
    // The shape of the survey book's point export: PointZ with the height,
    // the number and the kind of each point.
    std::string WriteSurveyPoints()
    {
        const std::string name = Path("points.shp");
        TShapeFile file;
        // New sets the shape type before any field is added.
        file.New(name, stPointZ);
        // Width 8 with 3 decimals, which ogrinfo reports as Real (8.3) and prints as 12.000.
        TShapeField& height = file.AddField("Height", sftNumeric, 8, 3);
        TShapeField& number = file.AddField("Number", sftCharacter, 20, 0);
        TShapeField& kind = file.AddField("Kind", sftCharacter, 50, 0);
        struct Point {
            double X, Y, Z;
            const char* Number;
            const char* Kind;
        };
        for (const Point& p : {Point{100.5, 200.25, 10.125, "Пункт 1", "Репер"},
                               Point{110, 210, 12, "Т2", "Точка съёмки"}}) {
            // The arguments after the point are M = 0 and then Z, which is why readers show a 0
            // after each height.
            file.GetSet().Add(std::make_unique<TShapePointZ>(TModelPoint{p.X, p.Y}, 0, p.Z));
            // The field setters follow each Add, so they fill the row of the shape just added.
            height.SetAsFloat(p.Z);
            number.SetCellText(p.Number);
            kind.SetCellText(p.Kind);
        }
        // Save writes points.shp and points.dbf, which the tools read.
        file.Save();
        return name;
    }
};

TEST_F(ShapefileReaders, OgrinfoReadsTheSurveyPoints)
{
    REQUIRE_TOOL("ogrinfo", "gdal-bin");
    // SHAPE_ENCODING tells ogrinfo that the table text is CP1251, so the Cyrillic values come out
    // as UTF-8.
    const std::string text = CommandOutput("ogrinfo -al -q --config SHAPE_ENCODING CP1251 " + WriteSurveyPoints());
    // Field names are stored in upper case; a PointZ carries a measure too.
    for (const char* expected : {"POINT ZM (100.5 200.25 10.125 0)", "POINT ZM (110 210 12 0)",
                                 "HEIGHT (Real) = 10.125", "HEIGHT (Real) = 12.000",
                                 "NUMBER (String) = Пункт 1", "KIND (String) = Точка съёмки"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // -so prints only the summary; the extent spans X and Y over both points and leaves out Z.
    const std::string summary = CommandOutput("ogrinfo -al -so " + Path("points.shp"));
    for (const char* expected : {"Geometry: 3D Measured Point", "Feature Count: 2",
                                 "Extent: (100.500000, 200.250000) - (110.000000, 210.000000)",
                                 "HEIGHT: Real (8.3)", "NUMBER: String (20.0)", "KIND: String (50.0)"})
        EXPECT_NE(summary.find(expected), std::string::npos) << expected << "\n" << summary;
}

TEST_F(ShapefileReaders, OgrinfoReadsCyrillicNamesWithoutAnEncodingOption)
{
    // No encoding option is given, so the written files themselves must let ogrinfo find the
    // encoding.
    REQUIRE_TOOL("ogrinfo", "gdal-bin");
    TShapeFile file;
    file.New(Path("names.shp"), stPointZ);
    TShapeField& number = file.AddField("Number", sftCharacter, 20, 0);
    for (const char* name : {"Пункт", "Репер"}) {
        file.GetSet().Add(std::make_unique<TShapePointZ>(TModelPoint{1, 2}, 0, 3));
        number.SetCellText(name);
    }
    file.Save();
    const std::string text = CommandOutput("ogrinfo -ro -al " + Path("names.shp"));
    for (const char* expected : {"NUMBER (String) = Пункт", "NUMBER (String) = Репер"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

TEST_F(ShapefileReaders, ShapelibReadsTheSurveyPoints)
{
    REQUIRE_TOOL("shpdump", "shapelib");
    const std::string name = WriteSurveyPoints();
    // The bounds hold X, Y, Z and M, so the Z range is 10.125 to 12 and the M range is 0 to 0.
    const std::string shapes = CommandOutput("shpdump " + name);
    // The file's bounds carry the range of the heights.
    for (const char* expected : {"Shapefile Type: PointZ   # of Shapes: 2", "File Bounds: (100.5,200.25,10.125,0)",
                                 "to  (110,210,12,0)", "(110,210, 12, 0)"})
        EXPECT_NE(shapes.find(expected), std::string::npos) << expected << "\n" << shapes;
    // dbfdump prints the stored CP1251 bytes; iconv turns them into UTF-8 so they match the
    // literals.
    const std::string table = CommandOutput("dbfdump " + Path("points.dbf") + " | iconv -f CP1251 -t UTF-8");
    EXPECT_NE(table.find("Пункт 1"), std::string::npos) << table;
    EXPECT_NE(table.find("10.125"), std::string::npos) << table;
}

TEST_F(ShapefileReaders, OgrinfoReadsAHoleAndMeasures)
{
    REQUIRE_TOOL("ogrinfo", "gdal-bin");
    TShapeFile areas;
    areas.New(Path("areas.shp"), stPolygon);
    // The second ring lies inside the first and is read back as a hole; ogrinfo closes each ring
    // by repeating its first point.
    areas.GetSet().Add(TShapeMultipart::CreateFromParts<TShapePolygon>(
        {{{0, 0}, {0, 4}, {4, 4}, {4, 0}}, {{1, 1}, {3, 1}, {3, 3}, {1, 3}}}));
    areas.Save();
    const std::string polygon = CommandOutput("ogrinfo -al -q " + Path("areas.shp"));
    EXPECT_NE(polygon.find("POLYGON ((0 0,0 4,4 4,4 0,0 0),(1 1,3 1,3 3,1 3,1 1))"), std::string::npos) << polygon;

    TShapeFile lines;
    lines.New(Path("lines.shp"), stPolyLineM);
    const TModelPoint ends[2] = {{0, 0}, {3, 4}};
    const double m[2] = {1, 2};
    // Both counts are last indexes (1 for two ends); the M values 1 and 2 become the third
    // coordinate in the output.
    lines.GetSet().Add(TShapeMultipartM::CreateFromPoints<TShapePolylineM>(ends, 1, m, 1));
    lines.Save();
    const std::string line = CommandOutput("ogrinfo -al -q " + Path("lines.shp"));
    EXPECT_NE(line.find("LINESTRING M (0 0 1,3 4 2)"), std::string::npos) << line;
}

}  // namespace
