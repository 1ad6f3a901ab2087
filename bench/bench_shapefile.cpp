// Writing a shapefile of 1 000 000 PointZ records with one integer column
// "ID": the shape file's WriteFiles (three temporary files flushed to the
// disk, then renamed into place) beside shapelib writing the same points
// and column through its C API. The figures and the table are prepared
// outside the timed loop.

#include <benchmark/benchmark.h>

#include <shapefil.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "graphics/shape_file.h"
#include "graphics/shape_point.h"

namespace {

// Times writing a million PointZ records with an integer ID column, once through
// TShapeFile::WriteFiles and once through shapelib's C API. The coordinates, the temporary folder
// and the filled shape file are each built once in function-local statics, so the timed loops only
// write.
constexpr int PointCount = 1000000;

struct TPoints {
    std::vector<double> X, Y, Z;
};

const TPoints& Points()
{
    static const TPoints points = [] {
        TPoints p;
        // The points form a 1000 by 1000 grid with Z cycling through 97 levels; for i = 1234, X =
        // 1000 + 234 * 1.5 = 1351, Y = 2000 + 1 * 2.5 = 2002.5 and Z = 100 + 70 * 0.125 = 108.75.
        for (int i = 0; i < PointCount; ++i) {
            p.X.push_back(1000 + (i % 1000) * 1.5);
            p.Y.push_back(2000 + (i / 1000) * 2.5);
            p.Z.push_back(100 + (i % 97) * 0.125);
        }
        return p;
    }();
    return points;
}

const std::string& Folder()
{
    static const std::string folder = [] {
        // mkdtemp replaces the XXXXXX with a unique suffix and creates the folder, once per
        // process.
        char name[] = "/tmp/kelvo-bench-XXXXXX";
        return std::string(::mkdtemp(name));
    }();
    return folder;
}

TShapeFile& PreparedFile()
{
    static const std::unique_ptr<TShapeFile> file = [] {
        auto f = TShapeFile::CreateNew(Folder() + "/kelvo.shp", stPointZ);
        const TPoints& p = Points();
        TShapeField& id = f->GetField(0);
        for (int i = 0; i < PointCount; ++i) {
            f->GetSet().Add(std::make_unique<TShapePointZ>(TModelPoint{p.X[i], p.Y[i]}, 0, p.Z[i]));
            // Field 0 is set to i right after each point is added.
            id.SetAsFloat(i);
        }
        return f;
    }();
    return *file;
}

void BM_ShapeFileWriteFiles(benchmark::State& State)
{
    TShapeFile& file = PreparedFile();
    for (auto _ : State)
        file.WriteFiles(Folder() + "/kelvo.shp", stPointZ);
    State.SetItemsProcessed(State.iterations() * PointCount);
}
// Real time is reported because the write waits on the disk, which CPU time would not count.
BENCHMARK(BM_ShapeFileWriteFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShapelibWrite(benchmark::State& State)
{
    const TPoints& p = Points();
    const std::string name = Folder() + "/shapelib";
    for (auto _ : State) {
        SHPHandle shp = SHPCreate(name.c_str(), SHPT_POINTZ);
        for (int i = 0; i < PointCount; ++i) {
            SHPObject* point = SHPCreateSimpleObject(SHPT_POINTZ, 1, &p.X[i], &p.Y[i], &p.Z[i]);
            // An index of -1 appends a new shape.
            SHPWriteObject(shp, -1, point);
            SHPDestroyObject(point);
        }
        SHPClose(shp);
        DBFHandle dbf = DBFCreate(name.c_str());
        // A width of 8 digits holds the largest ID, 999999.
        DBFAddField(dbf, "ID", FTInteger, 8, 0);
        for (int i = 0; i < PointCount; ++i)
            DBFWriteIntegerAttribute(dbf, i, 0, i);
        DBFClose(dbf);
    }
    State.SetItemsProcessed(State.iterations() * PointCount);
}
BENCHMARK(BM_ShapelibWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
