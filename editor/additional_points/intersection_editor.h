#pragma once
// TIntersectionForm: the editor of an intersection of the kinds 0 to 7
// (polar, linear, direct angular, range, parallel to the range,
// perpendicular onto it, perpendicular from it, crossing of two segments):
// range points 1 and 2, a page of parameters per kind and the result.

#include "editor/additional_points/add_point_editor.h"

#include <array>
#include <string>
#include <vector>

class TAngleEdit;
class TCustomEdit;
class TFloatEdit;
class TGroupBox;
class TIntersectionAddPoint;
class TNotebook;
class TRadioButton;
enum TModifyReason : uint8_t;

// What the pick and measure buttons do, by their Tag.
enum TIntersectionPickTag : int {
    ptRangePoints = 0,     // range points 1 and 2
    ptSecondSegment = 1,   // range points 3 and 4
    ptResult = 3,          // the point itself
    ptThirdPoint = 4,      // range point 3
    ptFirstLengthParam2 = 10,
    ptLengthParam1 = 11,   // 11, 13, 15, 16 fill Param1; 10, 12, 14, 17 Param2
};
// Which parameter a measure button of Tag fills: 1 or 2; 0 for a button
// that measures nothing.
int MeasuredParam(int Tag);

// The window caption of an intersection kind (0..7).
std::string IntersectionCaption(int Kind);

// A construction line handed to a host.
struct TConstructionLine {
    TModelPoint A;
    TModelPoint B;
    bool Flag = false;
};
// The construction lines of "Продолжить" for kind Kind with the range
// points P (1 to 4, as many as the kind has), the result R, the side
// switch and, for the range kind, whether each length edit is negative or
// empty.
std::vector<TConstructionLine> IntersectionConstructionLines(int Kind, const std::vector<TModelPoint>& P,
                                                             const TModelPoint& R, int AdditionalParam,
                                                             bool Param1Missing, bool Param2Missing);

class TIntersectionForm : public TAddPointEditor {
public:
    explicit TIntersectionForm(TComponent* AOwner);

    TGroupBox* GroupBox1;  // "Точки створа"
    TFloatEdit* EditX1;
    TFloatEdit* EditY1;
    TTreeSelector* TreeSelector1;
    TFloatEdit* EditX2;
    TFloatEdit* EditY2;
    TTreeSelector* TreeSelector2;
    TSpeedButton* SpeedButton1;  // trace range points 1 and 2
    TSpeedButton* SpeedButton5;  // swap them
    TGroupBox* GroupBox3;        // "Параметры"
    TNotebook* Notebook1;
    TGroupBox* GroupBox4;        // "Результат"
    TSpeedButton* SpeedButton14; // pick the result
    TPanel* Panel;               // for a host's controls

    // Page 0 "Полярная"
    TAngleEdit* PolarAngleEdit;
    TFloatEdit* PolarLengthEdit;
    TSpeedButton* SpeedButton6;
    TRadioButton* RadioButton1;
    TRadioButton* RadioButton2;
    // Page 1 "Линейная"
    TFloatEdit* LinearLength1Edit;
    TSpeedButton* SpeedButton7;
    TFloatEdit* LinearLength2Edit;
    TSpeedButton* SpeedButton8;
    TRadioButton* RadioButton6;
    TRadioButton* RadioButton7;
    TRadioButton* RadioButton8;  // "Обе", never shown
    // Page 2 "Прямая угловая"
    TAngleEdit* AngleAngle1Edit;
    TAngleEdit* AngleAngle2Edit;
    // Page 3 "Створная"
    TFloatEdit* FoldingLehgth1Edit;
    TSpeedButton* SpeedButton9;
    TFloatEdit* FoldingLehgth2Edit;
    TSpeedButton* SpeedButton10;
    // Page 4 "Параллельно"
    TFloatEdit* ParallelXEdit;
    TFloatEdit* ParallelYEdit;
    TTreeSelector* TreeSelector5;
    TSpeedButton* SpeedButton2;
    TFloatEdit* ParallelLengthEdit;
    TSpeedButton* SpeedButton11;
    // Page 5 "Перп-р в створ"
    TFloatEdit* PerpendicularToXEdit;
    TFloatEdit* PerpendicularToYEdit;
    TTreeSelector* TreeSelector3;
    TSpeedButton* SpeedButton3;
    // Page 6 "Перп-р от створа"
    TFloatEdit* PerpendicularFromLength1Edit;
    TSpeedButton* SpeedButton12;
    TFloatEdit* PerpendicularFromLength2Edit;
    TSpeedButton* SpeedButton13;
    TRadioButton* RadioButton3;
    TRadioButton* RadioButton4;
    TRadioButton* RadioButton5;  // "Оба", never shown
    // Page 7 "Точки второго отрезка"
    TFloatEdit* CrossX3Edit;
    TFloatEdit* CrossY3Edit;
    TTreeSelector* TreeSelector4;
    TFloatEdit* CrossX4Edit;
    TFloatEdit* CrossY4Edit;
    TTreeSelector* TreeSelector6;
    TSpeedButton* SpeedButton4;

    TIntersectionAddPoint& Intersection() const;
    // Every pick and measure button.
    std::vector<TSpeedButton*> PickButtons() const;

    // Opening for Point, embedded in Panel or (nullptr) stand-alone, up to
    // the modal run.
    void Open(TGeodesyAdapter* AAdapter, TIntersectionAddPoint& APoint, TPanel* AParent);

    void SpeedButton1Click(TObject* Sender);
    void SpeedButton5Click(TObject* Sender);
    void EditX1Modify(TObject* Sender, TModifyReason Reason);
    void EditY1Modify(TObject* Sender, TModifyReason Reason);
    void Param1Modify(TObject* Sender, TModifyReason Reason);
    void Param2Modify(TObject* Sender, TModifyReason Reason);
    void RadioButtonClick(TObject* Sender);
    void FormShow(TObject* Sender);

protected:
    void ShowFields() override;
    void DrawMarks(TCanvas& Canvas, TCustomContainer& View) override;
    void AddConstructionLines() override;

private:
    // The value a parameter edit passes to the point.
    static double ParamValue(TObject* Edit);
    std::array<TTreeSelector*, 6> Selectors() const;
    int Kind() const;
};

// Edits Point in the intersection editor: embedded in Panel, or as a modal
// dialog when Panel is nullptr (returning when it closes).
void EditIntersectionPoint(TGeodesyAdapter* Adapter, TIntersectionAddPoint& Point, TPanel* Panel);
