#pragma once
// Finds the texts a window cuts: walks every control of a form (its own
// children, whatever they are) and measures each text it shows against the
// room it has, in the fonts this machine has. A text is cut when its
// control is narrower than the text needs, when the control passes its
// parent's right edge, when a grid column or a list view column is
// narrower than its caption (or a grid column runs past the grid's visible
// right edge), when a check list is narrower than its widest row, when a
// tab runs past its page control, or when the form is narrower than its
// caption in the title bar.

#include "platform/forms/controls.h"
#include "platform/forms/forms.h"
#include "platform/widgets/check_list_box.h"
#include "platform/widgets/list_view.h"
#include "platform/widgets/page_control.h"
#include "platform/widgets/string_grid.h"
#include "platform/text/text_fit.h"

#include <QTableWidget>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

struct TCutText {
    std::string Form;
    std::string Control;
    std::string Text;
    int Width = 0;   // the room the text has
    int Needed = 0;  // the room it needs
};

inline std::string ControlPath(const TControl& Control, const TControl& Form)
{
    std::string path = Control.Name().empty() ? "(" + Control.ClassName() + ")" : Control.Name();
    for (const TControl* parent = Control.Parent(); parent && parent != &Form; parent = parent->Parent())
        path = (parent->Name().empty() ? std::string("?") : parent->Name()) + "." + path;
    return path;
}

inline void CollectCutTexts(const TControl& Control, const TForm& Form, std::vector<TCutText>& Cut)
{
    const std::string form = Form.Name().empty() ? Form.ClassName() : Form.Name();
    auto report = [&](const std::string& text, int width, int needed) {
        if (needed > width)
            Cut.push_back({form, ControlPath(Control, Form), text, width, needed});
    };
    if (const int needed = TextFitWidth(Control); needed > 0) {
        // A check list shows rows, not a caption: its longest row is named.
        std::string text = Control.Caption();
        if (auto* list = dynamic_cast<const TCheckListBox*>(&Control))
            for (const std::string& row : list->Items())
                text = row.size() > text.size() ? row : text;
        report(text, Control.Width(), needed);
        if (const TWinControl* parent = Control.Parent(); parent && parent->Parent() != nullptr)
            report(Control.Caption() + " (in its parent)", parent->ClientWidth() - Control.Left(),
                   std::min(needed, Control.Width()));
    }
    if (auto* view = dynamic_cast<const TCustomListView*>(&Control); view && view->ShowColumnHeaders()) {
        TListColumns& columns = const_cast<TCustomListView*>(view)->Columns();
        for (int i = 0; i < columns.Count(); ++i)
            report(columns.Items(i)->Caption(), columns.Items(i)->Width(), CaptionFitWidth(*columns.Items(i)));
    }
    if (auto* grid = dynamic_cast<const TStringGrid*>(&Control)) {
        // A column may also run past the grid's visible right edge.
        const QWidget* viewport = grid->Table()->viewport();
        const int visibleRight = viewport->mapTo(grid, QPoint(viewport->width(), 0)).x();
        for (int row = 0; row < grid->FixedRows(); ++row)
            for (int col = 0; col < grid->ColCount(); ++col)
                if (!grid->Cells(col, row).empty())
                    report(grid->Cells(col, row),
                           std::min(grid->ColWidths(col), visibleRight - grid->CellRect(col, row).Left),
                           CellFitWidth(*grid, grid->Cells(col, row)));
    }
    if (auto* pages = dynamic_cast<const TPageControl*>(&Control))
        for (int i = 0; i < pages->PageCount(); ++i)
            if (const int tab = pages->Pages(i)->TabIndex(); tab >= 0)
                report(pages->Pages(i)->Caption() + " (tab)", pages->Width(), pages->TabRect(tab).Right);
    if (auto* win = dynamic_cast<const TWinControl*>(&Control))
        for (int i = 0; i < win->ControlCount(); ++i)
            if (win->Controls(i)->Visible())
                CollectCutTexts(*win->Controls(i), Form, Cut);
}

// Every cut text of Form.
inline std::vector<TCutText> CutTexts(const TForm& Form)
{
    std::vector<TCutText> cut;
    if (!Form.Caption().empty() && CaptionFitWidth(Form) > Form.Width())
        cut.push_back({Form.Name(), "(caption)", Form.Caption(), Form.Width(), CaptionFitWidth(Form)});
    CollectCutTexts(Form, Form, cut);
    return cut;
}

// One line per cut text: form, control, text, the room it has and needs.
inline std::string Describe(const std::vector<TCutText>& Cut)
{
    std::ostringstream out;
    for (const TCutText& c : Cut)
        out << c.Form << ": " << c.Control << " \"" << c.Text << "\" has " << c.Width << " px, needs " << c.Needed
            << " px\n";
    return out.str();
}
