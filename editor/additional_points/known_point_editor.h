#pragma once
// TKnownPointForm: the editor of an additional point with given
// coordinates: X and Y typed or picked on the plan, and the height Z. It
// marks its point on the plan only while it runs as a dialog; embedded,
// the book window draws the point with the others.

#include "editor/additional_points/add_point_editor.h"

class TFloatEdit;
class TGroupBox;
class TKnownAddPoint;
enum TModifyReason : uint8_t;

class TKnownPointForm : public TAddPointEditor {
public:
    explicit TKnownPointForm(TComponent* AOwner);

    TGroupBox* GroupBox1;  // "Координаты точки"
    TFloatEdit* EditX1;
    TFloatEdit* EditY1;
    TFloatEdit* EditZ1;
    TSpeedButton* SpeedButton1;

    void EditX1Modify(TObject* Sender, TModifyReason Reason);
    void EditY1Modify(TObject* Sender, TModifyReason Reason);
    void EditZ1Modify(TObject* Sender, TModifyReason Reason);
    void SpeedButton1Click(TObject* Sender);

protected:
    void ShowFields() override;
    void DrawMarks(TCanvas& Canvas, TCustomContainer& View) override;
};

// Edits Point in the known-point editor: embedded in Panel, or as a modal
// dialog when Panel is nullptr. The work view's OnBeforePaint is its own
// again when this returns, also on an error.
void EditKnownPoint(TGeodesyAdapter* Adapter, TKnownAddPoint& Point, TPanel* Panel);
