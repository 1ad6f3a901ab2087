#pragma once
// Figure attributes: typed user columns of the figures of an editable set,
// offered as database fields. TFigureAttr is one column (name, type,
// caption, default, field settings); TFigureAttrs is the list of them, which
// creates one field per attribute and moves values between a field buffer
// and a figure's record text (figure_attr_values.h). Changes of the list and
// of an attribute are recorded for undo when the list has an undo manager.
//
// Field buffers by type:
//   ftString                     a zero-terminated text of at most the
//                                field's Size bytes (Size + 1 with the 0)
//   ftInteger                    4 bytes
//   ftBoolean                    a 16-bit boolean, -1 true, 0 false
//   ftFloat, ftDate, ftTime,     8 bytes
//   ftDateTime, ftLargeint

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/database_fields.h"
#include "platform/files/stream.h"

class TFigure;
class TFigureAttrs;
class TUndoManager;

class TFigureAttr {
public:
    // A string attribute named "Attr", visible, of size 0.
    explicit TFigureAttr(TFigureAttrs* Owner);
    TFigureAttr(const TFigureAttr&) = delete;
    TFigureAttr& operator=(const TFigureAttr&) = delete;

    TFigureAttrs* Owner() const { return FOwner; }
    // The position in the owner's list; -1 without an owner.
    int Index() const;

    TFieldType DataType() const { return FDataType; }
    // A type outside the table above is ignored; a new one is set as one
    // change "Изменение типа данных в атрибуте".
    void SetDataType(TFieldType Value);
    // The field class of the data type.
    const TFieldClass* FieldClass() const;

    // The record: version 1, data type, name, display name, default,
    // read-only, visible, size, precision.
    void SaveToStream(TStream& Stream) const;
    // Reads the record as one change "Загрузка параметров атрибута"; a
    // newer version raises EVersionMismatch, and a short record changes
    // nothing.
    void LoadFromStream(TStream& Stream);

    // A change of the attribute; the outermost one records the attribute's
    // index and record so that an undo restores them.
    void BeginChange(const std::string& Caption);
    void EndChange();

    // Written directly, without a change.
    std::string Name = "Attr";
    std::string DisplayName;
    std::string DefaultValue;
    bool ReadOnly = false;
    bool Visible = true;
    int32_t Size = 0;
    int32_t Precision = 0;

private:
    TFigureAttrs* FOwner;
    TFieldType FDataType = ftString;
    int32_t FChangeCount = 0;
};

class TFigureAttrs {
public:
    TFigureAttrs();
    virtual ~TFigureAttrs();
    TFigureAttrs(const TFigureAttrs&) = delete;
    TFigureAttrs& operator=(const TFigureAttrs&) = delete;

    // None here.
    virtual TUndoManager* GetUndoManager() const;
    // The record text of Figure; empty and false here.
    virtual bool GetRecordText(const TFigure* Figure, std::string& Text) const;
    // Stores the record text of Figure; nothing here.
    virtual void SetRecordText(const TFigure* Figure, const std::string& Text);

    int Count() const { return int(FItems.size()); }
    TFigureAttr* Items(int Index) const;
    int IndexOf(const TFigureAttr* Attr) const;

    // Appends a new attribute ("Добавление атрибута").
    TFigureAttr* Add();
    // Removes and frees attribute Index ("Удаление атрибута").
    void Delete(int Index);
    // Removes every attribute, recording nothing for them.
    void Clear();

    // An undo level around several changes, when there is an undo manager.
    void BeginUpdate(const std::string& Caption);
    void EndUpdate();

    // Undo actions: read an index, then the record of the attribute there
    // (restored in place, or inserted anew).
    void RestoreAttr(TStream& Stream);
    void ReinsertAttr(TStream& Stream);

    // The list record: version 1, count, the attribute records.
    void SaveToStream(TStream& Stream) const;
    // Replaces the list by the one read ("Загрузка параметров атрибутов").
    void LoadFromStream(TStream& Stream);

    // Appends one field per attribute, in order; a field's Tag is its
    // attribute's index.
    void CreateFields(TFieldList& Fields) const;
    // Reads the value of Field's attribute for Figure into Buffer (the
    // attribute's default when the figure has none). False for a field of
    // no attribute, a figure without a record text, a type that differs
    // from the attribute's, or a value that does not decode. Without a
    // buffer only the field is checked.
    bool GetFieldData(const TField& Field, const TFigure* Figure, void* Buffer) const;
    // Stores the value in Buffer as Figure's value of Field's attribute;
    // false, storing nothing, under the same conditions or without a buffer.
    bool SetFieldData(const TField& Field, const TFigure* Figure, const void* Buffer);

private:
    template <class TBody>
    void InUpdate(const std::string& Caption, TBody&& Body);
    const TFigureAttr* FieldAttr(const TField& Field) const;

    std::vector<std::unique_ptr<TFigureAttr>> FItems;
};
