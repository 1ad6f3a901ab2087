#include "platform/text/text_fit.h"

#include "platform/widgets/buttons.h"
#include "platform/widgets/check_box.h"
#include "platform/widgets/check_list_box.h"
#include "platform/forms/controls.h"
#include "platform/drawing/fonts.h"
#include "platform/forms/forms.h"
#include "platform/widgets/group_box.h"
#include "platform/widgets/label.h"
#include "platform/widgets/list_view.h"
#include "platform/widgets/radio_group.h"
#include "platform/widgets/string_grid.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTreeView>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

bool FollowsParentWidth(const TControl& control)
{
    const TAlign align = control.Align();
    return align == alTop || align == alBottom || align == alClient;
}

bool RightAnchoredOnly(const TControl& control)
{
    return (control.Anchors() & akRight) && !(control.Anchors() & akLeft);
}

bool SharesRow(const TControl& a, const TControl& b)
{
    return a.Top() < b.Top() + b.Height() && b.Top() < a.Top() + a.Height();
}

std::vector<TControl*> Children(const TWinControl& parent)
{
    std::vector<TControl*> children;
    for (int i = 0; i < parent.ControlCount(); ++i)
        children.push_back(parent.Controls(i));
    return children;
}

// The right edge of the rightmost free-standing child.
int ChildrenRight(const TWinControl& parent)
{
    int right = INT_MIN;
    for (TControl* child : Children(parent))
        if (child->Align() == alNone)
            right = std::max(right, child->Left() + child->Width());
    return right;
}

// Where a group box's caption starts in the frame's top edge.
constexpr int GroupCaptionIndent = 8;

int FontTextWidth(const TFont& font, const std::string& text)
{
    return QFontMetrics(ToQFont(font)).horizontalAdvance(QString::fromStdString(text));
}

}  // namespace

int TextFitWidth(const TControl& control)
{
    // A glyph that repeats its parent's caption (the button of a check box
    // or radio button that draws its caption itself) needs no room of its
    // own: its parent shows the text.
    if (const TWinControl* parent = control.Parent();
        parent && !control.Caption().empty() && parent->Caption() == control.Caption())
        return 0;
    if (auto* label = dynamic_cast<const TLabel*>(&control))
        return label->TextWidth(label->Caption());
    if (auto* box = dynamic_cast<const TCustomGroupBox*>(&control)) {
        const int caption = box->Caption().empty() ? 0 : FontTextWidth(box->Font(), box->Caption()) + 2 * GroupCaptionIndent;
        // A radio group lays its buttons out in columns of one width: each
        // column as wide as the widest button needs.
        if (auto* group = dynamic_cast<const TRadioGroup*>(box)) {
            int button = 0;
            for (int i = 0; i < group->Count(); ++i)
                button = std::max(button, TextFitWidth(*group->Button(i)));
            return std::max(caption, group->WidthForColumns(button));
        }
        return caption;
    }
    if (dynamic_cast<const TButton*>(&control)) {
        // The caption (its accelerator mark not shown) between the bevel and
        // the margins; the style's least button width is no part of it.
        auto* button = static_cast<const QPushButton*>(static_cast<const TButton&>(control).NativeWidget());
        const int text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
        QStyle* style = button->style();
        return text + 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                           style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button));
    }
    if (auto* list = dynamic_cast<const TCheckListBox*>(&control)) {
        // The widest row with its box, the frame and, when the rows run
        // past the list's height, the scroll bar beside them.
        auto* view = static_cast<const QListWidget*>(list->NativeWidget());
        // The rows are measured as the shown list lays them out.
        view->ensurePolished();
        if (view->count() == 0)
            return 0;
        const int frame = 2 * view->frameWidth();
        int width = view->sizeHintForColumn(0) + frame;
        // The control's height: the native list takes it when laid out.
        if (view->count() * view->sizeHintForRow(0) > list->Height() - frame)
            width += view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
        return width;
    }
    if (dynamic_cast<const TCheckBox*>(&control) || dynamic_cast<const TRadioButton*>(&control)) {
        // The box or circle, the gap and the caption as the style lays them.
        auto* button = static_cast<const QAbstractButton*>(static_cast<const TWinControl&>(control).NativeWidget());
        return button->text().isEmpty() ? 0 : button->sizeHint().width();
    }
    return 0;
}

int TitleFitWidth(const std::string& title)
{
    // Window managers draw the title in a bold face of about the desktop's
    // font and size their title bars, and the window icon and the three
    // buttons beside the title, by their font: openbox's default theme
    // needs 122 pixels beside a title drawn 11 pixels high. Eleven times
    // the desktop font's pixel size leaves that room and a little more for
    // managers with wider buttons.
    constexpr int titleBarEms = 11;
    QFont font = QGuiApplication::font();
    font.setBold(true);
    const double text = QFontMetricsF(font).horizontalAdvance(QString::fromStdString(title));
    return int(std::ceil(text)) + titleBarEms * QFontInfo(font).pixelSize();
}

int CaptionFitWidth(const TForm& form) { return TitleFitWidth(form.Caption()); }

int CaptionFitWidth(const TListColumn& column)
{
    auto* view = static_cast<const QTreeView*>(column.ListView().NativeWidget());
    QHeaderView* header = view->header();
    QStyleOptionHeader option;
    option.initFrom(header);
    option.text = QString::fromStdString(column.Caption());
    option.section = column.ID();
    return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width();
}

void GrowColumnsToCaptions(TCustomListView& view)
{
    for (int i = 0; i < view.Columns().Count(); ++i) {
        TListColumn& column = *view.Columns().Items(i);
        column.SetWidth(std::max(column.Width(), CaptionFitWidth(column)));
    }
}

int CellTextWidth(const TCustomDrawGrid& grid, const std::string& text)
{
    // Cells lay their texts out at fractional advances; a width rounded to
    // the nearest pixel may be short of it.
    const QWidget* native = grid.NativeWidget();
    return int(std::ceil(QFontMetricsF(native->font()).horizontalAdvance(QString::fromStdString(text))));
}

int CellFitWidth(const TCustomDrawGrid& grid, const std::string& text)
{
    // The cells are drawn by the item delegate in the native view's font;
    // the style keeps its margins on each side of the text, and the grid
    // line takes one more pixel. A text short of room wraps at its blanks
    // and shows its first word only.
    const QWidget* native = grid.NativeWidget();
    QStyleOptionViewItem option;
    option.initFrom(native);
    option.font = native->font();
    option.text = QString::fromStdString(text);
    option.features = QStyleOptionViewItem::HasDisplay;
    return native->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), native).width() + 1;
}

void GrowWidthBy(TControl& control, int delta)
{
    if (delta <= 0)
        return;
    TWinControl* parent = control.Parent();
    if (parent && FollowsParentWidth(control)) {
        GrowWidthBy(*parent, delta);
        return;
    }
    if (!parent) {
        // A form: its client area grows.
        control.SetClientSize(control.ClientWidth() + delta, control.ClientHeight());
        return;
    }
    const int margin = std::max(parent->ClientWidth() - ChildrenRight(*parent), 0);
    std::vector<TControl*> column;
    for (TControl* sibling : Children(*parent))
        if (sibling->Align() == alNone && sibling->Left() == control.Left() && sibling->Width() == control.Width())
            column.push_back(sibling);
    // Right-anchored neighbours move with the parent, which must then grow by
    // the whole delta.
    int parentNeed = 0;
    for (TControl* grown : column) {
        const int oldRight = grown->Left() + grown->Width();
        for (TControl* sibling : Children(*parent)) {
            if (std::find(column.begin(), column.end(), sibling) != column.end() || sibling->Align() != alNone ||
                sibling->Left() < oldRight || !SharesRow(*sibling, *grown))
                continue;
            if (RightAnchoredOnly(*sibling))
                parentNeed = delta;
            else
                sibling->SetLeft(sibling->Left() + delta);
        }
    }
    for (TControl* grown : column)
        grown->SetWidth(grown->Width() + delta);
    parentNeed = std::max(parentNeed, ChildrenRight(*parent) + margin - parent->ClientWidth());
    GrowWidthBy(*parent, parentNeed);
}

void GrowToFitText(TControl& control) { GrowWidthBy(control, TextFitWidth(control) - control.Width()); }

void GrowAllToFitText(TWinControl& root)
{
    for (TControl* child : Children(root)) {
        if (auto* inner = dynamic_cast<TWinControl*>(child))
            GrowAllToFitText(*inner);
        else
            GrowToFitText(*child);
    }
    if (root.Parent())
        GrowToFitText(root);
    else if (auto* form = dynamic_cast<TForm*>(&root))
        GrowWidthBy(*form, CaptionFitWidth(*form) - form->Width());
}
