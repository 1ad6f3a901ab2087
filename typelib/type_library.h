#pragma once
// The automation type library "KelvoSurvey" as data. A Windows build carries
// it as a compiled OLE type library; nothing on this platform reads that
// format, so these tables take its place: the library's attributes, and its
// 93 type descriptions (enumerations, interfaces and coclasses) in library
// order with their identifiers, flags, bases and help strings. The members
// of each interface, with their dispatch identifiers, kinds, parameters and
// defaults, are the interface's own dispatch table.

#include "platform/com/class_factory.h"
#include "platform/com/dispatch.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/guid.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Type flags of the library (TYPEFLAGS).
inline constexpr uint32_t TYPEFLAG_FCANCREATE = 0x2;
inline constexpr uint32_t TYPEFLAG_FHIDDEN = 0x10;
inline constexpr uint32_t TYPEFLAG_FDUAL = 0x40;
inline constexpr uint32_t TYPEFLAG_FOLEAUTOMATION = 0x100;
inline constexpr uint32_t TYPEFLAG_FDISPATCHABLE = 0x1000;

// Flags of an interface within its coclass (IMPLTYPEFLAGS).
inline constexpr uint32_t IMPLTYPEFLAG_FDEFAULT = 0x1;
inline constexpr uint32_t IMPLTYPEFLAG_FSOURCE = 0x2;

struct TImportedTypeLibrary {
    std::string_view FileName;
    GUID LibId;
    uint16_t MajorVersion = 0;
    uint16_t MinorVersion = 0;
};

struct TTypeLibraryAttributes {
    std::string_view Name;
    GUID LibId;
    uint16_t MajorVersion = 0;
    uint16_t MinorVersion = 0;
    LCID Locale = 0;
    std::string_view HelpString;
    uint32_t HelpContext = 0;
    uint32_t Flags = 0;
    // The standard OLE library, which supplies IUnknown, IDispatch and OLE_HANDLE.
    TImportedTypeLibrary Imported;
};

// Name "KelvoSurvey", version 5.0, locale 0x0409.
const TTypeLibraryAttributes& KelvoSurveyLibrary();

enum class TTypeKind { Enumeration, Interface, DispInterface, CoClass };

struct TEnumMember {
    std::string_view Name;
    int32_t Value = 0;
    std::string_view HelpString;
};

// An interface a coclass implements, named as in the library.
struct TImplementedInterface {
    std::string_view Name;
    uint32_t Flags = 0;  // IMPLTYPEFLAG_...
};

struct TTypeDescription {
    TTypeKind Kind = TTypeKind::Enumeration;
    std::string_view Name;
    GUID Guid;
    uint32_t Flags = 0;  // TYPEFLAG_...
    std::string_view HelpString;
    // Interfaces: the interface extended ("IDispatch", "IUnknown" or one of
    // the library) and the member table (none for a plain interface).
    std::string_view Base;
    const TDispatchTable& (*DispatchTable)() = nullptr;
    // Enumerations: the members in library order.
    std::vector<TEnumMember> Members;
    // Coclasses: the interfaces, the default one first, and the instancing
    // of the class factory; no instancing when the coclass has no factory.
    std::vector<TImplementedInterface> Interfaces;
    std::optional<TClassInstancing> Instancing;
};

// All type descriptions of the library, in library order.
const std::vector<TTypeDescription>& TypeDescriptions();

// The type description named Name, or with identifier Guid; null when the
// library has none.
const TTypeDescription* FindTypeDescription(std::string_view name);
const TTypeDescription* FindTypeDescription(const GUID& guid);

// The programmatic identifier of a coclass: the library name, a point and
// the coclass name ("KelvoSurvey.GeodesyBook"). Failures of the coclass's
// objects name it as their source.
std::string CoClassProgID(const TTypeDescription& coClass);

// What the class factory of coclass ClassId registers: CLSID, ProgID, the
// coclass name and help string, the default interface (named in error
// information), the instancing and the threading model Both. Raises
// Exception when ClassId is no coclass of the library with a class factory.
TComClassInfo CoClassFactoryInfo(const CLSID& classId);
