// Writing a shape file as an ESRI shapefile: the main file and its index in
// the layout of the ESRI Shapefile Technical Description (big-endian file
// code, lengths and record headers, little-endian contents), the dBASE III
// table copied from the table image, and the code page file (".cpg") that
// tells readers the table's texts are in windows-1251.
//
// The four files are written under temporary names (".sh$", ".sx$",
// ".db$", ".cp$") and flushed; only then do stale ".sh~" files and the old
// set go and the temporaries take the final names, the main file first. A
// failure while writing removes the temporaries and leaves the old set as
// it was.
// Names follow the case of the extension given: "x.SHP" writes the upper-
// case set, "x.shp" (or no extension) the lower-case one; old files of the
// set go whatever the case of their extensions.

#include "graphics/shape_file.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "foundation/progress.h"
#include "foundation/geometry/rect_operations.h"
#include "graphics/shape_conversion.h"
#include "graphics/shape_multipart.h"
#include "graphics/shape_point.h"
#include "platform/files/buffered_stream.h"
#include "platform/system/exceptions.h"
#include "platform/files/file_operations.h"
#include "platform/files/file_replacement.h"
#include "platform/files/file_stream.h"
#include "platform/text/format.h"
#include "platform/files/stream_errors.h"
#include "platform/system/system_errors.h"
#include "platform/text/text_case.h"

namespace {

constexpr const char* SaveErrorText = "Произошла ошибка при сохранении \"%s\"%s";
constexpr int32_t ShapefileCode = 9994;
constexpr int32_t ShapefileVersion = 1000;
constexpr int ShapefileHeaderLength = 100;
constexpr int ProgressGranule = 150;
// The code page of the table's texts, as the ".cpg" file names it.
constexpr const char* TableCodePage = "1251";

// --- Names --------------------------------------------------------------------------

// The names of one shapefile set in the case of the extension given.
struct TShapefileNames {
    explicit TShapefileNames(const std::string& FileName)
        : Base(ChangeFileExt(FileName, "")), Upper(UpperCaseExtension(FileName))
    {
    }
    // Base with the extension Lower (".shp") in the set's case.
    std::string With(const std::string& Lower) const { return Base + (Upper ? AnsiUpperCase(Lower) : Lower); }

    static bool UpperCaseExtension(const std::string& FileName)
    {
        const std::string extension = FileName.substr(ChangeFileExt(FileName, "").size());
        return std::any_of(extension.begin(), extension.end(), [](char c) { return c >= 'A' && c <= 'Z'; }) &&
               std::none_of(extension.begin(), extension.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    }

    std::string Base;
    bool Upper;
};

// The files beside Base named Base + "." + Extension in any case.
std::vector<std::string> FilesInAnyCase(const std::string& Base, const std::string& Extension)
{
    namespace fs = std::filesystem;
    const fs::path base(Base);
    const fs::path folder = base.has_parent_path() ? base.parent_path() : fs::path(".");
    const std::string stem = base.filename().string() + ".";
    const std::string wanted = AnsiUpperCase(Extension);
    std::vector<std::string> found;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() == stem.size() + wanted.size() && name.compare(0, stem.size(), stem) == 0 &&
            AnsiUpperCase(name.substr(stem.size())) == wanted)
            found.push_back((folder / name).string());
    }
    return found;
}

// --- Output files -----------------------------------------------------------------------

// A stream on a descriptor of the replacement file system's making.
class TDescriptorStream : public TFileStream {
public:
    TDescriptorStream(int Handle, const std::string& FileName) : TFileStream(Handle, FileName) {}
};

// A temporary output file: created anew, written through a block buffer,
// flushed to the disk and closed by Finish, removed by Abandon.
class TOutputFile {
public:
    explicit TOutputFile(std::string Name) : FName(std::move(Name))
    {
        TReplacementFileSystem& fs = ReplacementFileSystem();
        fs.Remove(FName);
        if (fs.CreateNew(FName, FHandle) != 0)
            throw EFCreateError("Невозможно создать файл " + FName);
        FFile = std::make_unique<TDescriptorStream>(::dup(FHandle), FName);
        FStream = std::make_unique<TBufferedWriteStream>(*FFile);
    }
    ~TOutputFile()
    {
        if (FHandle >= 0)
            ReplacementFileSystem().Close(FHandle);
    }

    void Write(const std::vector<uint8_t>& Bytes)
    {
        FStream->WriteBuffer(Bytes.data(), int32_t(Bytes.size()));
        FSize += int64_t(Bytes.size());
    }
    // Bytes at Offset of what was written.
    void WriteAt(int64_t Offset, const std::vector<uint8_t>& Bytes)
    {
        FStream->SetPosition(Offset);
        FStream->WriteBuffer(Bytes.data(), int32_t(Bytes.size()));
        FStream->Seek(0, soEnd);
    }
    int64_t Size() const { return FSize; }

    // Flushes the file to the disk and closes it.
    void Finish()
    {
        FStream->Flush();
        FStream.reset();
        FFile.reset();
        TReplacementFileSystem& fs = ReplacementFileSystem();
        int code = fs.Sync(FHandle);
        const int closed = fs.Close(FHandle);
        FHandle = -1;
        if (code == 0)
            code = closed;
        if (code != 0)
            throw EStreamError(SysErrorMessage(code) + "\r(" + FName + ")");
    }
    // Closes the file if open and removes it; what the block still holds is
    // dropped.
    void Abandon()
    {
        FStream.reset();
        FFile.reset();
        if (FHandle >= 0)
            ReplacementFileSystem().Close(FHandle);
        FHandle = -1;
        ReplacementFileSystem().Remove(FName);
    }

private:
    std::string FName;
    int FHandle = -1;
    std::unique_ptr<TDescriptorStream> FFile;
    std::unique_ptr<TBufferedWriteStream> FStream;
    int64_t FSize = 0;
};

// --- Bytes ------------------------------------------------------------------------------

class TBytes {
public:
    TBytes& BigInt(int32_t Value)
    {
        for (int i = 3; i >= 0; --i)
            Bytes.push_back(uint8_t(uint32_t(Value) >> (8 * i)));
        return *this;
    }
    TBytes& Int(int32_t Value)
    {
        for (int i = 0; i < 4; ++i)
            Bytes.push_back(uint8_t(uint32_t(Value) >> (8 * i)));
        return *this;
    }
    TBytes& Double(double Value)
    {
        uint64_t bits;
        std::memcpy(&bits, &Value, 8);
        for (int i = 0; i < 8; ++i)
            Bytes.push_back(uint8_t(bits >> (8 * i)));
        return *this;
    }
    TBytes& Doubles(const std::vector<double>& Values)
    {
        for (double v : Values)
            Double(v);
        return *this;
    }
    TBytes& Box(const TModelRect& R) { return Double(R.Left).Double(R.Bottom).Double(R.Right).Double(R.Top); }

    std::vector<uint8_t> Bytes;
};

// The least and greatest of values met; 0 and 0 when none was.
struct TRange {
    double Least = 0;
    double Greatest = 0;
    bool Any = false;

    void Add(double Value)
    {
        Least = Any ? std::min(Least, Value) : Value;
        Greatest = Any ? std::max(Greatest, Value) : Value;
        Any = true;
    }
    void Add(const TDoubleDynMatrix& Values)
    {
        for (const auto& part : Values)
            for (double v : part)
                Add(v);
    }
};

// The content of one record (without its header), with the values it
// carries added to the file's ranges.
std::vector<uint8_t> RecordContent(TShapeFigure& Figure, TRange& Z, TRange& M)
{
    const TShapeType type = Figure.GetShapeType();
    TBytes record;
    record.Int(type);
    if (Figure.GetBaseShapeType() == stPoint) {
        auto& point = static_cast<TShapePoint&>(Figure);
        record.Double(point.GetX()).Double(point.GetY());
        if (point.HasZ()) {
            const double z = static_cast<TShapePointZ&>(point).GetZ();
            record.Double(z);
            Z.Add(z);
        }
        if (point.HasM()) {
            const double m = static_cast<TShapePointM&>(point).GetM();
            record.Double(m);
            M.Add(m);
        }
        return std::move(record.Bytes);
    }
    TShapeGeometry geometry = Figure.GetGeometry();
    const TModelRect box = Figure.GetExtent();
    // Each value block: its range as the shape gives it, then the values.
    double zMin = 0, zMax = 0, mMin = 0, mMax = 0;
    if (Figure.GetBaseShapeType() == stMultiPoint) {
        auto& multipoint = static_cast<TShapeMultipoint&>(Figure);
        if (Figure.HasZ()) {
            zMin = static_cast<TShapeMultipointZ&>(multipoint).GetZMin();
            zMax = static_cast<TShapeMultipointZ&>(multipoint).GetZMax();
        }
        if (Figure.HasM()) {
            mMin = static_cast<TShapeMultipointM&>(multipoint).GetMMin();
            mMax = static_cast<TShapeMultipointM&>(multipoint).GetMMax();
        }
        const TModelPointDynArray& points = geometry.Parts[0];
        record.Box(box).Int(int32_t(points.size()));
        for (const TModelPoint& p : points)
            record.Double(p.X).Double(p.Y);
    } else {
        auto& multipart = static_cast<TShapeMultipart&>(Figure);
        if (multipart.GetPartCount() == 0)
            throw Exception(ShapePartIndexText);
        if (Figure.HasZ()) {
            zMin = static_cast<TShapeMultipartZ&>(multipart).GetZMin();
            zMax = static_cast<TShapeMultipartZ&>(multipart).GetZMax();
        }
        if (Figure.HasM()) {
            mMin = static_cast<TShapeMultipartM&>(multipart).GetMMin();
            mMax = static_cast<TShapeMultipartM&>(multipart).GetMMax();
        }
        // Empty parts are left out; a polygon's rings are closed by their
        // first point and its values.
        const bool closed = Figure.IsPolygon();
        TShapeGeometry written;
        for (std::size_t i = 0; i < geometry.Parts.size(); ++i) {
            if (geometry.Parts[i].empty())
                continue;
            written.Parts.push_back(geometry.Parts[i]);
            if (closed)
                written.Parts.back().push_back(geometry.Parts[i].front());
            for (auto [from, to] : {std::pair(&geometry.Z, &written.Z), std::pair(&geometry.M, &written.M)})
                if (!from->empty()) {
                    to->push_back((*from)[i]);
                    if (closed)
                        to->back().push_back((*from)[i].front());
                }
        }
        geometry = std::move(written);
        int32_t count = 0;
        for (const auto& part : geometry.Parts)
            count += int32_t(part.size());
        record.Box(box).Int(int32_t(geometry.Parts.size())).Int(count);
        int32_t start = 0;
        for (const auto& part : geometry.Parts) {
            record.Int(start);
            start += int32_t(part.size());
        }
        for (const auto& part : geometry.Parts)
            for (const TModelPoint& p : part)
                record.Double(p.X).Double(p.Y);
    }
    if (Figure.HasZ()) {
        record.Double(zMin).Double(zMax);
        for (const auto& part : geometry.Z)
            record.Doubles(part);
        Z.Add(geometry.Z);
    }
    if (Figure.HasM()) {
        record.Double(mMin).Double(mMax);
        for (const auto& part : geometry.M)
            record.Doubles(part);
        M.Add(geometry.M);
    }
    return std::move(record.Bytes);
}

// The 100-byte header of the main file and the index; the file length and
// the Z and M ranges are written when they are known. A set without figures
// has the box of zeros that readers expect of an empty file.
std::vector<uint8_t> MainHeader(TShapeType Type, const TModelRect& Box)
{
    TBytes header;
    header.BigInt(ShapefileCode);
    header.Bytes.resize(24, 0);
    header.BigInt(0).Int(ShapefileVersion).Int(Type).Box(Box);
    header.Bytes.resize(ShapefileHeaderLength, 0);
    return std::move(header.Bytes);
}

// Closes the progress level however the writing ends.
struct TProgressScope {
    TProgressScope(int32_t Max, const std::string& Caption) { BeginProgress(Max, Caption, Max / ProgressGranule); }
    ~TProgressScope() { EndProgress(); }
};

// Whether the two names (extensions aside) are one file.
bool SameFile(const std::string& A, const std::string& B)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const auto expand = [&](const std::string& Name) {
        return fs::absolute(ChangeFileExt(Name, ""), error).lexically_normal();
    };
    return expand(A) == expand(B);
}

}  // namespace

void TShapeFile::Save()
{
    SaveAs(FFileName);
}

void TShapeFile::SaveAs(const std::string& FileName)
{
    WriteFiles(FileName, FShapeType);
}

void TShapeFile::WriteFiles(const std::string& FileName, TShapeType ShapeType)
{
    TShapeSet& set = *FSet;
    if (!set.Image())
        throw Exception(ShapeFileNotOpenText);
    if (!IsKnownShapeType(ShapeType))
        throw Exception(ShapeFileTypeText);
    const int count = set.GetCount();
    const bool sameFile = SameFile(FileName, FFileName), sameType = ShapeType == FShapeType;
    const char* caption = sameType ? (sameFile ? "Сохранение \"%s\"..." : "Сохранение в \"%s\"...")
                                   : (sameFile ? "Конвертирование \"%s\"..." : "Конвертирование в \"%s\"...");
    TProgressScope progress(2 * count, Format(caption, {FileName}));

    const TShapefileNames names(FileName);
    const std::string shpName = names.With(".shp"), shxName = names.With(".shx"), dbfName = names.With(".dbf");
    const std::string cpgName = names.With(".cpg");
    const std::string shpTemp = names.With(".sh$"), shxTemp = names.With(".sx$"), dbfTemp = names.With(".db$");
    const std::string cpgTemp = names.With(".cp$");
    std::vector<std::unique_ptr<TOutputFile>> outputs;
    try {
        outputs.push_back(std::make_unique<TOutputFile>(shpTemp));
        outputs.push_back(std::make_unique<TOutputFile>(shxTemp));
        outputs.push_back(std::make_unique<TOutputFile>(dbfTemp));
        outputs.push_back(std::make_unique<TOutputFile>(cpgTemp));
        TOutputFile& shp = *outputs[0];
        TOutputFile& shx = *outputs[1];
        TOutputFile& dbf = *outputs[2];
        TOutputFile& cpg = *outputs[3];
        const std::vector<uint8_t> header =
            MainHeader(ShapeType, count == 0 ? MakeModelRect(0, 0, 0, 0) : set.GetExtent());
        shp.Write(header);
        shx.Write(header);

        TRange z, m;
        for (int i = 0; i < count; ++i) {
            SetProgress(i);
            auto* figure = static_cast<TShapeFigure*>(set.GetFigure(i));
            std::unique_ptr<TShapeFigure> converted;
            if (!sameType) {
                converted = ConvertShapeFigure(figure, ShapeType);
                figure = converted.get();
            }
            const std::vector<uint8_t> content = RecordContent(*figure, z, m);
            const auto words = int32_t(content.size() / 2);
            shx.Write(TBytes().BigInt(int32_t(shp.Size() / 2)).BigInt(words).Bytes);
            shp.Write(TBytes().BigInt(i + 1).BigInt(words).Bytes);
            shp.Write(content);
        }
        // The header's ranges: those of the values written, 0 for types
        // without them and when there were none.
        TBytes ranges;
        ranges.Double(z.Least).Double(z.Greatest).Double(m.Least).Double(m.Greatest);
        for (TOutputFile* file : {&shp, &shx}) {
            file->WriteAt(24, TBytes().BigInt(int32_t(file->Size() / 2)).Bytes);
            file->WriteAt(68, ranges.Bytes);
        }

        // The table: the image's header, then the rows in figure order, runs
        // of consecutive rows as one piece.
        TValueStream& image = *set.Image();
        const int rowLength = set.RowLength();
        std::vector<uint8_t> piece(set.HeaderLength());
        image.SetPosition(0);
        image.ReadBuffer(piece.data(), int32_t(piece.size()));
        dbf.Write(piece);
        constexpr int RowsPerPiece = 8192;
        for (int i = 0; i < count;) {
            const int first = set.RowOf(i);
            int run = 1;
            while (i + run < count && run < RowsPerPiece && set.RowOf(i + run) == first + run)
                ++run;
            piece.resize(std::size_t(run) * rowLength);
            image.SetPosition(int64_t(set.HeaderLength()) + int64_t(first) * rowLength);
            image.ReadBuffer(piece.data(), int32_t(piece.size()));
            dbf.Write(piece);
            for (int r = 0; r < run; ++r)
                SetProgress(count + i + r);
            i += run;
        }
        dbf.WriteAt(4, TBytes().Int(count).Bytes);
        cpg.Write(std::vector<uint8_t>(TableCodePage, TableCodePage + std::strlen(TableCodePage)));
        for (auto& output : outputs)
            output->Finish();
    } catch (...) {
        for (auto& output : outputs)
            output->Abandon();
        throw;
    }
    outputs.clear();

    TReplacementFileSystem& fs = ReplacementFileSystem();
    for (const char* stale : {".sh~", ".sx~", ".db~", ".cp~"})
        fs.Remove(names.With(stale));
    // The first real failure is the one reported; a file already gone is
    // none.
    std::string noted;
    const auto note = [&](int Code) {
        if (Code != 0 && Code != ENOENT && noted.empty())
            noted = std::string("\r(") + SysErrorMessage(Code) + ")";
        return Code == 0 || Code == ENOENT;
    };
    bool shpGone = true;
    for (const std::string& old : FilesInAnyCase(names.Base, "shp"))
        shpGone = note(fs.Remove(old)) && shpGone;
    if (shpGone)
        for (const char* extension : {"shx", "dbf", "cpg"})
            for (const std::string& old : FilesInAnyCase(names.Base, extension))
                note(fs.Remove(old));
    bool moved = note(fs.Rename(shpTemp, shpName));
    if (moved) {
        moved = note(fs.Rename(shxTemp, shxName));
        moved = note(fs.Rename(dbfTemp, dbfName)) && moved;
        moved = note(fs.Rename(cpgTemp, cpgName)) && moved;
    }
    if (!moved)
        throw Exception(Format(SaveErrorText, {FileName, noted}));
    const std::string folder = std::filesystem::path(names.Base).has_parent_path()
                                   ? std::filesystem::path(names.Base).parent_path().string()
                                   : std::string(".");
    if (const int code = fs.SyncFolder(folder))
        throw Exception(Format(SaveErrorText, {FileName, std::string("\r(") + SysErrorMessage(code) + ")"}));
}
