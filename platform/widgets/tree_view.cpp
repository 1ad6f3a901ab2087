/*
 * Binds a tree of TTreeNode objects to a QTreeWidget. Each node owns its native item and stores
 * its own address in the item under NodeRole, so NodeOf maps an item back to its node. TTreeNodes
 * owns the root nodes and each node its children through vectors of unique_ptr that follow the
 * native order, and keeps a depth-first listing behind ListingValid for absolute indexes. The
 * tree's current-item and expansion signals become the OnChanging/OnChange and
 * OnExpanding/OnExpanded events, with Guard raised around changes the view makes itself so those
 * signals do not ask again. Editing a label lays a QLineEdit on the viewport, found again by its
 * object name and finished by EndEditing.
 */
#include "platform/system/application.h"
#include "platform/widgets/tree_view.h"

#include "platform/drawing/image_list.h"
#include "platform/system/exceptions.h"
#include "platform/widgets/item_view_geometry.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTreeWidget>

#include <algorithm>
#include <utility>

namespace {

// The data role that carries a node's address in its native item; Qt::UserRole is the first role
// free for an application's own data.
constexpr int NodeRole = Qt::UserRole + 1;

// Holds a flag while a change made by the view itself runs, so that the
// view's own signals do not ask the events again.
struct TGuard {
    bool& Flag;
    bool Old;
    // The old value is restored rather than false, so a guard inside another leaves the flag up.
    explicit TGuard(bool& flag) : Flag(flag), Old(flag) { Flag = true; }
    ~TGuard() { Flag = Old; }
};

} // namespace

// ---------------------------------------------------------------- TTreeNode

TTreeNode::~TTreeNode()
{
    // Every descendant is announced before anything goes, and the drop target and any open editing
    // are cleared, so the view keeps no pointer to this node.
    for (auto& child : Children)
        View.NodeDeleting(child.get());
    if (View.Target == this)
        View.Target = nullptr;
    if (View.EditingNode == this)
        View.EndEditing(true);
    // The children are moved out and freed while this node's list is already empty; each deletes
    // its own native item, so the item deleted last has no children left.
    std::vector<std::unique_ptr<TTreeNode>> children = std::move(Children);
    Children.clear();
    children.clear();
    delete Native;
}

void TTreeNode::SetText(const std::string& value)
{
    NodeText = value;
    Native->setText(0, QString::fromStdString(value));
}

TTreeNode* TTreeNode::Item(int index) const
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    return Children[size_t(index)].get();
}

std::vector<std::unique_ptr<TTreeNode>>& TTreeNode::Siblings() const
{
    return ParentNode ? ParentNode->Children : View.NodeList.Roots;
}

int TTreeNode::Index() const
{
    auto& siblings = Siblings();
    // IndexHint is checked first and answers at once while the siblings are unchanged; otherwise a
    // linear search, counted in Visits, finds the node and updates the hint. A node not among its
    // siblings gives -1.
    if (IndexHint < siblings.size() && siblings[IndexHint].get() == this)
        return int(IndexHint);
    for (size_t i = 0; i < siblings.size(); ++i) {
        ++View.NodeList.Visits;
        if (siblings[i].get() == this) {
            IndexHint = i;
            return int(i);
        }
    }
    return -1;
}

int TTreeNode::AbsoluteIndex() const
{
    // Listing rebuilds the depth-first order when it is out of date; ListedAt is set there.
    View.NodeList.Listing();
    return ListedAt;
}

int TTreeNode::Level() const
{
    int level = 0;
    for (TTreeNode* node = ParentNode; node; node = node->ParentNode)
        ++level;
    return level;
}

TTreeNode* TTreeNode::GetNextSibling() const
{
    auto& siblings = Siblings();
    int index = Index();
    return index + 1 < int(siblings.size()) ? siblings[size_t(index) + 1].get() : nullptr;
}

TTreeNode* TTreeNode::GetPrevSibling() const
{
    int index = Index();
    return index > 0 ? Siblings()[size_t(index) - 1].get() : nullptr;
}

bool TTreeNode::Expanded() const { return Native->isExpanded(); }

void TTreeNode::SetExpanded(bool value)
{
    // An unchanged state fires no events.
    if (value == Expanded())
        return;
    bool allow = true;
    if (value && View.OnExpanding)
        View.OnExpanding(&View, this, allow);
    if (!value && View.OnCollapsing)
        View.OnCollapsing(&View, this, allow);
    if (!allow)
        return;
    {
        // The guard keeps the itemExpanded/itemCollapsed handler from asking the events again;
        // OnExpanded or OnCollapsed follows only after the change.
        TGuard guard(View.Guard);
        Native->setExpanded(value);
    }
    if (value)
        View.Expand(this);
    else
        View.Collapse(this);
}

void TTreeNode::Expand(bool recurse)
{
    SetExpanded(true);
    // A node expands before its children, so the expansion runs from the top down.
    if (recurse)
        for (auto& child : Children)
            child->Expand(true);
}

void TTreeNode::Collapse(bool recurse)
{
    SetExpanded(false);
    if (recurse)
        for (auto& child : Children)
            child->Collapse(true);
}

bool TTreeNode::HasChildren() const
{
    // A node also counts as having children when its indicator is forced on, though it has none
    // yet.
    return !Children.empty() || Native->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator;
}

void TTreeNode::SetIntegral(int value)
{
    // Values below 1 become 1; RowHeight multiplies ItemHeight by this, so 2 with an ItemHeight of
    // 19 gives a row 38 high, and doItemsLayout measures the rows again.
    value = std::max(value, 1);
    if (value == IntegralHeight)
        return;
    IntegralHeight = value;
    View.Native->doItemsLayout();
}

void TTreeNode::SetHasChildren(bool value)
{
    // False returns to the policy where the indicator shows only with real children.
    Native->setChildIndicatorPolicy(value ? QTreeWidgetItem::ShowIndicator
                                          : QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

bool TTreeNode::Selected() const { return View.Native->currentItem() == Native; }

void TTreeNode::SetSelected(bool value)
{
    // Clearing the selection only clears it when this node holds it, so another node's selection
    // stays.
    if (value)
        View.SetSelected(this);
    else if (Selected())
        View.SetSelected(nullptr);
}

bool TTreeNode::Focused() const { return Selected() && View.Focused(); }

TRect TTreeNode::DisplayRect(bool textOnly) const
{
    QRect row = View.Native->visualItemRect(Native);
    // An item with no rectangle in view gives an empty rect.
    if (!row.isValid())
        return {};
    QPoint origin = ViewportOrigin(View, *View.Native);
    row.translate(origin);
    // The whole row spans the viewport's width, in client coordinates.
    if (!textOnly)
        return {origin.x(), row.top(), origin.x() + View.Native->viewport()->width(), row.bottom() + 1};
    // The label starts past the pictures, which TextOffset measures, and is as wide as its text
    // plus 4 pixels.
    int left = row.left() + View.TextOffset(*this);
    int width = View.Native->fontMetrics().horizontalAdvance(QString::fromStdString(NodeText)) + 4;
    return {left, row.top(), left + width, row.bottom() + 1};
}

void TTreeNode::MakeVisible()
{
    // Each ancestor expands, firing its events, before the view scrolls to the node.
    for (TTreeNode* node = ParentNode; node; node = node->ParentNode)
        node->SetExpanded(true);
    View.Native->scrollToItem(Native);
}

bool TTreeNode::EditText()
{
    if (!View.CanEdit(this))
        return false;
    // Any other open editor is committed before this one opens.
    View.EndEditing(false);
    MakeVisible();
    auto* editor = new QLineEdit(View.Native->viewport());
    // EndEditing finds the editor among the viewport's children by this name.
    editor->setObjectName("KelvoNodeEditor");
    editor->setText(QString::fromStdString(NodeText));
    TRect r = DisplayRect(true);
    QPoint origin = ViewportOrigin(View, *View.Native);
    // The editor is at least 80 pixels wide, and its place is turned back into viewport
    // coordinates.
    editor->setGeometry(r.Left - origin.x(), r.Top - origin.y(), std::max(r.Right - r.Left, 80), r.Bottom - r.Top);
    editor->selectAll();
    editor->show();
    editor->setFocus();
    View.EditingNode = this;
    TCustomTreeView* view = &View;
    QObject::connect(editor, &QLineEdit::returnPressed, editor, [view] { RunGuarded([view] { view->EndEditing(false); }); });
    // editingFinished also comes after Return and when the editor loses focus; IsEditing keeps the
    // editing from ending twice.
    QObject::connect(editor, &QLineEdit::editingFinished, editor, [view] {
        RunGuarded([&] {
        if (view->IsEditing())
            view->EndEditing(false);
        });
    });
    return true;
}

// --------------------------------------------------------------- TTreeNodes

TTreeNodes::~TTreeNodes() { Clear(); }

TTreeNode* TTreeNodes::InsertAt(TTreeNode* parent, int index, const std::string& text)
{
    auto* native = new QTreeWidgetItem;
    auto& list = parent ? parent->Children : Roots;
    // An index out of range is clamped: -3 becomes 0, and 99 among 4 siblings becomes 4, an
    // append.
    index = std::clamp(index, 0, int(list.size()));
    auto* node = new TTreeNode(View, parent, native);
    // The node's address is stored before the native item enters the tree, so any signal the
    // insertion causes finds the node.
    native->setData(0, NodeRole, QVariant::fromValue(reinterpret_cast<quintptr>(node)));
    if (parent)
        parent->Native->insertChild(index, native);
    else
        View.Native->insertTopLevelItem(index, native);
    // The owning list takes the node at the same index as the native item, keeping both orders
    // alike.
    list.insert(list.begin() + index, std::unique_ptr<TTreeNode>(node));
    node->IndexHint = size_t(index);
    Changed();
    node->SetText(text);
    View.NodeAdded(node);
    return node;
}

TTreeNode* TTreeNodes::Add(TTreeNode* sibling, const std::string& text)
{
    // The new node goes after the last sibling of the given one; without a sibling it becomes the
    // last root.
    TTreeNode* parent = sibling ? sibling->ParentNode : nullptr;
    return InsertAt(parent, int((parent ? parent->Children : Roots).size()), text);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const std::string& text)
{
    return InsertAt(parent, int((parent ? parent->Children : Roots).size()), text);
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* parent, const std::string& text, void* data)
{
    TTreeNode* node = AddChild(parent, text);
    node->Data = data;
    return node;
}

TTreeNode* TTreeNodes::Insert(TTreeNode* sibling, const std::string& text)
{
    if (!sibling)
        return Add(nullptr, text);
    // The new node takes the sibling's place, moving the sibling one further.
    return InsertAt(sibling->ParentNode, sibling->Index(), text);
}

void TTreeNodes::Delete(TTreeNode* node)
{
    if (!node)
        return;
    // The unique_ptr is moved out, leaving a null slot that erase finds and removes; the node
    // itself is destroyed only when doomed goes out of scope, after Changed.
    View.NodeDeleting(node);
    auto& list = node->Siblings();
    // Out of the tree first, so that nothing sees it half removed.
    std::unique_ptr<TTreeNode> doomed = std::move(list[size_t(node->Index())]);
    list.erase(std::find(list.begin(), list.end(), nullptr));
    Changed();
}

void TTreeNodes::Clear()
{
    // The roots are announced and moved out, then destroyed as the local vector goes out of scope
    // after Changed; each root's destructor announces its own descendants.
    View.Target = nullptr;
    for (auto& root : Roots)
        View.NodeDeleting(root.get());
    std::vector<std::unique_ptr<TTreeNode>> roots = std::move(Roots);
    Roots.clear();
    Changed();
}

const std::vector<TTreeNode*>& TTreeNodes::Listing() const
{
    if (ListingValid)
        return DepthFirst;
    DepthFirst.clear();
    // The sibling lists being walked, each with the place of its next node.
    std::vector<std::pair<const std::vector<std::unique_ptr<TTreeNode>>*, size_t>> open{{&Roots, 0}};
    while (!open.empty()) {
        auto& [siblings, next] = open.back();
        if (next == siblings->size()) {
            open.pop_back();
            continue;
        }
        TTreeNode* node = (*siblings)[next].get();
        ++Visits;
        // next is advanced before emplace_back, which may move the stack and leave siblings and
        // next dangling; neither is used after it.
        node->IndexHint = next++;
        node->ListedAt = int(DepthFirst.size());
        DepthFirst.push_back(node);
        open.emplace_back(&node->Children, 0);
    }
    ListingValid = true;
    return DepthFirst;
}

// Collapsed nodes are counted as well; the count covers the whole tree.
int TTreeNodes::Count() const { return int(Listing().size()); }

TTreeNode* TTreeNodes::Item(int absoluteIndex) const
{
    const std::vector<TTreeNode*>& nodes = Listing();
    if (absoluteIndex < 0 || absoluteIndex >= int(nodes.size()))
        RaiseListIndexError(absoluteIndex);
    return nodes[size_t(absoluteIndex)];
}

void TTreeNodes::BeginUpdate()
{
    // Calls nest: only the outermost BeginUpdate stops the drawing, and only its matching
    // EndUpdate restores it. An EndUpdate at zero does nothing.
    if (Updating++ > 0)
        return;
    View.Native->setUpdatesEnabled(false);
    View.RedrawChanged(false);
}

void TTreeNodes::EndUpdate()
{
    if (Updating == 0 || --Updating > 0)
        return;
    View.Native->setUpdatesEnabled(true);
    View.RedrawChanged(true);
}

// ---------------------------------------------------------- TCustomTreeView

TCustomTreeView::TCustomTreeView(TComponent* owner) : TWinControl(owner), Native(new TNativeItemTree)
{
    Native->setHeaderHidden(true);
    Native->setColumnCount(1);
    Native->setSelectionMode(QAbstractItemView::SingleSelection);
    Native->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SetTabStop(true);
    SetNativeWidget(Native);
    resize(121, 97);
    Native->setIndentation(19);
    SetColor(clWindow);
    Native->KeepRightPress = true;
    // The control sees every move over its rows, as windows do.
    Native->viewport()->setMouseTracking(true);
    ApplyDecoration();
    Native->DrawRow = [this](QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                             const TNativeItemTree::TDrawDefault& drawDefault) {
        DrawRow(painter, option, index, drawDefault);
    };
    InstallViewDrawStages(*Native, *this, ViewCanvas, OnCustomDraw, OnAdvancedCustomDraw,
                          [this](TCustomDrawStage stage, TCanvas& canvas, const TRect& client) {
                              PaintView(stage, canvas, client);
                          });
    Native->RowHeight = [this](const QModelIndex& index) {
        const TTreeNode* node = NodeOf(Native->ItemFromIndex(index));
        // A row is ItemHeight times the node's Integral; an item without a node gets one unit.
        return ItemHeight() * (node ? node->Integral() : 1);
    };
    Native->MouseSeen = [this](QMouseEvent& event) { MouseSeen(event); };
    // A gap, the state picture and the node's picture (the selected one for
    // the selected node), each as wide as its list, as TextOffset counts.
    Native->Pictures = [this](const QModelIndex& index) {
        std::vector<TItemPicture> pictures;
        const TTreeNode* node = NodeOf(Native->ItemFromIndex(index));
        if (!node || !PaintImages)
            return pictures;
        // The gap has no list; the selected node shows its SelectedIndex picture instead of its
        // ImageIndex.
        pictures.push_back({nullptr, -1, PictureGap});
        if (StateImages && node->StateIndex > 0)
            pictures.push_back({StateImages, node->StateIndex, StateImages->GetWidth()});
        if (Images)
            pictures.push_back({Images, node->Selected() ? node->SelectedIndex : node->ImageIndex,
                                Images->GetWidth()});
        return pictures;
    };
    QObject::connect(Native, &QTreeWidget::currentItemChanged,
                     [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
        RunGuarded([&] {
                         // Guard is up while the view itself changes the current item, as in the
                         // reverting step below.
                         if (Guard)
                             return;
                         bool allow = true;
                         if (OnChanging)
                             OnChanging(this, NodeOf(current), allow);
                         if (!allow) {
                             TGuard guard(Guard);
                             // Refused by OnChanging, the previous item becomes current again
                             // under the guard, and OnChange is not fired.
                             Native->setCurrentItem(previous);
                             return;
                         }
                         Change(NodeOf(current));
        });
    });
    // Expansion by the user: asked afterwards and taken back when refused.
    auto expansion = [this](QTreeWidgetItem* item, bool expanded) {
        RunGuarded([&] {
        if (Guard)
            return;
        TTreeNode* node = NodeOf(item);
        bool allow = true;
        auto& asking = expanded ? OnExpanding : OnCollapsing;
        if (asking)
            asking(this, node, allow);
        if (!allow) {
            TGuard guard(Guard);
            // The refused expansion is undone under the guard, so this handler does not run for
            // the undoing.
            item->setExpanded(!expanded);
            return;
        }
        if (expanded)
            Expand(node);
        else
            Collapse(node);
        });
    };
    QObject::connect(Native, &QTreeWidget::itemExpanded, [expansion](QTreeWidgetItem* item) { expansion(item, true); });
    QObject::connect(Native, &QTreeWidget::itemCollapsed,
                     [expansion](QTreeWidgetItem* item) { expansion(item, false); });
}

TCustomTreeView::~TCustomTreeView()
{
    // Editing is cancelled before the nodes go, so no OnEdited reaches a node being destroyed.
    EndEditing(true);
    NodeList.Clear();
}

TTreeNode* TCustomTreeView::NodeOf(const QTreeWidgetItem* native) const
{
    if (!native)
        return nullptr;
    // An item without a stored address gives 0, which is a null node.
    return reinterpret_cast<TTreeNode*>(native->data(0, NodeRole).value<quintptr>());
}

TTreeNode* TCustomTreeView::Selected() const { return NodeOf(Native->currentItem()); }

void TCustomTreeView::SetSelected(TTreeNode* node)
{
    Native->setCurrentItem(node ? node->Native : nullptr);
}

// The node whose row holds the viewport's point (1, 1), the first row in view.
TTreeNode* TCustomTreeView::TopItem() const { return NodeOf(Native->itemAt(QPoint(1, 1))); }

void TCustomTreeView::SetDropTarget(TTreeNode* node)
{
    Target = node;
    Native->viewport()->update();
}

void TCustomTreeView::SetShowButtons(bool value)
{
    Buttons = value;
    ApplyDecoration();
}

void TCustomTreeView::SetShowRoot(bool value)
{
    Root = value;
    ApplyDecoration();
}

// Root nodes take an indent of their own when they show lines or buttons.
void TCustomTreeView::ApplyDecoration() { Native->setRootIsDecorated(Root && (Buttons || ShowLines)); }

int TCustomTreeView::ItemHeight() const
{
    // The font's height plus 3, raised to the tallest picture list: a 16-pixel font gives 19, and
    // 24-pixel images make it 24.
    int height = Native->fontMetrics().height() + 3;
    if (Images)
        height = std::max(height, Images->GetHeight());
    if (StateImages)
        height = std::max(height, StateImages->GetHeight());
    return height;
}

TPoint TCustomTreeView::ScrollPosition() const
{
    return {Native->horizontalScrollBar()->value(), Native->verticalScrollBar()->value()};
}

int TCustomTreeView::TextOffset(const TTreeNode& node) const
{
    // These widths must match the entries the Pictures step puts before the text.
    int offset = PictureGap;
    if (StateImages && node.StateIndex > 0)
        offset += StateImages->GetWidth();
    if (Images)
        offset += Images->GetWidth();
    return offset;
}

void TCustomTreeView::Change(TTreeNode* node)
{
    if (OnChange)
        OnChange(this, node);
}

void TCustomTreeView::Expand(TTreeNode* node)
{
    if (OnExpanded)
        OnExpanded(this, node);
}

void TCustomTreeView::Collapse(TTreeNode* node)
{
    if (OnCollapsed)
        OnCollapsed(this, node);
}

bool TCustomTreeView::CanEdit(TTreeNode* node)
{
    if (ReadOnly)
        return false;
    bool allow = true;
    if (OnEditing)
        OnEditing(this, node, allow);
    return allow;
}

void TCustomTreeView::Edit(TTreeNode* node, std::string& text)
{
    if (OnEdited)
        OnEdited(this, node, text);
}

// The mouse on the rows reaches the control's mouse steps after the tree
// has handled it, in client coordinates.
void TCustomTreeView::MouseSeen(QMouseEvent& event) { RouteViewportMouse(*this, *Native, event); }

void TCustomTreeView::KeepMousePresses(bool value) { Native->KeepPresses = value; }

int TCustomTreeView::Indent() const { return Native->indentation(); }

void TCustomTreeView::SetIndent(int value) { Native->setIndentation(value); }

TTreeNode* TCustomTreeView::GetNodeAt(int x, int y) const
{
    // Points outside the viewport, on the border or a scroll bar, give no node.
    QPoint p = QPoint(x, y) - ViewportOrigin(*this, *Native);
    if (!Native->viewport()->rect().contains(p))
        return nullptr;
    return NodeOf(Native->itemAt(p));
}

QTreeWidget* TCustomTreeView::Tree() const { return Native; }

uint32_t TCustomTreeView::GetDialogCode() const { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

void TCustomTreeView::DrawRow(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                              const TNativeItemTree::TDrawDefault& drawDefault)
{
    TTreeNode* node = NodeOf(Native->ItemFromIndex(index));
    // Without item custom-draw handlers the row is drawn as is.
    if (!node || (!OnCustomDrawItem && !OnAdvancedCustomDrawItem)) {
        drawDefault(std::nullopt);
        return;
    }
    TCustomDrawState state = 0;
    if (node->Selected())
        state |= cdsSelected;
    if (node->Focused())
        state |= cdsFocused;
    if (!isEnabled())
        state |= cdsDisabled;
    if (HotTrack && (option.state & QStyle::State_MouseOver))
        state |= cdsHot;
    const QPoint origin = ViewportOrigin(*this, *Native);
    bool paintImages = true;
    // OnCustomDrawItem runs only at the pre-paint stage; the advanced handler runs at every stage
    // while defaultDraw stays true. PaintImages takes the handler's choice only for the default
    // drawing and goes back to true afterwards.
    DrawItemStages(ViewCanvas, painter, option.rect.translated(origin), origin, Font(), option.font,
                   [&](TCustomDrawStage stage, bool& defaultDraw) {
                       if (stage == cdPrePaint && OnCustomDrawItem)
                           OnCustomDrawItem(this, node, state, defaultDraw);
                       if (defaultDraw && OnAdvancedCustomDrawItem)
                           OnAdvancedCustomDrawItem(this, node, state, stage, paintImages, defaultDraw);
                   },
                   bool(OnAdvancedCustomDrawItem), [&](const std::optional<TRowLook>& look) {
                       PaintImages = paintImages;
                       drawDefault(look);
                       PaintImages = true;
                   });
}

THitTests TCustomTreeView::GetHitTestInfoAt(int x, int y) const
{
    QPoint p = QPoint(x, y) - ViewportOrigin(*this, *Native);
    if (THitTests outside = OutsideHitTests(p, Native->viewport()->size()))
        return outside;
    TTreeNode* node = NodeOf(Native->itemAt(p));
    if (!node)
        return htNowhere;
    TRect text = node->DisplayRect(true);
    QRect row = Native->visualItemRect(node->Native);
    int rowLeft = row.left() + ViewportOrigin(*this, *Native).x();
    int indentLeft = rowLeft - Native->indentation();
    // The tests run from right to left: past the label, on the label, on the node's picture, on
    // the state picture, in the gap, then in the indentation.
    if (x >= text.Right)
        return htOnRight;
    if (x >= text.Left)
        return htOnItem | htOnLabel;
    const int stateRight = rowLeft + PictureGap + (StateImages && node->StateIndex > 0 ? StateImages->GetWidth() : 0);
    if (x >= stateRight)
        return htOnItem | htOnIcon;
    if (x >= rowLeft + PictureGap)
        return htOnItem | htOnStateIcon;
    if (x >= rowLeft)
        return htOnIndent;
    // The indentation left of the row counts as the button only for a node that has children.
    if (x >= indentLeft && node->HasChildren())
        return htOnButton;
    return htOnIndent;
}

bool TCustomTreeView::IsEditing() const { return EditingNode != nullptr; }

void TCustomTreeView::EndEditing(bool cancel)
{
    if (!EditingNode)
        return;
    TTreeNode* node = EditingNode;
    // EditingNode is cleared first, so the editingFinished that hiding the editor may cause finds
    // no editing to end.
    EditingNode = nullptr;
    auto* editor = Native->viewport()->findChild<QLineEdit*>("KelvoNodeEditor");
    // Without an editor the node's own text is kept.
    std::string text = editor ? editor->text().toStdString() : node->Text();
    if (editor) {
        editor->hide();
        // Gone from the searches at once: the next edit may open before
        // the deletion is processed.
        editor->setObjectName(QString());
        editor->deleteLater();
    }
    // A cancelled edit drops the text without asking OnEdited.
    if (cancel)
        return;
    // OnEdited may change the text before the node takes it.
    Edit(node, text);
    node->SetText(text);
    setFocus();
}

void TCustomTreeView::FullExpand()
{
    // The listing is walked in depth-first order, so a parent expands before its children; Count
    // is read again at each step.
    for (int i = 0; i < NodeList.Count(); ++i)
        NodeList.Item(i)->SetExpanded(true);
}

void TCustomTreeView::FullCollapse()
{
    // Going backwards, deeper nodes collapse before their parents.
    for (int i = NodeList.Count(); i-- > 0;)
        NodeList.Item(i)->SetExpanded(false);
}
