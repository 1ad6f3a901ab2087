#pragma once
// Database fields, as far as the program describes data in them: the data
// types of field values and the definition of a field that a dataset would
// create. There is no dataset here; code that offers its data as fields
// fills a list of these definitions and moves values through plain buffers.

#include <cstdint>
#include <string>
#include <vector>

// The data type of a field. The numbers are those stored in files that keep
// a field's type.
enum TFieldType : uint8_t {
    ftUnknown = 0,
    ftString = 1,
    ftSmallint = 2,
    ftInteger = 3,
    ftWord = 4,
    ftBoolean = 5,
    ftFloat = 6,
    ftCurrency = 7,
    ftDate = 9,
    ftTime = 10,
    ftDateTime = 11,
    ftAutoInc = 14,
    ftCursor = 22,
    ftLargeint = 25,
    ftReference = 28,
    ftDataSet = 29,
};

// The class of field that holds values of a data type. A floating-point
// field takes a size argument as its precision, any other field as its size.
struct TFieldClass {
    const char* Name;
    bool FloatingPoint;
};

// The field class of a data type; null for a type without one.
const TFieldClass* DefaultFieldClass(TFieldType DataType);

// One field of a dataset.
struct TField {
    const TFieldClass* FieldClass = nullptr;
    std::string FieldName;
    std::string DisplayLabel;
    TFieldType DataType = ftUnknown;
    int32_t Size = 0;
    int32_t Precision = 0;
    bool ReadOnly = false;
    bool Visible = true;
    // A number the field's creator keeps with it.
    int32_t Tag = 0;
};

using TFieldList = std::vector<TField>;
