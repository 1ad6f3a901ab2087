/*
 * Maps a field's data type to the field class that describes it. Each class is a function-local
 * static made once, so every call returns the same pointer for a type, and that pointer stays
 * valid for the life of the program.
 */
#include "platform/files/database_fields.h"

const TFieldClass* DefaultFieldClass(TFieldType DataType)
{
    static const TFieldClass stringField{"TStringField", false};
    static const TFieldClass smallintField{"TSmallintField", false};
    static const TFieldClass integerField{"TIntegerField", false};
    static const TFieldClass wordField{"TWordField", false};
    static const TFieldClass booleanField{"TBooleanField", false};
    // Float and Currency are the only types whose class is marked floating-point.
    static const TFieldClass floatField{"TFloatField", true};
    static const TFieldClass currencyField{"TCurrencyField", true};
    static const TFieldClass dateField{"TDateField", false};
    static const TFieldClass timeField{"TTimeField", false};
    static const TFieldClass dateTimeField{"TDateTimeField", false};
    static const TFieldClass autoIncField{"TAutoIncField", false};
    static const TFieldClass largeintField{"TLargeintField", false};
    switch (DataType) {
    case ftString: return &stringField;
    case ftSmallint: return &smallintField;
    case ftInteger: return &integerField;
    case ftWord: return &wordField;
    case ftBoolean: return &booleanField;
    case ftFloat: return &floatField;
    case ftCurrency: return &currencyField;
    case ftDate: return &dateField;
    case ftTime: return &timeField;
    case ftDateTime: return &dateTimeField;
    case ftAutoInc: return &autoIncField;
    case ftLargeint: return &largeintField;
    // ftUnknown, ftCursor, ftReference, ftDataSet and any unlisted number have no class.
    default: return nullptr;
    }
}
