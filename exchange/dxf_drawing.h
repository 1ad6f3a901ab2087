#pragma once
// TAutoCadDrawing: a drawing in the terms of the AutoCAD drawing
// interchange format (DXF): header variables, the LAYER, LTYPE, STYLE and
// VPORT tables, blocks and entities. A caller fills it and saves it once,
// as ASCII or binary DXF (dxf_writer.cpp); it never reads DXF.
//
// Every object a drawing holds is owned by it. Texts are UTF-8 here and
// leave as windows-1251; angles are in degrees, as DXF has them.

#include "foundation/geometry/geometry_records.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// ------------------------------------------------------- header variables

// A variable written as its (9, Name) group alone; the descendants add
// their value groups.
class TAutoCADDrawingVariable {
public:
    TAutoCADDrawingVariable(std::string Name, int16_t Code) : Name(std::move(Name)), Code(Code) {}
    virtual ~TAutoCADDrawingVariable() = default;

    std::string Name;  // "$UCSBASE"
    int16_t Code;      // the group code of the value
};

class TAutoCADStringVariable : public TAutoCADDrawingVariable {
public:
    using TAutoCADDrawingVariable::TAutoCADDrawingVariable;
    std::string Value;
};

class TAutoCADIntegerVariable : public TAutoCADDrawingVariable {
public:
    using TAutoCADDrawingVariable::TAutoCADDrawingVariable;
    int32_t Value = 0;
};

class TAutoCADFloatVariable : public TAutoCADDrawingVariable {
public:
    using TAutoCADDrawingVariable::TAutoCADDrawingVariable;
    double X = 0;
};

// X under Code, Y under Code2.
class TAutoCADFloat2Variable : public TAutoCADDrawingVariable {
public:
    TAutoCADFloat2Variable(std::string Name, int16_t Code, int16_t Code2)
        : TAutoCADDrawingVariable(std::move(Name), Code), Code2(Code2)
    {
    }
    double X = 0;
    double Y = 0;
    int16_t Code2;
};

// And Z under Code3.
class TAutoCADFloat3Variable : public TAutoCADFloat2Variable {
public:
    TAutoCADFloat3Variable(std::string Name, int16_t Code, int16_t Code2, int16_t Code3)
        : TAutoCADFloat2Variable(std::move(Name), Code, Code2), Code3(Code3)
    {
    }
    double Z = 0;
    int16_t Code3;
};

// ------------------------------------------------------------------ tables

// A table entry: Name (2), Handle (5), SubClassMarker (100).
class TAutoCADDrawingTable {
public:
    virtual ~TAutoCADDrawingTable() = default;
    std::string Name;
    std::string Handle;
    std::string SubClassMarker;
};

class TAutoCADDrawingLayer : public TAutoCADDrawingTable {
public:
    int32_t Flags = 0;       // 70
    std::string EntityName;  // -1
    std::string LineType;    // 6
    int32_t Color = 0;       // 62
};

class TAutoCADDrawingLType : public TAutoCADDrawingTable {
public:
    int32_t Flags = 0;        // 70
    std::string Description;  // 3
};

class TAutoCADDrawingStyle : public TAutoCADDrawingTable {
public:
    int32_t Flags = 0;            // 70
    double FixedHeight = 0;       // 40
    double WidthFactor = 0;       // 41
    double ObliqueAngle = 0;      // 50
    int32_t GenerationFlags = 0;  // 71
    double LastHeight = 0;        // 42
    std::string FontFile;         // 3
    std::string BigFontFile;      // 4
};

// The table object: its own groups and its entries.
class TAutoCADDrawingTables {
public:
    virtual ~TAutoCADDrawingTables() = default;
    std::string Name;            // 2
    std::string Handle;          // 5
    std::string SubClassMarker;  // 100
    std::string EntityName;      // -1
};

template <class TEntry>
class TAutoCADDrawingTableList : public TAutoCADDrawingTables {
public:
    std::vector<std::unique_ptr<TEntry>> Entries;
};

class TAutoCADDrawingLayers : public TAutoCADDrawingTableList<TAutoCADDrawingLayer> {};
class TAutoCADDrawingLTypes : public TAutoCADDrawingTableList<TAutoCADDrawingLType> {};
class TAutoCADDrawingStyles : public TAutoCADDrawingTableList<TAutoCADDrawingStyle> {};

// The one viewport, "*ACTIVE".
class TAutoCADDrawingViewPort : public TAutoCADDrawingTable {
public:
    TModelRect ViewRect{0, 1, 1, 0};         // centre 12/22, width 40, width / height 41
    TPoint3D ViewDirection{0, 0, 1};         // 16/26/36
    TPoint3D ViewTarget{0, 0, 0};            // 17/27/37
    double ViewTwist = 0;                    // 51
    TDoublePoint SnapBase{0, 0};             // 13/23
    TDoublePoint SnapSpacing{10, 10};        // 14/24
    TDoublePoint GridSpacing{10, 10};        // 15/25
    double LensLength = 50;                  // 42
    double SnapRotation = 0;                 // 50
    uint8_t ViewMode = 0;                    // 71
};

// ---------------------------------------------------------------- entities

// The exact class of an entity, which says what it writes.
enum class TEntityKind : uint8_t {
    Entity, CustomLine, Line, Ray, Solid, Trace, Face3D, Text, Point, Circle, Arc, Ellipse,
    PolyLine, LWPolyLine, Vertex, Insert, Spline, Dimension, Leader,
};

class TEntity {
public:
    TEntity() : TEntity(TEntityKind::Entity) {}
    virtual ~TEntity() = default;
    TEntityKind Kind() const { return FKind; }

    std::string Layer;           // 8
    std::string SubClassMarker;  // 100
    int32_t Color = 0;           // 62
    std::string LineType;        // 6
    double Elevation = 0;        // 38

protected:
    explicit TEntity(TEntityKind Kind) : FKind(Kind) {}

private:
    TEntityKind FKind;
};

class TCustomLineEntity : public TEntity {
public:
    TCustomLineEntity() : TEntity(TEntityKind::CustomLine) {}
    double Thickness = 0;  // 39

protected:
    using TEntity::TEntity;
};

class TLineEntity : public TCustomLineEntity {
public:
    TLineEntity() : TCustomLineEntity(TEntityKind::Line) {}
    TPoint3D StartPoint;  // 10/20/30
    TPoint3D EndPoint;    // 11/21/31

protected:
    using TCustomLineEntity::TCustomLineEntity;
};

class TRayEntity : public TLineEntity {
public:
    TRayEntity() : TLineEntity(TEntityKind::Ray) {}
};

class TSolidEntity : public TLineEntity {
public:
    TSolidEntity() : TLineEntity(TEntityKind::Solid) {}
    TPoint3D ThirdPoint;   // 12/22/32
    TPoint3D FourthPoint;  // 13/23/33

protected:
    using TLineEntity::TLineEntity;
};

class TTraceEntity : public TSolidEntity {
public:
    TTraceEntity() : TSolidEntity(TEntityKind::Trace) {}
};

class T3DFACEEntity : public TSolidEntity {
public:
    T3DFACEEntity() : TSolidEntity(TEntityKind::Face3D) {}
};

// StartPoint is the insertion point, EndPoint the alignment point.
class TTextEntity : public TLineEntity {
public:
    TTextEntity() : TLineEntity(TEntityKind::Text) {}
    double Height = 10.0;         // 40
    std::string Text;             // 1
    double Rotation = 0;          // 50
    double WidthFactor = 1.0;     // 41
    double ObliqueAngle = 0;      // 51
    std::string Style;            // 7
    int32_t GenerationFlags = 0;  // 71
    int32_t HorzAlign = 0;        // 72
    int32_t VertAlign = 0;        // 73
};

class TPointEntity : public TCustomLineEntity {
public:
    TPointEntity() : TCustomLineEntity(TEntityKind::Point) {}
    TPoint3D Position;      // 10/20/30
    double XAxisAngle = 0;  // 50
};

class TCircleEntity : public TCustomLineEntity {
public:
    TCircleEntity() : TCustomLineEntity(TEntityKind::Circle) {}
    TPoint3D Center;  // 10/20/30
    double Radius = 0;  // 40

protected:
    using TCustomLineEntity::TCustomLineEntity;
};

class TArcEntity : public TCircleEntity {
public:
    TArcEntity() : TCircleEntity(TEntityKind::Arc) {}
    double StartAngle = 0;  // 50
    double EndAngle = 0;    // 51
};

class TEllipseEntity : public TCustomLineEntity {
public:
    TEllipseEntity() : TCustomLineEntity(TEntityKind::Ellipse) {}
    TPoint3D Center;             // 10/20/30
    TPoint3D MajorAxis;          // 11/21/31, the axis' end relative to the centre
    double AxisRatio = 0;        // 40
    double StartParameter = 0;   // 41
    double EndParameter = 0;     // 42
};

class TVertexEntity : public TEntity {
public:
    TVertexEntity() : TEntity(TEntityKind::Vertex) {}
    TPoint3D Position;      // 10/20/30
    double StartWidth = 0;  // 40
    double EndWidth = 0;    // 41
    int32_t Flags = 0;      // 70
};

class TPolyLineEntity : public TCustomLineEntity {
public:
    TPolyLineEntity() : TCustomLineEntity(TEntityKind::PolyLine) {}
    int32_t Flags = 0;           // 70
    double StartWidth = 0;       // 40
    double EndWidth = 0;         // 41
    int32_t MeshMCount = 0;      // 71
    int32_t MeshNCount = 0;      // 72
    int32_t SmoothMDensity = 0;  // 73
    int32_t SmoothNDensity = 0;  // 74
    int32_t SurfaceType = 0;     // 75
    std::vector<std::unique_ptr<TVertexEntity>> Vertices;

protected:
    using TCustomLineEntity::TCustomLineEntity;
};

// Writes its common part only.
class TLWPolyLineEntity : public TPolyLineEntity {
public:
    TLWPolyLineEntity() : TPolyLineEntity(TEntityKind::LWPolyLine) {}
};

class TInsertEntity : public TEntity {
public:
    TInsertEntity() : TEntity(TEntityKind::Insert) {}
    TPoint3D InsertionPoint;    // 10/20/30
    std::string BlockName;      // 2
    double ScaleX = 0;          // 41
    double ScaleY = 0;          // 42
    double ScaleZ = 0;          // 43
    double Rotation = 0;        // 50
    int32_t ColumnCount = 0;    // 70
    int32_t RowCount = 0;       // 71
    double ColumnSpacing = 0;   // 44
    double RowSpacing = 0;      // 45
};

class TSplineEntity : public TCustomLineEntity {
public:
    TSplineEntity() : TCustomLineEntity(TEntityKind::Spline) {}
    int32_t KnotCount = 0;               // 72
    int32_t ControlPointCount = 0;       // 73
    int32_t FitPointCount = 0;           // 74
    int32_t Flags = 0;                   // 70
    int32_t Degree = 0;                  // 71
    double KnotTolerance = 0;            // 42
    double ControlPointTolerance = 0;    // 43
    double FitTolerance = 0;             // 44
    std::vector<double> Knots;           // 40 each
    double Weight = 0;                   // 41, written when not 1.0
    std::vector<TPoint3D> ControlPoints; // 10/20/30 each
    std::vector<TPoint3D> FitPoints;     // 11/21/31 each

    // Store the count and make a new array of that many zero elements.
    void SetKnotCount(int32_t Count);
    void SetControlPointCount(int32_t Count);
    void SetFitPointCount(int32_t Count);
};

class TDimensionEntity : public TCustomLineEntity {
public:
    TDimensionEntity() : TCustomLineEntity(TEntityKind::Dimension) {}
    std::string BlockName;       // 2
    TPoint3D DefinitionPoint;    // 10/20/30
    TPoint3D TextMidPoint;       // 11/21/31
    int32_t DimensionType = 0;   // 70
    std::string Text;            // 1
    std::string DimStyle;        // 3
    TPoint3D DefinitionPoint2;   // 13/23/33
    TPoint3D DefinitionPoint3;   // 14/24/34
    double Rotation = 0;         // 50
};

class TLeaderEntity : public TCustomLineEntity {
public:
    TLeaderEntity() : TCustomLineEntity(TEntityKind::Leader) {}
    int32_t VertexCount = 0;        // 76
    std::string DimStyle;           // 3
    int32_t ArrowHeadFlag = 0;      // 71
    int32_t PathType = 0;           // 72
    int32_t CreationFlag = 0;       // 73
    int32_t HooklineDirection = 0;  // 74
    int32_t HooklineFlag = 0;       // 75
    double TextHeight = 0;          // 40
    double TextWidth = 0;           // 41, written when not 0
    std::vector<TPoint3D> Vertices; // 10/20/30 each
    int32_t LeaderColor = 0;        // 77
    std::string AnnotationHandle;   // 340

    // Stores the count and makes a new array of that many zero vertices.
    void SetVertexCount(int32_t Count);
};

// ------------------------------------------------------------------ blocks

class TAutoCADDrawingBlock {
public:
    std::string Name;
    std::string Layer;
    int32_t Flags = 0;   // 70
    TPoint3D BasePoint;  // 10/20/30
    std::vector<std::unique_ptr<TEntity>> Entities;
};

// ----------------------------------------------------------------- drawing

class TAutoCadDrawing {
public:
    int Precision = 6;  // decimals of reals in ASCII
    std::vector<std::unique_ptr<TAutoCADDrawingVariable>> Variables;
    TAutoCADDrawingLayers Layers;
    TAutoCADDrawingLTypes LTypes;
    TAutoCADDrawingStyles Styles;
    std::vector<std::unique_ptr<TEntity>> Entities;
    std::vector<std::unique_ptr<TAutoCADDrawingBlock>> Blocks;
    TAutoCADDrawingViewPort ViewPort;

    // The slots of the variables and the entities: a new count adds empty
    // slots or frees trailing ones; setting a slot hands back what was in
    // it. Every slot must hold an object when the drawing is saved.
    int GetVariableCount() const { return int(Variables.size()); }
    void SetVariableCount(int Count);
    TAutoCADDrawingVariable* GetVariable(int Index) const;
    std::unique_ptr<TAutoCADDrawingVariable> SetVariable(int Index, std::unique_ptr<TAutoCADDrawingVariable> Variable);
    int GetEntityCount() const { return int(Entities.size()); }
    void SetEntityCount(int Count);
    TEntity* GetEntity(int Index) const;
    std::unique_ptr<TEntity> SetEntity(int Index, std::unique_ptr<TEntity> Entity);

    // Writes the whole drawing to FileName, ASCII or binary, in place of
    // the file there; the drawing is not changed (dxf_writer.cpp). The
    // header starts with $DWGCODEPAGE "ANSI_1251", the code page of all
    // its strings, before the drawing's own variables.
    void SaveToFile(const std::string& FileName, bool Binary) const;
};

// A text whose insertion and alignment points are Point (Z 0).
std::unique_ptr<TTextEntity> NewTextEntity(const TModelPoint& Point, const std::string& Text, int32_t HorzAlign,
                                           double Height, double Rotation, int32_t VertAlign);

// The name as DXF takes it for layers and blocks: its first 30 characters,
// each outside '$', '-', digits, Latin letters, '_' and А to я made '_'.
std::string MakeDxfName(const std::string& Name);
