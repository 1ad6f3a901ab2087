#pragma once
// Shape files: a figure base holding one editable set of shape figures of
// one shape type and their attribute table, written as an ESRI shapefile
// (the .shp main file, the .shx index, a dBASE III .dbf table and the .cpg
// that names the table's code page).
//
// The table lives as the complete image of its .dbf file in a temporary
// stream: the header, one descriptor per field, and one row per figure
// ever added. A new figure gets a blank row and becomes the current row;
// cells of the current row are edited with undo. Rows of deleted figures
// stay in the image and are left out when saving. Once figures are moved,
// exchanged or deleted from the middle, a row map says which row is whose.
//
//   TShapeFile file;
//   file.New("points.shp", stPointZ);
//   TShapeField& height = file.AddField("Height", sftNumeric, 8, 3);
//   file.GetSet().NewFigure();               // the current row from now on
//   height.SetAsFloat(123.4567);             // " 123.457"
//   file.Save();
//
// Texts are UTF-8 here and windows-1251 in the table.

#include <memory>
#include <string>
#include <vector>

#include "foundation/geometry/geometry_records.h"
#include "foundation/streams/value_stream.h"
#include "graphics/figure_base.h"
#include "graphics/figure_list.h"
#include "graphics/shape_figure.h"

class TShapeFile;
class TShapeSet;

enum TShapeFieldType : uint8_t {
    sftNumeric = 0,    // "N"
    sftDate = 1,       // "D"
    sftCharacter = 2,  // "C"
    sftLogical = 3,    // "L"
};

// One column of the attribute table.
class TShapeField {
public:
    TShapeField(TShapeSet& Set, TShapeFieldType FieldType, std::string Name, int Offset, int Width, int Decimals);

    TShapeFieldType FieldType() const { return FFieldType; }
    // Upper case, at most 10 characters.
    const std::string& Name() const { return FName; }
    // The cell's place in a row; a row starts with its deletion flag, so
    // the first field's cell is at 1.
    int Offset() const { return FOffset; }
    // The cell's length in bytes.
    int Width() const { return FWidth; }
    int Decimals() const { return FDecimals; }

    // --- Cells of the current row; nothing without a current row --------

    // Text (cut to Width bytes once in windows-1251) left-aligned in the
    // cell and padded with spaces, as one undoable change named
    // "Изменение атрибута \"<name>\"". A protected figure refuses.
    void SetCellText(const std::string& Text);
    // Value in fixed-point notation with Decimals decimals and ".",
    // right-aligned. A text too long for the cell loses decimals, rounded
    // anew, until it fits; when even the integer part does not fit the cell
    // is filled with "*". NaN and infinities leave the cell blank.
    void SetAsFloat(double Value);
    // Text as it stands for fields that are not numeric. For numeric fields
    // the first "," counts as "." and the trimmed text is read as a number,
    // written as SetAsFloat writes it; a text that is no number blanks the
    // cell.
    void SetAsString(const std::string& Text);

private:
    // The field's place in its file's list.
    int FieldIndex() const;

    TShapeSet& FSet;
    TShapeFieldType FFieldType;
    std::string FName;
    int FOffset;
    int FWidth;
    int FDecimals;
};

// The figures of a shape file, with the table image and the rows.
class TShapeSet : public TFigureList {
public:
    explicit TShapeSet(TShapeFile& File);

    // "Шейп-фигуры".
    std::string GetCaption() const override;
    // Drops the row map first.
    void Clear() override;
    // With an undo manager the figure's row is recorded too, so that a
    // rollback gives the figure made again its attribute values back.
    void Delete(TFigure* Figure) override;

    // Rows follow the figures.
    void FiguresAdded(TFigure* Figure, uint8_t Phase) override;
    void FiguresMoved(int FromIndex, int ToIndex, uint8_t Phase) override;
    void FiguresExchanged(int Index1, int Index2, uint8_t Phase) override;
    void FiguresDeleted(TFigure* Figure, uint8_t Phase) override;

    // --- The table ----------------------------------------------------------

    // The image; null while the file is closed.
    TValueStream* Image() const { return FImage.get(); }
    int HeaderLength() const { return FHeaderLength; }
    int RowLength() const { return int(FRowBuffer.size()); }
    // How many rows the image holds, rows of deleted figures included.
    int ImageRowCount() const;
    // The row of figure Index.
    int RowOf(int Index) const;
    // The row map; empty until a figure left the order of the rows.
    const std::vector<int>& RowMap() const { return FRowMap; }
    bool HasRowMap() const { return FHasRowMap; }
    TShapeFile& File() const { return FFile; }

private:
    friend class TShapeFile;
    friend class TShapeField;

    void DropRowMap();
    // Makes the row map the identity over the figures when there is none.
    void EnsureRowMap();
    // Row Row of the image into the row buffer, and back.
    void ReadRow(int Row);
    void WriteRow(int Row);

    TShapeFile& FFile;
    std::unique_ptr<TValueStream> FImage;
    int FHeaderLength = 0;
    TCharDynArray FRowBuffer;
    std::vector<int> FRowMap;
    bool FHasRowMap = false;
};

class TShapeFile : public TFigureBase {
public:
    TShapeFile();
    ~TShapeFile() override;

    // A file started at once: New(FileName, ShapeType).
    static std::unique_ptr<TShapeFile> CreateNew(const std::string& FileName, TShapeType ShapeType);

    // One set, the shape set.
    int GetSetCount() const override;
    TFigureSet* GetSet(int Index) const override;
    TShapeSet& GetSet() const { return *FSet; }
    // The display name of FileName.
    std::string GetCaption() const override;

    // Closes the file and starts an empty table with the field "ID" (N 8)
    // under FileName, for figures of ShapeType. An empty name raises "Имя
    // шейп-файла не задано"; on any failure the file is left closed.
    void New(const std::string& FileName, TShapeType ShapeType);
    // Drops the row map, the figures, the fields and the table image and
    // forgets the name.
    void Close();
    bool IsOpen() const { return FSet->Image() != nullptr; }

    TShapeType ShapeType() const { return FShapeType; }
    // A code outside the twelve raises "Неподдерживаемый тип шейп-файла". A
    // new type closes the file first, except while the set is not in its
    // normal state; the set then makes figures of the type's class.
    void SetShapeType(TShapeType ShapeType);
    const std::string& FileName() const { return FFileName; }

    // --- Fields ----------------------------------------------------------------

    int GetFieldCount() const { return int(FFields.size()); }
    TShapeField& GetField(int Index) const;
    // The field of that name, compared without regard to case; null when
    // there is none.
    TShapeField* FindField(const std::string& Name) const;
    // InsertField with the rows filled.
    TShapeField& AddField(const std::string& Name, TShapeFieldType FieldType, int Width, int Decimals);
    // A new last column. Refuses without a table ("Шейп-файл не открыт"),
    // a name whose stored form (upper case, 10 characters) is taken ("Атрибут
    // \"%s\" уже существует") and a name that is no ASCII identifier
    // ("Название атрибута \"%s\" не допустимо"). Widths are clamped by
    // type: numeric 1..20, date 8, character 1..254, logical 1; decimals
    // only for numbers and at most the width. The image is rebuilt with the
    // new descriptor and, with FillRows, every row widened by blanks; a
    // failure leaves the old image.
    TShapeField& InsertField(const std::string& Name, TShapeFieldType FieldType, int Width, int Decimals,
                             bool FillRows);

    // --- The current row ---------------------------------------------------------

    // The figure index whose row cell edits address; -1 without figures.
    int CurrentRow() const { return FCurrentRow; }
    // Clamped into the figures: below 0 gives 0, beyond them the last.
    void SetCurrentRow(int Index);
    // The figure of the current row; null when there is none.
    TShapeFigure* GetCurrentFigure() const;

    // --- Writing (shape_file_writer.cpp) --------------------------------------------

    // SaveAs under the file's own name.
    virtual void Save();
    // WriteFiles with the file's own type.
    void SaveAs(const std::string& FileName);
    // Writes the .shp, .shx, .dbf and .cpg of FileName (its extension replaced,
    // its case followed) with the figures converted to ShapeType; the file
    // keeps its name, type, figures and table.
    void WriteFiles(const std::string& FileName, TShapeType ShapeType);

private:
    friend class TShapeSet;

    std::unique_ptr<TShapeSet> FSet;
    TShapeType FShapeType = stPoint;
    std::vector<std::unique_ptr<TShapeField>> FFields;
    std::string FFileName;
    int FCurrentRow = -1;
};

// Refusal texts of shape files.
inline constexpr const char* ShapeFileNotOpenText = "Шейп-файл не открыт";
inline constexpr const char* ShapeFileTypeText = "Неподдерживаемый тип шейп-файла";
