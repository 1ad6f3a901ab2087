/*
 * Defines the compile-time GUID constants that the interface declarations take as their Iid and
 * that each dispatch table is built with, so an interface and its table carry the same identifier.
 * Interface identifiers use the IID_ prefix, coclass identifiers CLSID_, and the library
 * identifier LIBID_. No two names here share a value. Because each constant is declared inline
 * constexpr, it is a single entity shared by every translation unit that includes the header, and
 * no out-of-line definition is needed.
 */
#pragma once
// The identifiers of the automation type library "KelvoSurvey": the library
// itself, every interface and every coclass. They are the contract with the
// plug-in and with outside clients and never change. All of them end in
// -170B-11D7-A13A-0050BF5A903A; the first eight digits group the types
// (777040xx geometry values, 777050xx user-interface declarations, 777810xx
// survey objects, 777FF118 the library).

#include "platform/com/guid.h"

// This one is declared as a plain GUID, not an IID or CLSID, because it identifies the library as
// a whole rather than any one type in it.
inline constexpr GUID LIBID_KelvoSurvey = GuidLiteral("{777FF118-170B-11D7-A13A-0050BF5A903A}");

// Geometry values.
inline constexpr IID IID_IPoint = GuidLiteral("{77704001-170B-11D7-A13A-0050BF5A903A}");
// Each geometry interface is followed directly by its coclass, one number higher. Interfaces
// therefore take the odd numbers 01 to 0D and coclasses the even numbers 02 to 0E.
inline constexpr CLSID CLSID_Point = GuidLiteral("{77704002-170B-11D7-A13A-0050BF5A903A}");
inline constexpr IID IID_IPoint3D = GuidLiteral("{77704003-170B-11D7-A13A-0050BF5A903A}");
inline constexpr CLSID CLSID_Point3D = GuidLiteral("{77704004-170B-11D7-A13A-0050BF5A903A}");
inline constexpr IID IID_IFlatPoint = GuidLiteral("{77704005-170B-11D7-A13A-0050BF5A903A}");
inline constexpr CLSID CLSID_FlatPoint = GuidLiteral("{77704006-170B-11D7-A13A-0050BF5A903A}");
inline constexpr IID IID_IModelPoint = GuidLiteral("{77704007-170B-11D7-A13A-0050BF5A903A}");
inline constexpr CLSID CLSID_ModelPoint = GuidLiteral("{77704008-170B-11D7-A13A-0050BF5A903A}");
inline constexpr IID IID_IRect = GuidLiteral("{77704009-170B-11D7-A13A-0050BF5A903A}");
inline constexpr CLSID CLSID_Rect = GuidLiteral("{7770400A-170B-11D7-A13A-0050BF5A903A}");
inline constexpr IID IID_IFlatRect = GuidLiteral("{7770400B-170B-11D7-A13A-0050BF5A903A}");
inline constexpr CLSID CLSID_FlatRect = GuidLiteral("{7770400C-170B-11D7-A13A-0050BF5A903A}");
inline constexpr IID IID_IModelRect = GuidLiteral("{7770400D-170B-11D7-A13A-0050BF5A903A}");
inline constexpr CLSID CLSID_ModelRect = GuidLiteral("{7770400E-170B-11D7-A13A-0050BF5A903A}");
// The parallelograms resume at 21 instead of 0F, so no identifier in this block uses 0F through
// 20. The same pattern of an interface followed by its coclass still holds at 21/22 and 23/24.
inline constexpr IID IID_IParallelogram = GuidLiteral("{77704021-170B-11D7-A13A-0050BF5A903A}");
inline constexpr CLSID CLSID_Parallelogram = GuidLiteral("{77704022-170B-11D7-A13A-0050BF5A903A}");
inline constexpr IID IID_IModelParallelogram = GuidLiteral("{77704023-170B-11D7-A13A-0050BF5A903A}");
inline constexpr CLSID CLSID_ModelParallelogram = GuidLiteral("{77704024-170B-11D7-A13A-0050BF5A903A}");

// User-interface declarations (no object of the program implements them).
inline constexpr IID IID_IImages = GuidLiteral("{7770500B-170B-11D7-A13A-0050BF5A903A}");
// Up to CLSID_DocToolbars at 1C, each interface takes an odd number and its coclass the next even
// one, starting from IImages at 0B.
inline constexpr CLSID CLSID_Images = GuidLiteral("{7770500C-170B-11D7-A13A-0050BF5A903A}");
inline constexpr IID IID_IMenuItem = GuidLiteral("{7770500D-170B-11D7-A13A-0050BF5A903A}");
inline constexpr CLSID CLSID_MenuItem = GuidLiteral("{7770500E-170B-11D7-A13A-0050BF5A903A}");
inline constexpr IID IID_IMenu = GuidLiteral("{7770500F-170B-11D7-A13A-0050BF5A903A}");
inline constexpr CLSID CLSID_Menu = GuidLiteral("{77705010-170B-11D7-A13A-0050BF5A903A}");
inline constexpr IID IID_IMenuVerb = GuidLiteral("{77705011-170B-11D7-A13A-0050BF5A903A}");
inline constexpr CLSID CLSID_MenuVerb = GuidLiteral("{77705012-170B-11D7-A13A-0050BF5A903A}");
inline constexpr IID IID_IWindow = GuidLiteral("{77705013-170B-11D7-A13A-0050BF5A903A}");
inline constexpr CLSID CLSID_Window = GuidLiteral("{77705014-170B-11D7-A13A-0050BF5A903A}");
inline constexpr IID IID_IDocToolbar = GuidLiteral("{77705015-170B-11D7-A13A-0050BF5A903A}");
inline constexpr CLSID CLSID_DocToolbar = GuidLiteral("{77705016-170B-11D7-A13A-0050BF5A903A}");
inline constexpr IID IID_IUserToolbar = GuidLiteral("{77705017-170B-11D7-A13A-0050BF5A903A}");
inline constexpr CLSID CLSID_UserToolbar = GuidLiteral("{77705018-170B-11D7-A13A-0050BF5A903A}");
inline constexpr IID IID_IUserItem = GuidLiteral("{77705019-170B-11D7-A13A-0050BF5A903A}");
inline constexpr CLSID CLSID_UserItem = GuidLiteral("{7770501A-170B-11D7-A13A-0050BF5A903A}");
inline constexpr IID IID_IDocToolbars = GuidLiteral("{7770501B-170B-11D7-A13A-0050BF5A903A}");
inline constexpr CLSID CLSID_DocToolbars = GuidLiteral("{7770501C-170B-11D7-A13A-0050BF5A903A}");
// The action breaks that parity. Three interface identifiers, 1D to 1F, come before its single
// coclass at 20, and IActions and its coclass then continue at 21 and 22.
inline constexpr IID IID_IAction = GuidLiteral("{7770501D-170B-11D7-A13A-0050BF5A903A}");
inline constexpr IID IID_IActionEvents = GuidLiteral("{7770501E-170B-11D7-A13A-0050BF5A903A}");
// This identifier is typed IID like the others. The DIID_ prefix follows the COM naming convention
// for a dispinterface, which is reached only through IDispatch.
inline constexpr IID DIID_EAction = GuidLiteral("{7770501F-170B-11D7-A13A-0050BF5A903A}");
inline constexpr CLSID CLSID_Action = GuidLiteral("{77705020-170B-11D7-A13A-0050BF5A903A}");
inline constexpr IID IID_IActions = GuidLiteral("{77705021-170B-11D7-A13A-0050BF5A903A}");
inline constexpr CLSID CLSID_Actions = GuidLiteral("{77705022-170B-11D7-A13A-0050BF5A903A}");

// Survey objects. The pairing "interface, then its coclass" has exceptions:
// ILinkedGeoPoint and its coclass sit at 21/22, the three-point additional
// point's coclass at 1D after its interface at 1B, and the editor at 2A/2B.
inline constexpr IID IID_IGeodesyAngle = GuidLiteral("{77781000-170B-11D7-A13A-0050BF5A903A}");
// Up to ISurvey's coclass, each interface takes an even number and its coclass the next odd one
// (00/01, 02/03 … 0C/0D), the reverse of the geometry block's parity.
inline constexpr CLSID CLSID_GeodesyAngle = GuidLiteral("{77781001-170B-11D7-A13A-0050BF5A903A}");
inline constexpr IID IID_IGeoPoint = GuidLiteral("{77781002-170B-11D7-A13A-0050BF5A903A}");
inline constexpr CLSID CLSID_GeoPoint = GuidLiteral("{77781003-170B-11D7-A13A-0050BF5A903A}");
inline constexpr IID IID_ICustomSurveyPoint = GuidLiteral("{77781004-170B-11D7-A13A-0050BF5A903A}");
inline constexpr CLSID CLSID_CustomSurveyPoint = GuidLiteral("{77781005-170B-11D7-A13A-0050BF5A903A}");
inline constexpr IID IID_ISurveyPoint = GuidLiteral("{77781006-170B-11D7-A13A-0050BF5A903A}");
inline constexpr CLSID CLSID_SurveyPoint = GuidLiteral("{77781007-170B-11D7-A13A-0050BF5A903A}");
inline constexpr IID IID_IFieldTraversePoint = GuidLiteral("{77781008-170B-11D7-A13A-0050BF5A903A}");
inline constexpr CLSID CLSID_FieldTraversePoint = GuidLiteral("{77781009-170B-11D7-A13A-0050BF5A903A}");
// The IMeasuring table is built against this identifier and puts the hidden Handle property at
// dispid 1.
inline constexpr IID IID_IMeasuring = GuidLiteral("{7778100A-170B-11D7-A13A-0050BF5A903A}");
inline constexpr CLSID CLSID_Measuring = GuidLiteral("{7778100B-170B-11D7-A13A-0050BF5A903A}");
inline constexpr IID IID_ISurvey = GuidLiteral("{7778100C-170B-11D7-A13A-0050BF5A903A}");
inline constexpr CLSID CLSID_Survey = GuidLiteral("{7778100D-170B-11D7-A13A-0050BF5A903A}");
// No identifier uses 7778100E, so from here the parity flips: interfaces take odd numbers and
// coclasses even ones, 0F/10 through 19/1A.
inline constexpr IID IID_IFieldTraverse = GuidLiteral("{7778100F-170B-11D7-A13A-0050BF5A903A}");
inline constexpr CLSID CLSID_FieldTraverse = GuidLiteral("{77781010-170B-11D7-A13A-0050BF5A903A}");
inline constexpr IID IID_IGeodesyBook = GuidLiteral("{77781011-170B-11D7-A13A-0050BF5A903A}");
inline constexpr CLSID CLSID_GeodesyBook = GuidLiteral("{77781012-170B-11D7-A13A-0050BF5A903A}");
inline constexpr IID IID_IAdditionalPoint = GuidLiteral("{77781013-170B-11D7-A13A-0050BF5A903A}");
inline constexpr CLSID CLSID_AdditionalPoint = GuidLiteral("{77781014-170B-11D7-A13A-0050BF5A903A}");
inline constexpr IID IID_IKnownAdditionalPoint = GuidLiteral("{77781015-170B-11D7-A13A-0050BF5A903A}");
inline constexpr CLSID CLSID_KnownAdditionalPoint = GuidLiteral("{77781016-170B-11D7-A13A-0050BF5A903A}");
inline constexpr IID IID_IRangeAdditionalPoint = GuidLiteral("{77781017-170B-11D7-A13A-0050BF5A903A}");
inline constexpr CLSID CLSID_RangeAdditionalPoint = GuidLiteral("{77781018-170B-11D7-A13A-0050BF5A903A}");
inline constexpr IID IID_IMeasureAdditionalPoint = GuidLiteral("{77781019-170B-11D7-A13A-0050BF5A903A}");
inline constexpr CLSID CLSID_MeasureAdditionalPoint = GuidLiteral("{7778101A-170B-11D7-A13A-0050BF5A903A}");
// No identifier in this block uses 1C or 1E, and the intersection point continues at 1F/20.
inline constexpr IID IID_IBy3PointAdditionalPoint = GuidLiteral("{7778101B-170B-11D7-A13A-0050BF5A903A}");
inline constexpr CLSID CLSID_By3PointAdditionalPoint = GuidLiteral("{7778101D-170B-11D7-A13A-0050BF5A903A}");
inline constexpr IID IID_IIntersectionAdditionalPoint = GuidLiteral("{7778101F-170B-11D7-A13A-0050BF5A903A}");
inline constexpr CLSID CLSID_IntersectionAdditionalPoint = GuidLiteral("{77781020-170B-11D7-A13A-0050BF5A903A}");
inline constexpr IID IID_ILinkedGeoPoint = GuidLiteral("{77781021-170B-11D7-A13A-0050BF5A903A}");
inline constexpr CLSID CLSID_LinkedGeoPoint = GuidLiteral("{77781022-170B-11D7-A13A-0050BF5A903A}");
// No identifier in this block uses 23 through 29.
inline constexpr IID IID_ISurveyEditor = GuidLiteral("{7778102A-170B-11D7-A13A-0050BF5A903A}");
inline constexpr CLSID CLSID_SurveyEditor = GuidLiteral("{7778102B-170B-11D7-A13A-0050BF5A903A}");
