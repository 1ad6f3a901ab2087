// Writing a TAutoCadDrawing as ASCII or binary DXF.
//
// One walk over the drawing emits its groups. It runs twice: first without
// a file, only checking that the drawing can be written (every slot filled,
// every real finite), so that a drawing that cannot be written never
// touches the file; then into the file.

#include "exchange/dxf_drawing.h"
#include "exchange/dxf_names.h"
#include "exchange/export_file.h"
#include "foundation/progress.h"
#include "foundation/geometry/rect_operations.h"
#include "platform/text/ansi_codec.h"
#include "platform/system/exceptions.h"
#include "platform/files/file_operations.h"
#include "platform/text/format.h"
#include "platform/files/stream.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace {

// Real writes a double by copying its bytes as they lie in memory, so binary DXF comes out
// little-endian only on a little-endian machine; the assert stops any other build.
static_assert(std::endian::native == std::endian::little, "binary DXF is written little-endian as it lies in memory");

// sizeof counts the terminating 0, so a binary file opens with all 22 bytes, which the constructor
// puts in the buffer before any group.
constexpr char BinarySentinel[] = "AutoCAD Binary DXF\r\n\x1a";  // and its terminating 0: 22 bytes
// The buffer goes to the stream each time it reaches 64 KiB; whatever is left waits for the final
// Flush.
constexpr size_t FlushSize = 1 << 16;

// Groups into a file, or, without a stream, only checked and counted.
class TDxfOut {
public:
    // With a null Stream nothing is buffered and each group method only counts; a negative
    // Precision falls back to 6 decimals for ASCII reals.
    TDxfOut(TStream* Stream, bool Binary, int Precision)
        : FStream(Stream), FBinary(Binary), FPrecision(Precision < 0 ? 6 : Precision)
    {
        if (FStream != nullptr && FBinary)
            FBuffer.assign(BinarySentinel, sizeof BinarySentinel);
    }

    bool Writing() const { return FStream != nullptr; }
    // The groups written so far.
    int Groups() const { return FGroups; }

    // A string as it stands (windows-1251).
    void Ansi(int16_t Code, std::string_view Value)
    {
        if (!GroupCode(Code))
            return;
        if (FBinary) {
            FBuffer.append(Value);
            FBuffer.push_back('\0');
        } else {
            FBuffer.append(Value);
            FBuffer.append("\r\n");
        }
        FlushWhenFull();
    }
    // A text of the program: windows-1251, control characters made blanks
    // so that they cannot break the lines or end a binary string early.
    void Text(int16_t Code, const std::string& Value)
    {
        // While only checking the text needs no conversion, as Ansi then only counts it; printable
        // ASCII reads the same in windows-1251 and skips the conversion too.
        if (!Writing() || IsPlainAscii(Value)) {
            Ansi(Code, Value);
            return;
        }
        // Control bytes in a converted text, e.g. a tab or line break in a label, each become a
        // blank so that an ASCII line or a zero-ended binary string stays whole.
        std::string ansi = Utf8ToAnsi(Value);
        for (char& c : ansi)
            if (static_cast<unsigned char>(c) < ' ' || c == '\x7f')
                c = ' ';
        Ansi(Code, ansi);
    }
    // A layer or block name by the name rule; converted once per name, as
    // entities come in runs on a few layers.
    void Name(int16_t Code, const std::string& Value)
    {
        // While checking, the name is only counted; the conversion and the cache are left to the
        // writing pass.
        if (!Writing()) {
            GroupCode(Code);
            return;
        }
        // A thousand points on one layer thus convert the layer name once and reuse the cached
        // result.
        auto found = FDxfNames.find(Value);
        if (found == FDxfNames.end())
            found = FDxfNames.emplace(Value, AnsiDxfName(Utf8ToAnsi(Value))).first;
        Ansi(Code, found->second);
    }
    void Integer(int16_t Code, int32_t Value)
    {
        if (!GroupCode(Code))
            return;
        if (FBinary) {
            // Binary integers go out as their low 16 bits, low byte first.
            const auto low = static_cast<uint16_t>(Value);
            FBuffer.push_back(char(low & 0xFF));
            FBuffer.push_back(char(low >> 8));
        } else {
            char digits[16];
            // ASCII integers are right-aligned in six places, e.g. 1 as five blanks and 1.
            const auto end = std::to_chars(digits, digits + sizeof digits, Value).ptr;
            PadLeft(6, size_t(end - digits));
            FBuffer.append(digits, end);
            FBuffer.append("\r\n");
        }
        FlushWhenFull();
    }
    void Real(int16_t Code, double Value)
    {
        // The finiteness test comes before GroupCode, so the checking pass throws on a NaN or
        // infinite value before the file is opened.
        if (!std::isfinite(Value))
            throw Exception(Format("Число группы %d чертежа DXF не конечно", {int(Code)}));
        if (!GroupCode(Code))
            return;
        if (FBinary) {
            char bytes[sizeof Value];
            std::memcpy(bytes, &Value, sizeof Value);
            FBuffer.append(bytes, sizeof bytes);
        } else {
            AppendReal(Value);
            FBuffer.append("\r\n");
        }
        FlushWhenFull();
    }
    // A point is three groups whose codes step by 10, e.g. 10, 20 and 30 for the code 10.
    void Point(int16_t Code, const TPoint3D& P)
    {
        Real(Code, P.X);
        Real(int16_t(Code + 10), P.Y);
        Real(int16_t(Code + 20), P.Z);
    }
    // The IfAny forms leave out the whole group, code included, on an empty string or a zero, so
    // an optional group is absent rather than blank.
    void TextIfAny(int16_t Code, const std::string& Value)
    {
        if (!Value.empty())
            Text(Code, Value);
    }
    void IntegerIfAny(int16_t Code, int32_t Value)
    {
        if (Value != 0)
            Integer(Code, Value);
    }
    void RealIfAny(int16_t Code, double Value)
    {
        if (Value != 0)
            Real(Code, Value);
    }
    // The count before this group as upper-case hexadecimal text.
    void Handle()
    {
        // FGroups + 1 is the number this group gets once Ansi counts it, so the handle is the
        // group's position in the file, e.g. the 300th group gives 12C; both passes count alike.
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, FGroups + 1, 16).ptr;
        for (char* c = digits; c != end; ++c)
            *c = char(std::toupper(static_cast<unsigned char>(*c)));
        Ansi(5, std::string_view(digits, size_t(end - digits)));
    }

    void Flush()
    {
        // Nothing is written while checking; the buffer is emptied either way.
        if (FStream != nullptr && !FBuffer.empty())
            FStream->WriteBuffer(FBuffer.data(), int32_t(FBuffer.size()));
        FBuffer.clear();
    }

private:
    // Printable ASCII, the same in windows-1251.
    static bool IsPlainAscii(std::string_view Text)
    {
        // char may be signed, so bytes of 0x80 and above compare below ' ' or above '~' and count
        // as not plain.
        for (const char c : Text)
            if (c < ' ' || c > '~')
                return false;
        return true;
    }
    // Counts the group and writes its code; False while only checking.
    bool GroupCode(int16_t Code)
    {
        // Counting comes before the null test, so the checking pass numbers the groups exactly as
        // the writing pass will.
        ++FGroups;
        if (FStream == nullptr)
            return false;
        if (FBinary) {
            const auto code = static_cast<uint16_t>(Code);
            // A code that fits one byte is one byte; any other, negative codes like -1 included,
            // goes out as 0xFF and then the code's two bytes, low first.
            if (code >> 8 == 0) {
                FBuffer.push_back(char(code));
            } else {
                FBuffer.push_back('\xff');
                FBuffer.push_back(char(code & 0xFF));
                FBuffer.push_back(char(code >> 8));
            }
        } else {
            char digits[8];
            const auto end = std::to_chars(digits, digits + sizeof digits, int(Code)).ptr;
            // ASCII group codes are right-aligned in three places, e.g. 8 as two blanks and 8.
            PadLeft(3, size_t(end - digits));
            FBuffer.append(digits, end);
            FBuffer.append("\r\n");
        }
        return true;
    }
    void PadLeft(size_t Width, size_t Length)
    {
        if (Length < Width)
            FBuffer.append(Width - Length, ' ');
    }
    // Exactly zero (either sign) as "0.0"; otherwise fixed-point with the
    // drawing's decimals, trailing zeros cut down to one decimal.
    void AppendReal(double Value)
    {
        // Both +0 and -0 compare equal to 0 here, so neither prints a sign.
        if (Value == 0) {
            FBuffer.append("0.0");
            return;
        }
        // Fixed notation of the largest double has 309 digits before the point, plus sign, point
        // and decimals, so 320 + Precision always fits.
        FDigits.resize(320 + size_t(FPrecision));
        const auto end = std::to_chars(FDigits.data(), FDigits.data() + FDigits.size(), Value,
                                       std::chars_format::fixed, FPrecision).ptr;
        std::string_view text(FDigits.data(), size_t(end - FDigits.data()));
        if (const size_t point = text.find('.'); point != std::string_view::npos) {
            size_t length = text.size();
            // Zeros go while at least one decimal remains: with 6 decimals 2.5 prints 2.500000 and
            // becomes 2.5, 3 becomes 3.0; with 0 decimals there is no point and nothing is cut.
            while (length > point + 2 && text[length - 1] == '0')
                --length;
            text = text.substr(0, length);
        }
        FBuffer.append(text);
    }
    void FlushWhenFull()
    {
        if (FBuffer.size() >= FlushSize)
            Flush();
    }

    TStream* FStream;
    bool FBinary;
    int FPrecision;
    int FGroups = 0;
    std::string FBuffer;
    std::string FDigits;
    // Program name to DXF name, filled only during the writing pass.
    std::unordered_map<std::string, std::string> FDxfNames;
};

// Entity and CustomLine, and any value the switch does not name, get an empty type string; the
// emitter still writes the common groups after it.
const char* TypeName(TEntityKind Kind)
{
    switch (Kind) {
    case TEntityKind::Entity:
    case TEntityKind::CustomLine: return "";
    case TEntityKind::Line: return "LINE";
    case TEntityKind::Ray: return "RAY";
    case TEntityKind::Solid: return "SOLID";
    case TEntityKind::Trace: return "TRACE";
    case TEntityKind::Face3D: return "3DFACE";
    case TEntityKind::Text: return "TEXT";
    case TEntityKind::Point: return "POINT";
    case TEntityKind::Circle: return "CIRCLE";
    case TEntityKind::Arc: return "ARC";
    case TEntityKind::Ellipse: return "ELLIPSE";
    case TEntityKind::PolyLine: return "POLYLINE";
    case TEntityKind::LWPolyLine: return "LWPOLYLINE";
    case TEntityKind::Vertex: return "VERTEX";
    case TEntityKind::Insert: return "INSERT";
    case TEntityKind::Spline: return "SPLINE";
    case TEntityKind::Dimension: return "DIMENSION";
    case TEntityKind::Leader: return "LEADER";
    }
    return "";
}

template <class T>
const T& Filled(const std::unique_ptr<T>& Slot)
{
    // A null slot in any list makes both passes throw; in the checking pass that happens before
    // the file is touched.
    if (!Slot)
        throw Exception("В чертеже DXF есть пустой элемент списка");
    return *Slot;
}

// The centre, width (40) and width-to-height ratio (41) of the viewport.
// An empty or unbounded rectangle gives the unit square; a flat one its
// larger side (1 when it is a point) and the ratio 1, so that every finite
// rectangle gives finite values.
struct TViewGeometry {
    double CenterX = 0.5;
    double CenterY = 0.5;
    double Width = 1.0;
    double Ratio = 1.0;
};

TViewGeometry ViewGeometry(const TModelRect& R)
{
    const double width = std::fabs(R.Right - R.Left);
    const double height = std::fabs(R.Top - R.Bottom);
    const double centerX = (R.Left + R.Right) / 2;
    const double centerY = (R.Top + R.Bottom) / 2;
    // A rectangle from (0,0) to (10,5) gives centre (5,2.5), width 10 and ratio 2.
    if (IsEmptyModelRect(R) || !std::isfinite(width) || !std::isfinite(height) || !std::isfinite(centerX) ||
        !std::isfinite(centerY))
        return {};
    // A side that is zero, or so small beside the other that the ratio
    // overflows or vanishes, makes the rectangle flat.
    const double ratio = width / height;
    // Width 0 and height 4 give ratio 0 and side 4; height 0 and width 5 give an infinite ratio
    // and side 5; a point gives 0/0, a NaN, which also fails the test and gets width 1.
    if (!(ratio > 0) || !std::isfinite(ratio)) {
        const double side = std::max(width, height);
        return {centerX, centerY, side > 0 ? side : 1.0, 1.0};
    }
    return {centerX, centerY, width, ratio};
}

class TDxfEmitter {
public:
    TDxfEmitter(const TAutoCadDrawing& Drawing, TDxfOut& Out) : D(Drawing), W(Out) {}

    // The code page comes first in the header so that it precedes every variable; OBJECTS is
    // written empty before EOF.
    void Drawing()
    {
        Section("HEADER");
        // The strings below are windows-1251; readers learn it from here.
        W.Ansi(9, "$DWGCODEPAGE");
        W.Ansi(3, "ANSI_1251");
        for (const auto& variable : D.Variables)
            Variable(Filled(variable));
        W.Ansi(0, "ENDSEC");

        Section("TABLES");
        Table("LAYER", D.Layers, [this](const TAutoCADDrawingLayer& L) {
            W.TextIfAny(-1, L.EntityName);
            W.TextIfAny(6, L.LineType);
            W.Integer(62, L.Color);
            W.Integer(61, 0);
            W.Integer(70, L.Flags);
        });
        Table("LTYPE", D.LTypes, [this](const TAutoCADDrawingLType& L) {
            W.IntegerIfAny(70, L.Flags);
            W.TextIfAny(3, L.Description);
            W.Integer(72, 65);
        });
        Table("STYLE", D.Styles, [this](const TAutoCADDrawingStyle& S) {
            W.IntegerIfAny(70, S.Flags);
            W.RealIfAny(40, S.FixedHeight);
            W.RealIfAny(41, S.WidthFactor);
            W.RealIfAny(50, S.ObliqueAngle);
            W.IntegerIfAny(71, S.GenerationFlags);
            W.RealIfAny(42, S.LastHeight);
            W.TextIfAny(3, S.FontFile);
            W.TextIfAny(4, S.BigFontFile);
        });
        ViewPort();
        W.Ansi(0, "ENDSEC");

        // Progress counts blocks first, then entities from where the blocks stopped, so positions
        // run up to one below the total that SaveToFile gives its progress level.
        const int blocks = int(D.Blocks.size());
        Section("BLOCKS");
        for (int i = 0; i < blocks; ++i) {
            Block(Filled(D.Blocks[size_t(i)]));
            Progress(i);
        }
        W.Ansi(0, "ENDSEC");

        Section("ENTITIES");
        for (size_t i = 0; i < D.Entities.size(); ++i) {
            Entity(Filled(D.Entities[i]));
            Progress(blocks + int(i));
        }
        W.Ansi(0, "ENDSEC");

        Section("OBJECTS");
        W.Ansi(0, "ENDSEC");
        W.Ansi(0, "EOF");
    }

private:
    void Section(const char* Name)
    {
        W.Ansi(0, "SECTION");
        W.Ansi(2, Name);
    }
    void Progress(int Position)
    {
        // The checking pass reports no progress, as no level is open for it.
        if (W.Writing())
            SetProgress(Position);
    }

    void Variable(const TAutoCADDrawingVariable& V)
    {
        W.Text(9, V.Name);
        // The kinds are tried in turn and a variable of none of them writes only its name group;
        // Float3 is tested inside the Float2 branch, so it gets its third value only as a kind of
        // Float2 variable.
        if (const auto* s = dynamic_cast<const TAutoCADStringVariable*>(&V))
            W.Text(V.Code, s->Value);
        else if (const auto* i = dynamic_cast<const TAutoCADIntegerVariable*>(&V))
            W.Integer(V.Code, i->Value);
        else if (const auto* f = dynamic_cast<const TAutoCADFloatVariable*>(&V))
            W.Real(V.Code, f->X);
        else if (const auto* f2 = dynamic_cast<const TAutoCADFloat2Variable*>(&V)) {
            W.Real(V.Code, f2->X);
            W.Real(f2->Code2, f2->Y);
            if (const auto* f3 = dynamic_cast<const TAutoCADFloat3Variable*>(&V))
                W.Real(f3->Code3, f3->Z);
        }
    }

    template <class TEntry, class TWriteEntry>
    void Table(const char* Type, const TAutoCADDrawingTableList<TEntry>& T, TWriteEntry WriteEntry)
    {
        // A table with no entries is left out whole, its header included.
        if (T.Entries.empty())
            return;
        W.Ansi(0, "TABLE");
        W.Ansi(2, Type);
        W.TextIfAny(-1, T.EntityName);
        W.TextIfAny(2, T.Name);
        W.TextIfAny(5, T.Handle);
        W.TextIfAny(100, T.SubClassMarker);
        // Each entry opens with its type as a 0 group and its name, then the groups of its table
        // from WriteEntry.
        for (const auto& slot : T.Entries) {
            const TEntry& entry = Filled(slot);
            W.Ansi(0, Type);
            W.Text(2, entry.Name);
            W.TextIfAny(5, entry.Handle);
            W.TextIfAny(100, entry.SubClassMarker);
            WriteEntry(entry);
        }
        W.Ansi(0, "ENDTAB");
    }

    void ViewPort()
    {
        // The viewport table is written for every drawing as one *ACTIVE entry, with fixed values
        // where no viewport field is used; centre, width and ratio come from ViewGeometry so that
        // an empty or degenerate view rectangle still gives finite values and passes the check.
        const TAutoCADDrawingViewPort& V = D.ViewPort;
        const TViewGeometry view = ViewGeometry(V.ViewRect);
        W.Ansi(0, "TABLE");
        W.Ansi(2, "VPORT");
        W.Integer(70, 1);
        W.Ansi(0, "VPORT");
        W.Ansi(2, "*ACTIVE");
        W.Integer(70, 0);
        W.Real(10, 0.0);
        W.Real(20, 0.0);
        W.Real(11, 1.0);
        W.Real(21, 1.0);
        W.Real(12, view.CenterX);
        W.Real(22, view.CenterY);
        W.Real(13, V.SnapBase.X);
        W.Real(23, V.SnapBase.Y);
        W.Real(14, V.SnapSpacing.X);
        W.Real(24, V.SnapSpacing.Y);
        W.Real(15, V.GridSpacing.X);
        W.Real(25, V.GridSpacing.Y);
        W.Point(16, V.ViewDirection);
        W.Point(17, V.ViewTarget);
        W.Real(40, view.Width);
        W.Real(41, view.Ratio);
        W.Real(42, V.LensLength);
        W.Real(43, 0.0);
        W.Real(44, 0.0);
        W.Real(50, V.SnapRotation);
        W.Real(51, V.ViewTwist);
        W.Integer(71, V.ViewMode);
        W.Integer(72, 1000);
        W.Integer(73, 1);
        W.Integer(74, 3);
        for (int16_t code = 75; code <= 78; ++code)
            W.Integer(code, 0);
        W.Ansi(0, "ENDTAB");
    }

    void Block(const TAutoCADDrawingBlock& B)
    {
        W.Ansi(0, "BLOCK");
        // The block name goes out twice, as group 2 and as group 3, both by the name rule, and an
        // empty group 1 follows.
        W.Name(8, B.Layer);
        W.Name(2, B.Name);
        W.Integer(70, B.Flags);
        W.Point(10, B.BasePoint);
        W.Name(3, B.Name);
        W.Ansi(1, "");
        for (const auto& entity : B.Entities)
            Entity(Filled(entity));
        W.Ansi(0, "ENDBLK");
    }

    void Entity(const TEntity& E)
    {
        // Every entity starts with the same groups: type, layer by the name rule, optional
        // subclass marker, colour, optional line type and elevation; the kind then picks its own
        // groups.
        W.Ansi(0, TypeName(E.Kind()));
        W.Name(8, E.Layer);
        W.TextIfAny(100, E.SubClassMarker);
        W.Integer(62, E.Color);
        W.TextIfAny(6, E.LineType);
        W.Real(38, E.Elevation);
        switch (E.Kind()) {
        case TEntityKind::Line:
        // Line and Ray share one layout, as do Arc and Circle and the three four-cornered kinds;
        // each static_cast relies on Kind() matching the entity's class.
        case TEntityKind::Ray: {
            const auto& line = static_cast<const TLineEntity&>(E);
            W.Real(39, line.Thickness);
            W.Point(10, line.StartPoint);
            W.Point(11, line.EndPoint);
            break;
        }
        case TEntityKind::Arc:
        case TEntityKind::Circle: {
            const auto& circle = static_cast<const TCircleEntity&>(E);
            W.Real(39, circle.Thickness);
            W.Point(10, circle.Center);
            W.Real(40, circle.Radius);
            if (E.Kind() == TEntityKind::Arc) {
                W.Real(50, static_cast<const TArcEntity&>(E).StartAngle);
                W.Real(51, static_cast<const TArcEntity&>(E).EndAngle);
            }
            break;
        }
        case TEntityKind::Ellipse: {
            const auto& ellipse = static_cast<const TEllipseEntity&>(E);
            W.Ansi(100, "AcDbEntity");
            W.Ansi(100, "AcDbEllipse");
            // Ellipse and spline carry a handle, numbered from the group count at this point of
            // the walk.
            W.Handle();
            W.Real(39, ellipse.Thickness);
            W.Point(10, ellipse.Center);
            W.Point(11, ellipse.MajorAxis);
            W.Real(40, ellipse.AxisRatio);
            W.Real(41, ellipse.StartParameter);
            W.Real(42, ellipse.EndParameter);
            break;
        }
        case TEntityKind::Point: {
            const auto& point = static_cast<const TPointEntity&>(E);
            W.Real(39, point.Thickness);
            W.Point(10, point.Position);
            W.Real(50, point.XAxisAngle);
            break;
        }
        case TEntityKind::Solid:
        case TEntityKind::Trace:
        case TEntityKind::Face3D: {
            const auto& solid = static_cast<const TSolidEntity&>(E);
            W.Real(39, solid.Thickness);
            W.Point(10, solid.StartPoint);
            W.Point(11, solid.EndPoint);
            W.Point(12, solid.ThirdPoint);
            W.Point(13, solid.FourthPoint);
            break;
        }
        case TEntityKind::Text: {
            const auto& text = static_cast<const TTextEntity&>(E);
            W.Real(39, text.Thickness);
            W.Point(10, text.StartPoint);
            W.Point(11, text.EndPoint);
            W.Real(40, text.Height);
            W.Text(1, text.Text);
            W.Real(50, text.Rotation);
            W.Real(41, text.WidthFactor);
            W.Real(51, text.ObliqueAngle);
            W.Text(7, text.Style);
            W.Integer(71, text.GenerationFlags);
            W.Integer(72, text.HorzAlign);
            W.Integer(73, text.VertAlign);
            break;
        }
        case TEntityKind::PolyLine: {
            const auto& polyline = static_cast<const TPolyLineEntity&>(E);
            W.Real(39, polyline.Thickness);
            // 66 = 1 announces vertices; each vertex is written as an entity of its own and SEQEND
            // closes the run.
            W.Integer(66, 1);
            W.Real(10, 0.0);
            W.Real(20, 0.0);
            W.Real(30, polyline.Elevation);
            W.Integer(70, polyline.Flags);
            W.Real(40, polyline.StartWidth);
            W.Real(41, polyline.EndWidth);
            W.Integer(71, polyline.MeshMCount);
            W.Integer(72, polyline.MeshNCount);
            W.Integer(73, polyline.SmoothMDensity);
            W.Integer(74, polyline.SmoothNDensity);
            W.Integer(75, polyline.SurfaceType);
            for (const auto& vertex : polyline.Vertices)
                Entity(Filled(vertex));
            W.Ansi(0, "SEQEND");
            break;
        }
        case TEntityKind::Vertex: {
            const auto& vertex = static_cast<const TVertexEntity&>(E);
            W.Point(10, vertex.Position);
            W.Real(40, vertex.StartWidth);
            W.Real(41, vertex.EndWidth);
            W.Integer(70, vertex.Flags);
            break;
        }
        case TEntityKind::Insert: {
            const auto& insert = static_cast<const TInsertEntity&>(E);
            W.Name(2, insert.BlockName);
            W.Point(10, insert.InsertionPoint);
            W.Real(41, insert.ScaleX);
            W.Real(42, insert.ScaleY);
            W.Real(43, insert.ScaleZ);
            W.Real(50, insert.Rotation);
            W.Integer(70, insert.ColumnCount);
            W.Integer(71, insert.RowCount);
            W.Real(44, insert.ColumnSpacing);
            W.Real(45, insert.RowSpacing);
            break;
        }
        case TEntityKind::Spline: {
            const auto& spline = static_cast<const TSplineEntity&>(E);
            W.Ansi(100, "AcDbEntity");
            W.Ansi(100, "AcDbSpline");
            W.Handle();
            W.Integer(70, spline.Flags);
            W.Integer(71, spline.Degree);
            W.Integer(72, spline.KnotCount);
            W.Integer(73, spline.ControlPointCount);
            W.Integer(74, spline.FitPointCount);
            W.Real(42, spline.KnotTolerance);
            W.Real(43, spline.ControlPointTolerance);
            W.Real(44, spline.FitTolerance);
            for (const double knot : spline.Knots)
                W.Real(40, knot);
            // The weight group is written only when it differs from 1.
            if (spline.Weight != 1.0)
                W.Real(41, spline.Weight);
            for (const TPoint3D& point : spline.ControlPoints)
                W.Point(10, point);
            for (const TPoint3D& point : spline.FitPoints)
                W.Point(11, point);
            break;
        }
        case TEntityKind::Dimension: {
            const auto& dimension = static_cast<const TDimensionEntity&>(E);
            W.Name(2, dimension.BlockName);
            W.Point(10, dimension.DefinitionPoint);
            W.Point(11, dimension.TextMidPoint);
            W.Integer(70, dimension.DimensionType);
            W.Text(1, dimension.Text);
            W.TextIfAny(3, dimension.DimStyle);
            W.Point(13, dimension.DefinitionPoint2);
            W.Point(14, dimension.DefinitionPoint3);
            W.Real(50, dimension.Rotation);
            break;
        }
        case TEntityKind::Leader: {
            const auto& leader = static_cast<const TLeaderEntity&>(E);
            W.Text(3, leader.DimStyle);
            W.Integer(71, leader.ArrowHeadFlag);
            W.Integer(72, leader.PathType);
            W.Integer(73, leader.CreationFlag);
            W.Integer(74, leader.HooklineDirection);
            W.Integer(75, leader.HooklineFlag);
            W.Real(40, leader.TextHeight);
            W.RealIfAny(41, leader.TextWidth);
            W.Integer(76, leader.VertexCount);
            for (const TPoint3D& vertex : leader.Vertices)
                W.Point(10, vertex);
            W.Integer(77, leader.LeaderColor);
            W.Text(340, leader.AnnotationHandle);
            break;
        }
        // These kinds write only the common groups.
        case TEntityKind::Entity:
        case TEntityKind::CustomLine:
        case TEntityKind::LWPolyLine:
            break;
        }
    }

    const TAutoCadDrawing& D;
    TDxfOut& W;
};

// Closes the progress level it opened, also after a failure.
struct TProgressLevel {
    TProgressLevel(int32_t Max, const std::string& Caption) { BeginProgress(Max, Caption, 150); }
    ~TProgressLevel() { EndProgress(); }
    TProgressLevel(const TProgressLevel&) = delete;
    TProgressLevel& operator=(const TProgressLevel&) = delete;
};

} // namespace

void TAutoCadDrawing::SaveToFile(const std::string& FileName, bool Binary) const
{
    // The checking pass walks the whole drawing first; a null slot or a non-finite real throws
    // here, before WriteExportFile is called, so the file keeps its content.
    TDxfOut check(nullptr, Binary, Precision);
    TDxfEmitter(*this, check).Drawing();
    WriteExportFile(FileName, [&](TStream& Stream) {
        // The progress level spans only the writing pass, with one step per block and per entity.
        const TProgressLevel progress(int32_t(Entities.size() + Blocks.size()),
                                      Format("Сохранение \"%s\"...", {ExtractFileName(FileName)}));
        TDxfOut out(&Stream, Binary, Precision);
        TDxfEmitter(*this, out).Drawing();
        // FlushWhenFull sends only full 64 KiB runs, so the tail of the buffer needs this last
        // Flush before the stream is closed.
        out.Flush();
    });
}
