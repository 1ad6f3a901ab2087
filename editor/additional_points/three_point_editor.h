#pragma once
// TFrom3Pnt: the editor of the additional points that rest on three base
// points: the point built by three points (Kind 0: at P3 + (P1 - P2)) and
// the resection (Kind 1: three known points and the angles 1-2 and 2-3
// measured between them).

#include "editor/additional_points/add_point_editor.h"

#include <cstdint>

class TAngleEdit;
class TFloatEdit;
class TGroupBox;
class TRangeAddPoint;
enum TModifyReason : uint8_t;

// The kinds the editor serves.
enum TFrom3Kind : uint8_t { f3ThreePoints, f3Resection };

class TFrom3Pnt : public TAddPointEditor {
public:
    explicit TFrom3Pnt(TComponent* AOwner);

    TGroupBox* GroupBox1;  // "Исходные точки"
    TFloatEdit* EditX1;    // Tag 0 .. 5: X and Y of range points 1 to 3
    TFloatEdit* EditY1;
    TFloatEdit* EditX2;
    TFloatEdit* EditY2;
    TFloatEdit* EditX3;
    TFloatEdit* EditY3;
    TTreeSelector* TreeSelector1;
    TTreeSelector* TreeSelector2;
    TTreeSelector* TreeSelector3;
    TSpeedButton* SpeedButton1;  // pick the three points
    TSpeedButton* SpeedButton5;  // swap points 1 and 3
    TGroupBox* GroupBox2;        // "Углы"
    TAngleEdit* AngleEdit1;      // angle 1-2 (Param1)
    TAngleEdit* AngleEdit2;      // angle 2-3 (Param2)
    TGroupBox* GroupBox3;        // "Результат"
    TSpeedButton* SpeedButton2;  // pick the result (resection)

    TFrom3Kind Kind = f3ThreePoints;
    TTrackedPosEvent SavedTracked;  // the view's OnTracked during the three-point pick

    TRangeAddPoint& Range() const;

    void Open(TFrom3Kind AKind, TGeodesyAdapter* AAdapter, TRangeAddPoint& APoint, TPanel* AParent);

    void EditX1Modify(TObject* Sender, TModifyReason Reason);
    void AngleEdit1Modify(TObject* Sender, TModifyReason Reason);
    void SpeedButton1Click(TObject* Sender);
    void SpeedButton5Click(TObject* Sender);
    // The view's OnTracked during the three-point pick: once the track
    // holds two points, the third click adds its point and ends the track.
    void TrackedThreePoints(TObject* Sender, TFlatPoint& Pos, bool& Continue);
    // "Продолжить": for a host the result goes to it; then the
    // construction moves on by one point, each range point with its link:
    // point 1 takes point 2, point 2 takes point 3, point 3 the result
    // without a link.
    void OKBtnClick(TObject* Sender) override;

protected:
    void ShowFields() override;
    void DrawMarks(TCanvas& Canvas, TCustomContainer& View) override;

private:
    std::vector<TFloatEdit*> CoordinateEdits() const;
};

// Edits Point (a TFrom3AddPoint for Kind 0, a resection for Kind 1):
// embedded in Panel, or as a modal dialog when Panel is nullptr.
void EditPointFrom3Points(uint8_t Kind, TGeodesyAdapter* Adapter, TRangeAddPoint& Point, TPanel* Panel);
