#pragma once
// TExportToTextOptionsForm "Экспорт точек": what the text, DXF and
// shapefile exports write: the points of the current traverse or of all
// traverses, which kinds of points, and the order of the axes. Its storage
// keeps the choice for the next run.

#include "platform/forms/forms.h"

class TButton;
class TCheckBox;
class TGroupPanel;
class TRadioGroup;
class TRadioPanel;
class TStorage;

class TExportToTextOptionsForm : public TForm {
public:
    explicit TExportToTextOptionsForm(TComponent* AOwner);

    TRadioPanel* RadioPanel;  // "Точки текущего хода", "Точки всех ходов"
    TGroupPanel* GroupPanel1;
    TCheckBox* CheckBox1;     // "Станции хода"
    TCheckBox* CheckBox2;     // "Точки пикетов"
    TCheckBox* CheckBox3;     // "Дополнительные точки"
    TRadioGroup* CoordSysRadioGroup;  // "Геодезическая", "Математическая"
    TButton* OKBtn;
    TButton* CancelBtn;
    TStorage* Storage;
};
