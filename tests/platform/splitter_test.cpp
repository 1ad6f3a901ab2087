#include "gui_application_environment.h"

#include "platform/forms/forms.h"
#include "platform/widgets/panel.h"
#include "platform/widgets/splitter.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

// Drags Splitter by (DX, DY) with the left button: press, one move, release.
void Drag(TSplitter* splitter, int dx, int dy)
{
    const QPoint start = splitter->mapToGlobal(QPoint(1, 1));
    const QPoint end = start + QPoint(dx, dy);
    auto send = [splitter](QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, splitter->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
        QApplication::sendEvent(splitter, &event);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
}

// Side-aligned panel, splitter and client panel in a 300 x 200 form; the
// splitter is 3 pixels thick and MinSize 30, so the panel may grow to
// 300 - 3 - 30 = 267 (or 200 - 3 - 30 = 167 high) and shrink to 30.
TEST(Splitter, DragResizesTheNeighbourWithinMinSizeOnBothSides)
{
    struct TCase {
        TAlign Align;
        TResizeStyle Style;
        int Delta;  // along the split direction, right or down positive
        int Size;   // the panel's width or height afterwards
    };
    const TCase cases[] = {
        {alLeft, rsUpdate, 40, 140},    {alLeft, rsPattern, -50, 50}, {alLeft, rsLine, 500, 267},
        {alLeft, rsNone, -500, 30},     {alRight, rsUpdate, -40, 140}, {alRight, rsPattern, 500, 30},
        {alRight, rsUpdate, -500, 267}, {alTop, rsUpdate, 30, 130},    {alTop, rsPattern, 500, 167},
        {alBottom, rsUpdate, 500, 30},  {alBottom, rsLine, -500, 167},
    };
    for (const TCase& c : cases) {
        TForm form(nullptr);
        form.SetClientSize(300, 200);
        const bool horizontal = c.Align == alLeft || c.Align == alRight;
        auto* side = PlaceControl<TPanel>(&form, &form, "Side", 0, 0, 100, 100);
        side->SetAlign(c.Align);
        // Placed beyond the panel on its aligned side, so the layout puts it
        // next to the panel.
        const int beyond = c.Align == alLeft || c.Align == alTop ? 150 : 0;
        auto* splitter = PlaceControl<TSplitter>(&form, &form, "Splitter1", horizontal ? beyond : 0,
                                                 horizontal ? 0 : beyond, 3, 3);
        splitter->SetAlign(c.Align);
        // Aligned to the left at first, it took the height left there.
        horizontal ? splitter->SetWidth(3) : splitter->SetHeight(3);
        splitter->ResizeStyle = c.Style;
        auto* client = PlaceControl<TPanel>(&form, &form, "Client", 0, 0, 10, 10);
        client->SetAlign(alClient);
        int moved = 0;
        splitter->OnMoved = [&](TObject*) { ++moved; };
        ASSERT_EQ(splitter->Neighbour(), side);
        form.Show();
        EXPECT_EQ(splitter->Cursor(), horizontal ? crHSplit : crVSplit);

        Drag(splitter, horizontal ? c.Delta : 0, horizontal ? 0 : c.Delta);
        const int size = horizontal ? side->Width() : side->Height();
        const int rest = horizontal ? client->Width() : client->Height();
        const int total = horizontal ? 300 : 200;
        EXPECT_EQ(size, c.Size) << int(c.Align) << " " << int(c.Style) << " " << c.Delta;
        EXPECT_EQ(rest, total - 3 - c.Size);
        EXPECT_EQ(moved, 1);
    }
}

TEST(Splitter, WithoutANeighbourNothingMoves)
{
    TForm form(nullptr);
    form.SetClientSize(300, 200);
    auto* splitter = PlaceControl<TSplitter>(&form, &form, "Splitter1", 0, 0, 3, 3);
    int moved = 0;
    splitter->OnMoved = [&](TObject*) { ++moved; };
    EXPECT_EQ(splitter->Neighbour(), nullptr);
    Drag(splitter, 50, 0);
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(splitter->Left(), 0);
}

} // namespace
