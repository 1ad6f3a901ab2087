/*
 * Puts a QTabBar at the top of a custom-painted control and paints the rest as a page with a
 * raised frame. The bar's currentChanged signal becomes OnChange, but SetTabs and SetTabIndex
 * raise Setting around their own changes, so only the user's selection or ApplyAnswerField fires
 * it.
 */
#include "platform/widgets/tab_control.h"

#include "platform/forms/control_canvas.h"
#include "platform/drawing/classic_look.h"

#include <QIcon>
#include <QPixmap>
#include <QTabBar>

TTabControl::TTabControl(TComponent* owner) : TCustomControl(owner), Bar(new QTabBar(this))
{
    resize(289, 193);
    Bar->setExpanding(false);
    Bar->setDrawBase(false);
    QObject::connect(Bar, &QTabBar::currentChanged, this, [this](int) {
        if (!Setting && OnChange)
            OnChange(this);
    });
}

void TTabControl::SetTabs(const std::vector<std::string>& captions)
{
    Setting = true;
    while (Bar->count() > 0)
        Bar->removeTab(0);
    for (const std::string& caption : captions)
        Bar->addTab(QString::fromStdString(caption));
    Setting = false;
    Bar->adjustSize();
}

int TTabControl::TabCount() const { return Bar->count(); }

int TTabControl::TabIndex() const { return Bar->currentIndex(); }

void TTabControl::SetTabIndex(int value)
{
    Setting = true;
    Bar->setCurrentIndex(value);
    Setting = false;
}

void TTabControl::SetTabWidth(int value)
{
    // Any width of 0 or less clears the style sheet, so each tab is sized by its caption again.
    Bar->setStyleSheet(value > 0 ? QString("QTabBar::tab { width: %1px; }").arg(value) : QString());
    Bar->adjustSize();
}

void TTabControl::SetTabImage(int index, const QImage& image)
{
    Bar->setIconSize(image.size());
    Bar->setTabIcon(index, QIcon(QPixmap::fromImage(image)));
    Bar->adjustSize();
}

// Setting stays false here, so a changed index fires OnChange as a click would.
void TTabControl::ApplyAnswerField(const std::string& value) { Bar->setCurrentIndex(std::stoi(value)); }

void TTabControl::Paint()
{
    TCanvas& canvas = *Canvas();
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = Color();
    canvas.FillRect(ClientRect());
    TRect page = ClientRect();
    // The frame starts two pixels above the bar's bottom, where the bar, a child painted over this
    // control, covers its top edge.
    page.Top = Bar->height() - 2;
    DrawEdge(canvas.GetHandle(), page, EDGE_RAISED, BF_RECT);
}
