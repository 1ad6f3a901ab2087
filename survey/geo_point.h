#pragma once
// TCustomGeoPoint: every point of a survey book. A plan position, a height,
// the number the user sees, a kind, and the book-wide identifier by which
// files and references name the point.
//
// An unknown coordinate, height or length holds NaN; an unknown angle holds
// UndefinedValue. Points are owned by their container (survey, traverse) and
// refer to one another by plain pointers.

#include "foundation/automation/com_object_link.h"
#include "foundation/geometry/geometry_records.h"
#include "foundation/numbers/values.h"
#include "platform/com/com_ptr.h"

#include <cstdint>
#include <string>

class IGeoPoint;
class TGeodesyBook;
class TStream;

class TCustomGeoPoint {
public:
    // A point with everything empty; it takes the book's next identifier, or
    // -1 without a book. The container adds it to its list.
    explicit TCustomGeoPoint(TGeodesyBook* Book);
    virtual ~TCustomGeoPoint();
    TCustomGeoPoint(const TCustomGeoPoint&) = delete;
    TCustomGeoPoint& operator=(const TCustomGeoPoint&) = delete;

    TModelPoint Position{NaN, NaN};
    std::string Number;
    int32_t KindCode = -1;
    double Height = NaN;
    int32_t Id = -1;
    std::string KindDescription;

    // Stores P; survey and traverse points re-derive their measurements.
    virtual void SetPosition(const TModelPoint& P);
    // Stores H; survey and traverse points re-derive their vertical angles.
    virtual void SetHeight(double H);

    // Writes, respectively reads, the point's record of the book file; each
    // derived class appends its own part after its parent's. Reading leaves
    // references to other points as stored identifiers until the book
    // resolves them.
    virtual void SaveToStream(TStream& Stream) const;
    virtual void LoadFromStream(TStream& Stream);

    // The position and height that computations use (a linked traverse
    // point takes them from the point it is linked to).
    virtual TModelPoint GetCalcPosition();
    virtual double GetCalcHeight();
    // The adjusted position: GetCalcPosition unless an adjustment moved it.
    virtual TModelPoint GetCorrectedPosition();
    // The stored position (an additional point first recomputes itself).
    virtual TModelPoint GetPosition();
    // The adjusted coordinates and height, one by one.
    virtual double GetCorrectedX();
    virtual double GetCorrectedY();
    virtual double GetCorrectedH();
    // The name shown to the user: the number.
    virtual std::string GetDisplayName() const;

    // Stores the number as given, blanks included.
    void SetNumber(const std::string& Text);

    // The weak link to the point's automation object (which it does not
    // keep alive), and the point's automation handle.
    TComObjectLink ComObject{this};
    // The class of the point's automation object; the plain IGeoPoint
    // object for a class without one of its own.
    virtual TComClass<TCustomGeoPoint> GetComClass();
    // The point's automation object, made on the first request and the
    // same while it lives.
    ComPtr<IGeoPoint> GetComObject();

    // Texts of the grids and exports: X and Y of GetCalcPosition and
    // GetCalcHeight at the default number precision; empty when unknown.
    std::string GetXText();
    std::string GetYText();
    std::string GetHeightText();
};
