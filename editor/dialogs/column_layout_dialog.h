#pragma once
// The dialog "Параметры журнала": which columns of a book grid are shown,
// which of them take input, and their order. It edits a copy of one
// column layout; OK gives the listed kinds consecutive orders.

#include "editor/pages/column_layouts.h"
#include "platform/forms/forms.h"

#include <vector>

class TAction;
class TActionList;
class TButton;
class TRichGrid;
class TSpeedButton;

// The kinds the survey-points grid offers.
bool IsSurveyGridKind(int Kind);
// The kinds whose "Ввод" box exists and can be toggled.
bool IsInputKind(int Kind);

// The check box of a cell Left..Right (right exclusive) is BoxWidth wide,
// its left edge at (Left + Right - BoxWidth) div 2 + 1 and its top at the
// cell's top.
int CheckBoxLeft(int CellLeft, int CellRight, int BoxWidth);
// A click at X counts for the box of a cell whose centre is Center when
// Center - BoxWidth div 2 < X <= Center + BoxWidth div 2.
bool CheckBoxHit(int Center, int BoxWidth, int X);

class TGeoBookParams : public TForm {
public:
    explicit TGeoBookParams(TComponent* AOwner);

    TRichGrid* RichGrid;
    TActionList* ActionList;
    TAction* ActionUP;
    TAction* ActionDown;
    TSpeedButton* SpeedButtonUP;
    TSpeedButton* SpeedButtonDown;
    TButton* ButtonReset;
    TButton* OKBtn;
    TButton* CancelBtn;

    // The working copy, the defaults "Сброс" restores, and the listed kinds
    // in display order (row i shows kind Rows[i]).
    TColumnLayout Layout{};
    TColumnLayout Defaults{};
    std::vector<int> Rows;

    // Takes the copies and lists all kinds or the survey-grid kinds, sorted
    // by the working copy's orders.
    void Start(const TColumnLayout& Current, const TColumnLayout& DefaultLayout, bool AllColumns);
    // The working copy with Order = row index for every listed kind.
    TColumnLayout Result() const;

    // The width of the check boxes painted into the cells.
    static int CheckBoxSize();

    void RichGridGetCellText(TObject* Sender, int Row, int Column, std::string& Text);
    void RichGridDrawCell(TObject* Sender, int Row, int Column, int ImageIndex, int StateIndex, const TRect& Rect,
                          bool& DefaultDraw);
    void RichGridSelectCell(TObject* Sender, int Row, int Column, bool& CanSelect);
    void RichGridMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void RichGridDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
    void RichGridDragDrop(TObject* Sender, TObject* Source, int X, int Y);
    void FormDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
    void ActionUPUpdate(TObject* Sender);
    void ActionUPExecute(TObject* Sender);
    void ActionDownUpdate(TObject* Sender);
    void ActionDownExecute(TObject* Sender);
    void ButtonResetClick(TObject* Sender);

private:
    void SortRows();
    // Moves the kind of row From to row To, selects it and repaints.
    void MoveRow(int From, int To);
    int SelectedRow() const;
};

// Edits Layout in the dialog: all 31 kinds with AllColumns, else the
// survey-grid kinds. True when the user pressed OK (Layout then holds the
// new layout); False leaves Layout as it was.
bool EditColumnLayout(TColumnLayout& Layout, const TColumnLayout& Defaults, bool AllColumns);
