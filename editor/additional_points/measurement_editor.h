#pragma once
// TMeasurementForm, "Точка промера": the editor of a point fixed by a
// measurement from a station (range point 1) towards an aiming point
// (range point 0) or along a given aiming direction, with a length and a
// horizontal ("right") angle or a direction angle.

#include "editor/additional_points/add_point_editor.h"

class TAngleEdit;
class TFloatEdit;
class TGroupBox;
class TMeasureAddPoint;
enum TModifyReason : uint8_t;

// The range points of a measured point.
inline constexpr int MeasureAimingPoint = 0;
inline constexpr int MeasureStation = 1;

class TMeasurementForm : public TAddPointEditor {
public:
    explicit TMeasurementForm(TComponent* AOwner);

    TGroupBox* GroupBox1;  // "Точка стояния"
    TFloatEdit* XEdit;
    TFloatEdit* YEdit;
    TTreeSelector* FromPointTreeSelector;
    TSpeedButton* SpeedButton1;  // Tag 1: pick the station
    TGroupBox* GroupBox3;        // "Точка наведения"
    TFloatEdit* AimingXEdit;
    TFloatEdit* AimingYEdit;
    TTreeSelector* AimingPointTreeSelector;
    TSpeedButton* SpeedButton3;  // Tag 2: pick the aiming point
    TAngleEdit* FromAngleEdit;   // the aiming direction angle
    TGroupBox* GroupBox2;        // "Промер"
    TFloatEdit* LengthEdit;
    TAngleEdit* RightAngleEdit;
    TAngleEdit* DirAngleEdit;
    TGroupBox* GroupBox4;        // "Результат"
    TSpeedButton* SpeedButton2;  // Tag 3: pick the point itself

    TMeasureAddPoint& Measure() const;

    void Open(TGeodesyAdapter* AAdapter, TMeasureAddPoint& APoint, TPanel* AParent);

    void XEditModify(TObject* Sender, TModifyReason Reason);
    void YEditModify(TObject* Sender, TModifyReason Reason);
    void AimingXEditModify(TObject* Sender, TModifyReason Reason);
    void AimingYEditModify(TObject* Sender, TModifyReason Reason);
    void FromAngleEditModify(TObject* Sender, TModifyReason Reason);
    void LengthEditModify(TObject* Sender, TModifyReason Reason);
    void RightAngleEditModify(TObject* Sender, TModifyReason Reason);
    void DirAngleEditModify(TObject* Sender, TModifyReason Reason);
    void SpeedButton1Click(TObject* Sender);
    // "Продолжить": for a host the result goes to it; then the measurement
    // moves on: the aiming point takes the station with its link, the
    // station the result without a link.
    void OKBtnClick(TObject* Sender) override;

    // The ends of the aiming arrow on View; false when the station edits
    // and the aiming angle do not all hold values.
    bool AimingArrow(TCustomContainer& View, TPoint& From, TPoint& To);

protected:
    void ShowFields() override;
    void DrawMarks(TCanvas& Canvas, TCustomContainer& View) override;
};

// Edits Point in the measurement editor: embedded in Panel, or as a modal
// dialog when Panel is nullptr.
void EditMeasuredPoint(TGeodesyAdapter* Adapter, TMeasureAddPoint& Point, TPanel* Panel);
