#pragma once
// Planar transformations that follow the projection protocol: a general
// projective transformation by a 3 x 3 matrix (scaling, rotation, slant and
// mirroring as special cases) and a rotation by an angle with a shift. Their
// input and output are plane coordinates.
//
// The matrix P maps plane points to the source (Inverse); its inverse Q maps
// the source to the plane (Forward). The base offsets are P's third column:
//
//     | P11  P12  OffsetX |
//     | P21  P22  OffsetY |
//     | P31  P32  P33     |

#include "projections/projection.h"

class TCustomAffineProjection : public TProjection {
public:
    // P the identity, Q zero.
    TCustomAffineProjection();

    double P11 = 1, P12 = 0;
    double P21 = 0, P22 = 1;
    double P31 = 0, P32 = 0, P33 = 1;
    double Q11 = 0, Q12 = 0, Q13 = 0;
    double Q21 = 0, Q22 = 0, Q23 = 0;
    double Q31 = 0, Q32 = 0, Q33 = 0;

    // Q := P^-1. A singular P (determinant 0) keeps the old Q; an overflow
    // clears Q to zeros.
    void UpdateInverse();

    // By Q, dividing by the third coordinate when it is not 0.
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    // By P, with the offsets multiplied by P33.
    void Inverse(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    // The bounds of the four converted corners; the empty rectangle stands
    // for -100..100 in both directions.
    TModelRect TransformRect(const TModelRect& Src) const override;
    // sqrt|P11 P22 - P12 P21| / |P33|.
    double GetScale() const override;
    double GetPointScaleX(const TModelPoint& Point) const override;
    double GetPointScaleY(const TModelPoint& Point) const override;

    TProjectionInfo GetInfo() const override;
    bool CanDrawPreview() const override;
    // The world map converted by this projection.
    void DrawPreview(TCanvas& Canvas, const TRect& Rect) const override;
    std::string GetGroupName() const override;
    std::string GetKindName() const override;
    std::string GetCharacterName() const override;
    uint8_t GetTypeCode(uint8_t Default) const override;

    // Ids 20 to 28 set the offsets and P; Q follows.
    void ApplyParameter(const TProperty& Prop) override;
    // Version 1, the base record, then P11, P12, P21, P22, P31, P32, P33.
    void SaveToStream(TStream& Stream) const override;
    void LoadFromStream(TStream& Stream) override;
};

class TAffineProjection : public TCustomAffineProjection {
public:
    // P from the remembered defaults of ids 22 to 28.
    TAffineProjection();

    // Exactly the ten rows of the matrix.
    void FillParameters(TPropertyList& List) const override;
    void LoadFromStream(TStream& Stream) override;
};

class TRotateProjection : public TCustomAffineProjection {
public:
    // The angle from the remembered default of id 29.
    TRotateProjection();

    double Angle = 0; // radians, counterclockwise

    // Rebuilds the matrix when the angle changes.
    void SetAngle(double Value);
    // P := the rotation by Angle; its entries become the remembered defaults
    // of ids 22 to 28, so that a general transformation made next starts
    // from this rotation.
    void UpdateMatrix();

    TProjectionInfo GetInfo() const override;
    // The offsets and the angle in degrees.
    void FillParameters(TPropertyList& List) const override;
    void ApplyParameter(const TProperty& Prop) override;
    // Version 1, the record of the general transformation, then the angle.
    void SaveToStream(TStream& Stream) const override;
    void LoadFromStream(TStream& Stream) override;
};

// Registers TAffineProjection and TRotateProjection.
void RegisterAffineProjections();
