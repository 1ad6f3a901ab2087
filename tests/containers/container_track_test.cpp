// The track loop driven by input records, the track state, snapping and
// the cursors. Expected values are worked out by hand beside each case.

#include "test_folders.h"
#include "track_fixture.h"

#include "platform/forms/menus.h"
#include "platform/widgets/scroll_bars.h"

namespace {

using ContainerTrack = TTrackFixture;

TEST_F(ContainerTrack, APointTrackEndsAtTheFirstPressAndARightReleaseCancelsIt)
{
    // Device (10, 20) becomes flat (10, 80): in this fixture flat Y is 100 minus the device y, as
    // every expected point in these tests shows.
    Click(10, 20);
    Container.Track(tkPoint, 0);
    ExpectPoints({{10, 80}});
    // A finished track has to leave Tracking off, the release recorded and no window holding the
    // mouse capture.
    EXPECT_FALSE(Container.Tracking);
    EXPECT_TRUE(Container.MouseReleased);
    EXPECT_EQ(GetCapture(), nullptr);

    // A right press and its release cancel the track with EEscapeAbort, and the same cleanup is
    // checked on that path.
    Post(WM_RBUTTONDOWN, 10, 20, MK_RBUTTON);
    Post(WM_RBUTTONUP, 10, 20);
    EXPECT_THROW(Container.Track(tkPoint, 0), EEscapeAbort);
    EXPECT_FALSE(Container.Tracking);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ContainerTrack, AnEllipseIsDraggedOrClickedTwice)
{
    // The moves in between add no points: the ellipse keeps only the press, flat (10, 90), and the
    // release, flat (30, 90).
    Post(WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
    Post(WM_MOUSEMOVE, 20, 10, MK_LBUTTON);
    Post(WM_MOUSEMOVE, 30, 10, MK_LBUTTON);
    Post(WM_LBUTTONUP, 30, 10);
    Container.Track(tkEllipse, 0);
    ExpectPoints({{10, 90}, {30, 90}});

    // Released in place: the release is ignored, the next press completes.
    Click(10, 10);
    // This second press, flat (40, 50), is what ends the track after the in-place click.
    Post(WM_LBUTTONDOWN, 40, 50, MK_LBUTTON);
    Container.Track(tkEllipse, 0);
    ExpectPoints({{10, 90}, {40, 50}});
}

TEST_F(ContainerTrack, AnAspectRectangleReleasedInPlaceStillCompletes)
{
    // As AspectFitting shows below, the fit uses 4 less each way, here 200 x 100.
    Container.TrackAspectWidth = 204;
    Container.TrackAspectHeight = 104;
    // A click without movement fits degenerately to device (50, 50)-(50, 51), which is flat y 50
    // and 49; the release completes this kind at once.
    Click(50, 50);
    Container.Track(tkAspectRect, 0);
    // The degenerate fit: one pixel below the press.
    ExpectPoints({{50, 50}, {50, 49}});
}

TEST_F(ContainerTrack, APressOnAScrollBarScrollsInsteadOfTracking)
{
    // An extent three times as high as the view gives a vertical bar.
    Container.OnGetFullExtent = [](TObject*, TFlatRect& R) { R = {0, 300, 300, -300}; };
    // Scroll bars are refreshed after the container is shown, so the bar is sized from the client
    // area before its rectangle is read.
    Container.SetScrollBars(ssVertical);
    ShowContainer(Container, 300, 200);
    Container.UpdateScrollBars();
    const TRect bar = ScrollBarRect(&Container, SB_VERT);
    // The press below is only meaningful if a vertical bar really exists.
    ASSERT_FALSE(bar.Right <= bar.Left);
    // Kept to show that the press on the bar moved the view.
    const double top = Container.ViewOrigin().Y;
    // Below its thumb, in client coordinates.
    const QPoint origin = ClientAreaOrigin(&Container);
    // The bar rectangle is in window coordinates; subtracting the client origin gives the client
    // coordinates the input records take.
    const int x = (bar.Left + bar.Right) / 2 - origin.x(), y = bar.Bottom - 40 - origin.y();
    Post(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    Post(WM_LBUTTONUP, x, y);
    // The press on the bar does not end the track; this later click does, so exactly one point is
    // expected.
    Click(10, 20);
    Container.Track(tkPoint, 0);
    // Scrolling down lowers the flat Y of the origin, since flat Y grows upwards.
    EXPECT_LT(Container.ViewOrigin().Y, top);
    ASSERT_EQ(Points().size(), 1u);
    EXPECT_NEAR(Points()[0].X, 10, 1e-9);
}

TEST_F(ContainerTrack, APressOutsideTheClientAreaCounts)
{
    // A press left of and below the client area still ends the track: device (-5, 210) is flat
    // (-5, 100 - 210) = (-5, -110).
    Click(-5, 210);
    Container.Track(tkPoint, 0);
    ExpectPoints({{-5, -110}});
}

TEST_F(ContainerTrack, TheWheelZoomsDuringATrack)
{
    TMsg wheel = MouseMessage(WM_MOUSEWHEEL, &Container, {100, 50});
    // The wheel delta sits in the high word of WParam; going through int16 and uint16 keeps a
    // negative delta within those 16 bits. 120 is one notch up.
    wheel.WParam = uintptr_t(uint16_t(int16_t(120))) << 16;
    wheel.LParam = MakeLParam(wheel.Pt.X, wheel.Pt.Y);
    PushInputMessage(wheel);
    Click(10, 20);
    Container.Track(tkPoint, 0);
    // Wheel up without keys: in by the fine step.
    EXPECT_NEAR(Container.ViewScale(), 1.1, 1e-12);
    // The wheel neither ends the track nor adds a point to it.
    EXPECT_EQ(Points().size(), 1u);
}

TEST_F(ContainerTrack, AspectFitting)
{
    struct TCase {
        TRect R;
        TRect Expected;
    };
    // Wa 204, Ha 104: w = 200, h = 100, the rectangle is twice as wide as high.
    const TCase cases[] = {
        {{0, 0, 100, 30}, {0, 0, 100, 50}},     // height from the width: 100 * 100 / 200
        {{0, 0, -100, 30}, {0, 0, -100, 50}},   // mirrored: the drag goes left and down
        {{0, 0, 40, 60}, {0, 0, 120, 60}},      // width from the height: 60 * 200 / 100
        {{0, 0, 40, -60}, {0, 0, 120, -60}},    // up and right
        {{5, 7, 100, 8}, {5, 7, 5, 8}},         // |dy| < 2: degenerate
        {{5, 7, 6, 80}, {5, 7, 5, 8}},          // |dx| < 2
    };
    // Each case keeps the press corner and moves only the far one, keeping the sign of each side
    // of the drag.
    for (const TCase& c : cases) {
        const TRect r = AspectFittedRect(c.R, 204, 104);
        EXPECT_EQ(r.Left, c.Expected.Left);
        EXPECT_EQ(r.Top, c.Expected.Top);
        // Streaming the dragged corner names the failing case.
        EXPECT_EQ(r.Right, c.Expected.Right) << c.R.Right << "," << c.R.Bottom;
        EXPECT_EQ(r.Bottom, c.Expected.Bottom) << c.R.Right << "," << c.R.Bottom;
    }
    // An aspect width of 4 leaves w = 0, so even a wide drag gives the degenerate result: the
    // press point and one pixel below it.
    const TRect small = AspectFittedRect({0, 0, 100, 30}, 4, 104);
    EXPECT_EQ(small.Right, 0);
    EXPECT_EQ(small.Bottom, 1);
}

TEST_F(ContainerTrack, APolylineEndsByEnterOrByADoubleClick)
{
    Click(10, 10);
    Click(20, 10);
    Click(20, 30);
    Key(VK_RETURN);
    // Enter ends the polyline with exactly the three clicked points.
    Container.Track(tkPolyline, 0);
    ExpectPoints({{10, 90}, {20, 90}, {20, 70}});

    Click(10, 10);
    Click(20, 10);
    Click(20, 30);
    Click(40, 30);
    // The double click comes at the place of the fourth click and ends the track without a fifth
    // point.
    Post(WM_LBUTTONDBLCLK, 40, 30, MK_LBUTTON);
    Container.Track(tkPolyline, 0);
    ExpectPoints({{10, 90}, {20, 90}, {20, 70}, {40, 70}});
}

TEST_F(ContainerTrack, BackspaceRemovesTheLastOfSeveralPoints)
{
    Pointer(100, 100);
    // With a single point, Backspace keeps it, so Enter ends with flat (10, 90) alone.
    Click(10, 10);
    Key(VK_BACK);
    Key(VK_RETURN);
    Container.Track(tkPolyline, 0);
    ExpectPoints({{10, 90}});

    Click(10, 10);
    Click(20, 10);
    Click(20, 30);
    // With three points, Backspace drops the last, flat (20, 70).
    Key(VK_BACK);
    Key(VK_RETURN);
    Container.Track(tkPolyline, 0);
    ExpectPoints({{10, 90}, {20, 90}});
}

TEST_F(ContainerTrack, TheConstructionMenuFinishesAtWhereItOpened)
{
    std::vector<bool> deleteEnabled;
    std::string items;
    // The responder answers the popup by choosing the item with the caption below, and records the
    // menu text and whether item 2 was enabled at that moment.
    SetModalResponder([&](const TModalRequest& Request) {
        TModalAnswer answer;
        if (Request.Kind == TModalKind::PopupMenu) {
            items = Request.Text;
            deleteEnabled.push_back(Container.ConstructionMenu()->Items()->Items(2)->Enabled());
            answer.Fields["Caption"] = "Закончить";
        }
        return answer;
    });
    TFlatPoint finished = UndefinedFlatPoint;
    Container.OnTrackedObject = [&](TObject*, const TFlatPoint& Pos) { finished = Pos; };
    Click(10, 10);
    Pointer(60, 40);
    // Shift is held through the right press and its release; with it the right click opens the
    // construction menu instead of cancelling.
    Keys = {VK_SHIFT};
    Post(WM_RBUTTONDOWN, 60, 40, MK_RBUTTON);
    Post(WM_RBUTTONUP, 60, 40, MK_SHIFT);
    Container.Track(tkPolyline, 0);
    // Device (60, 40) is flat (60, 60): finishing adds the point where the menu opened and reports
    // that same point through OnTrackedObject.
    ExpectPoints({{10, 90}, {60, 60}});
    // One entry shows the menu opened exactly once, with item 2 disabled while one point was
    // placed.
    EXPECT_EQ(deleteEnabled, std::vector<bool>{false});
    EXPECT_NEAR(finished.X, 60, 1e-9);
    EXPECT_NEAR(finished.Y, 60, 1e-9);
    EXPECT_NE(items.find("Перпендикуляр от створа..."), std::string::npos);
    // 15 commands and 4 separators.
    EXPECT_EQ(Container.ConstructionMenu()->Items()->Count(), 19);
    // Item 4 carries its image index and the Space shortcut.
    EXPECT_EQ(Container.ConstructionMenu()->Items()->Items(4)->ImageIndex, 1733);
    EXPECT_EQ(Container.ConstructionMenu()->Items()->Items(4)->ShortCut(), ShortCut(VK_SPACE, 0));
}

TEST_F(ContainerTrack, DigitKeysAskForConstructionsAtTheMovedPosition)
{
    // The tracking event shifts every position by half a unit.
    Container.OnTracking = [](TObject*, const TFlatPoint&, TFlatPoint& Pos) { Pos.X += 0.5; };
    // Device (100, 50) is flat (100, 50); OnTracking then makes it 100.5.
    Pointer(100, 50);
    // One keypad digit and one main-row digit are pressed, yet only one command, number 14, is
    // recorded; Escape then ends the track.
    Key(VK_NUMPAD0 + 5);
    Key('5');
    Key(VK_ESCAPE);
    EXPECT_THROW(Container.Track(tkPoint, 3), EEscapeAbort);
    ASSERT_EQ(Container.Commands.size(), 1u);
    EXPECT_EQ(Container.Commands[0].Command, 14);
    EXPECT_NEAR(Container.Commands[0].Pos.X, 100.5, 1e-9);
    EXPECT_NEAR(Container.Commands[0].Pos.Y, 50, 1e-9);
    // The transform kind given to Track travels into the command, and TrackCommand is back at -1
    // afterwards.
    EXPECT_EQ(Container.Commands[0].TransformKind, 3);
    EXPECT_EQ(Container.TrackCommand, -1);
}

TEST_F(ContainerTrack, OnTrackedClearingContinueEndsWithoutThePoint)
{
    int calls = 0;
    // Continue stays true only on the first call: the second click's handler clears it, the track
    // ends without that point and the third click is never used.
    Container.OnTracked = [&](TObject*, TFlatPoint&, bool& Continue) { Continue = ++calls < 2; };
    Click(10, 10);
    Click(20, 20);
    Click(30, 30);
    Container.Track(tkPolyline, 0);
    ExpectPoints({{10, 90}});
}

TEST_F(ContainerTrack, FilledKindsWaitForTheContent)
{
    int tracking = 0;
    Container.OnTracking = [&](TObject*, const TFlatPoint&, TFlatPoint&) { ++tracking; };
    // With Finish cleared and a redraw started, the filled rectangle still completes with two
    // points but never raises OnTracking; the divided rectangle below does.
    Container.Finish = false;
    Container.RedrawAll(true, false);
    Post(WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
    Post(WM_MOUSEMOVE, 30, 30, MK_LBUTTON);
    Post(WM_LBUTTONUP, 30, 30);
    Container.Track(tkFilledRect, 0);
    EXPECT_EQ(Points().size(), 2u);
    EXPECT_EQ(tracking, 0);

    Post(WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
    Post(WM_MOUSEMOVE, 30, 30, MK_LBUTTON);
    Post(WM_LBUTTONUP, 30, 30);
    Container.Track(tkDividedRect, 0);
    EXPECT_GT(tracking, 0);
}

TEST_F(ContainerTrack, ANestedTrackIsRefusedUnlessTheRunningOneIsSuspended)
{
    bool refused = false;
    TFlatPoint inner = UndefinedFlatPoint;
    int tracked = 0;
    // Only the second tracked point runs the nested part: a plain nested Track throws EAbort while
    // the outer one is still Tracking, PushTrackState suspends it so an inner track can run, and
    // PopTrackState brings it back.
    Container.OnTracked = [&](TObject*, TFlatPoint&, bool&) {
        if (++tracked != 2)
            return;
        try {
            Container.Track(tkPoint, 0);
        } catch (const EAbort&) {
            refused = Container.Tracking;
        }
        Container.PushTrackState();
        // One saved state while the outer track is suspended; none once it is restored.
        EXPECT_EQ(Container.SavedTrackCount(), 1);
        Click(100, 100);
        inner = Container.TrackPoint(0);
        Container.PopTrackState();
        // The rest of the outer input comes after the inner track's.
        Post(WM_LBUTTONUP, 20, 10);
        Click(30, 10);
        Key(VK_RETURN);
    };
    Click(10, 10);
    // The press is left without its release; the handler posts that release only after the inner
    // track has consumed its own click.
    Post(WM_LBUTTONDOWN, 20, 10, MK_LBUTTON);
    Container.Track(tkPolyline, 0);
    EXPECT_TRUE(refused);
    EXPECT_NEAR(inner.X, 100, 1e-9);
    // The inner click, device (100, 100), is flat (100, 0).
    EXPECT_NEAR(inner.Y, 0, 1e-9);
    // The outer track went on with its second point and the third.
    ExpectPoints({{10, 90}, {20, 90}, {30, 90}});
    EXPECT_EQ(Container.SavedTrackCount(), 0);
}

TEST_F(ContainerTrack, TheSquareMarkCoversItsBox)
{
    TBitmap bitmap;
    bitmap.SetSize(30, 30);
    bitmap.Canvas().Brush.Color = clWhite;
    bitmap.Canvas().FillRect({0, 0, 30, 30});
    bitmap.Canvas().Pen.Color = clBlack;
    // The mtSquare1 mark at (10, 10) must cover columns and rows 8 to 12, a 5 x 5 box centred on
    // the point.
    Container.MultipointTracker = mtSquare1;
    Container.DrawTrackerMark(bitmap.Canvas(), 10, 10);
    const QImage image = bitmap.Image();
    int left = 30, top = 30, right = -1, bottom = -1;
    // Bounding box of every non-white pixel; right and bottom are one past the last such pixel.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            if (QColor(image.pixel(x, y)) != Qt::white) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
    EXPECT_EQ(left, 8);
    EXPECT_EQ(top, 8);
    EXPECT_EQ(right, 13);
    EXPECT_EQ(bottom, 13);
}

TEST_F(ContainerTrack, CtrlTurnsToFifteenDegreeSteps)
{
    TTrackState& state = Container.CurrentTrackState();
    state.Kind = tkPolyline;
    // One point at the origin is the anchor for the angle snap.
    state.AddPoint() = {0, 0};
    TFlatPoint q;
    Container.SnapAngle({10, 1}, q);
    // Without Ctrl the position comes back unchanged.
    EXPECT_EQ(q.X, 10);  // no Ctrl
    EXPECT_EQ(q.Y, 1);
    Keys = {VK_CONTROL};
    // One point: direction 0 at the same distance sqrt(101).
    Container.SnapAngle({10, 1}, q);
    EXPECT_NEAR(q.X, 10.0498756, 1e-6);
    EXPECT_NEAR(q.Y, 0, 1e-9);
    // Two points: 41.99 degrees from the segment (0, 0)-(10, 0) turns to 45,
    // radius sqrt(181) = 13.4536, 13.4536 * cos 45 = 9.5131.
    state.AddPoint() = {10, 0};
    Container.SnapAngle({20, 9}, q);
    EXPECT_NEAR(q.X, 19.5131, 1e-4);
    EXPECT_NEAR(q.Y, 9.5131, 1e-4);
    state.Clear();
}

TEST_F(ContainerTrack, CellTracksSnapToCellCentres)
{
    TTrackState& state = Container.CurrentTrackState();
    state.Kind = tkCell;
    Container.TrackCellSnap = true;
    struct TCase {
        TFlatPoint Cell, P, Expected;
    };
    const TCase cases[] = {
        // 1 + 2 round(1.2) = 3, 1 + 2 round(-0.6) = -1
        {{2, 2}, {3.4, -0.2}, {3, -1}},
        // 5 + 10 round(1.8) = 25, 2.5 + 5 round(-0.9) = -2.5
        {{10, 5}, {23, -2}, {25, -2.5}},
        // No cell width: X stays; Y still snaps (1 + 2 round(0.2) = 1).
        {{0, 2}, {3.4, 1.4}, {3.4, 1}},
    };
    for (const TCase& c : cases) {
        state.CellSize = c.Cell;
        TFlatPoint p = c.P;
        // TrackMove snaps p in place, using the cell size set on the current state just above.
        Container.TrackMove(UndefinedFlatPoint, p);
        EXPECT_NEAR(p.X, c.Expected.X, 1e-12);
        EXPECT_NEAR(p.Y, c.Expected.Y, 1e-12);
    }
}

TEST_F(ContainerTrack, ShiftReversesTheSnapForOnePosition)
{
    Container.CurrentTrackState().Kind = tkPoint;
    TFlatPoint p{1.4, 2.6};
    // Without Shift nothing snaps; with Shift (1.4, 2.6) rounds to (1, 3) and SnapOn is false
    // again afterwards.
    Container.TrackMove(UndefinedFlatPoint, p);
    EXPECT_EQ(p.X, 1.4);
    Keys = {VK_SHIFT};
    Container.TrackMove(UndefinedFlatPoint, p);
    EXPECT_EQ(p.X, 1);
    EXPECT_EQ(p.Y, 3);
    EXPECT_FALSE(Container.SnapOn);
    // When the snap fails, the exception goes out of TrackMove and SnapOn is still restored to
    // false.
    Container.SnapFails = true;
    EXPECT_THROW(Container.TrackMove(UndefinedFlatPoint, p), Exception);
    EXPECT_FALSE(Container.SnapOn);
}

TEST_F(ContainerTrack, TheFormatCursorShowsItsMultipleFormWithCtrlOrShift)
{
    // Ctrl or Shift each switch the format cursor to its multiple form; with no keys it returns,
    // and fixed cursor 0 falls back to the arrow.
    SetCapture(&Container);
    Container.SetFixedCursor(CursorFormat);
    EXPECT_EQ(Container.Cursor(), CursorFormat);
    Keys = {VK_CONTROL};
    Container.UpdateCursor();
    EXPECT_EQ(Container.Cursor(), CursorFormatMulti);
    Keys = {VK_SHIFT};
    Container.UpdateCursor();
    EXPECT_EQ(Container.Cursor(), CursorFormatMulti);
    Keys = {};
    Container.UpdateCursor();
    EXPECT_EQ(Container.Cursor(), CursorFormat);
    Container.SetFixedCursor(0);
    EXPECT_EQ(Container.Cursor(), crArrow);
    ReleaseCapture();
}

TEST_F(ContainerTrack, TheCrossCursorInvertsAndRestores)
{
    Container.CrossCursorVisible = true;
    Container.CrossCursorAngle = 30;
    Container.CrossCursorPos = {100, 80};
    TPoint a1, a2, b1, b2;
    // Each line runs L each way from (100, 80): a along (sin, cos) gives (600, 946) and (-400,
    // -786), b along (-cos, sin) gives (-766, 580) and (966, -420).
    Container.GetCrossCursorLines(a1, a2, b1, b2);
    // L = 2 (300 + 200) = 1000: sin 30 L = 500, cos 30 L = 866.03.
    EXPECT_EQ(a1.X, 600);
    EXPECT_EQ(a1.Y, 946);
    EXPECT_EQ(a2.X, -400);
    EXPECT_EQ(a2.Y, -786);
    EXPECT_EQ(b1.X, -766);
    EXPECT_EQ(b1.Y, 580);
    EXPECT_EQ(b2.X, 966);
    EXPECT_EQ(b2.Y, -420);

    // At angle 0 the lines are the column x = 100 and the row y = 80, so pixels on each must
    // change; hiding sets the position to -1 and gives back the picture pixel for pixel.
    Container.CrossCursorAngle = 0;
    Container.Repaint();
    const QImage before = TScreenImage::Of(&Container).Image().copy();
    Container.ShowCrossCursor();
    const QImage shown = TScreenImage::Of(&Container).Image().copy();
    const QPoint origin = ClientAreaOrigin(&Container);
    EXPECT_NE(shown.pixel(origin + QPoint(100, 10)), before.pixel(origin + QPoint(100, 10)));
    EXPECT_NE(shown.pixel(origin + QPoint(10, 80)), before.pixel(origin + QPoint(10, 80)));
    Container.HideCrossCursor();
    EXPECT_EQ(Container.CrossCursorPos.X, -1);
    EXPECT_EQ(TScreenImage::Of(&Container).Image(), before);
}

// The feedback of a state on a white picture: (black pixels, the picture).
std::pair<int, QImage> Feedback(TTrackState& State)
{
    // The state draws on a white 120 x 100 bitmap, and only pure black pixels are counted.
    TBitmap bitmap;
    bitmap.SetSize(120, 100);
    bitmap.Canvas().Brush.Color = clWhite;
    bitmap.Canvas().FillRect({0, 0, 120, 100});
    State.Draw(bitmap.Canvas());
    const QImage image = bitmap.Image().copy();
    int black = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            black += QColor(image.pixel(x, y)) == Qt::black;
    return {black, image};
}

TEST_F(ContainerTrack, TheFeedbackInvertsWhatItCovers)
{
    TTrackState& state = Container.CurrentTrackState();
    // Device (10, 10)-(70, 50) with one division each way: x = 40, y = 30.
    state.Kind = tkDividedRect;
    state.AddPoint() = {10, 90};
    state.CursorPos = {70, 50};
    state.DivisionsX = state.DivisionsY = 1;
    auto [dotted, rect] = Feedback(state);
    rect.save(PicturePath("track_divided_rect.png"));
    int column = 0, row = 0;
    // Scans the division column x = 40 and the division row y = 30 between the corners.
    for (int i = 11; i < 50; ++i) {
        column += QColor(rect.pixel(40, i)) == Qt::black;
        row += QColor(rect.pixel(i + 10, 30)) == Qt::black;
    }
    EXPECT_GT(column, 5);  // the divisions, dotted
    EXPECT_GT(row, 5);
    // (25, 20) lies inside a cell, off every line, so it stays white.
    EXPECT_EQ(QColor(rect.pixel(25, 20)), Qt::white);
    EXPECT_LT(dotted, 2 * (60 + 40) + 60 + 40);         // dotted: fewer than all pixels

    // A filled polygon of three points and the pointer: every pixel inside
    // inverted, no outline.
    state.Clear();
    state.DivisionsX = state.DivisionsY = 0;
    state.Kind = tkFilledPolygon;
    // Device corners (10, 10), (70, 10), (70, 50) and the pointer at (10, 50) make a 60 x 40
    // rectangle, so the count is 2400 give or take one perimeter.
    state.AddPoint() = {10, 90};
    state.AddPoint() = {70, 90};
    state.AddPoint() = {70, 50};
    state.CursorPos = {10, 50};
    auto [filled, polygon] = Feedback(state);
    polygon.save(PicturePath("track_filled_polygon.png"));
    EXPECT_EQ(QColor(polygon.pixel(40, 30)), Qt::black);
    EXPECT_EQ(QColor(polygon.pixel(90, 30)), Qt::white);
    EXPECT_NEAR(filled, 60 * 40, 2 * (60 + 40));
    state.Clear();
}

TEST_F(ContainerTrack, TheCrossFollowsThePointerWithoutATrailAndGoesWithTheFocus)
{
    Container.CrossCursorVisible = true;
    Container.Repaint();
    const QImage before = TScreenImage::Of(&Container).Image().copy();
    // Moves without buttons; the cross has to follow to (70, 80) and erase itself at (50, 60).
    Container.MouseMove(0, 50, 60);
    Container.MouseMove(0, 70, 80);
    EXPECT_EQ(Container.CrossCursorPos.X, 70);
    EXPECT_EQ(Container.CrossCursorPos.Y, 80);
    const QImage shown = TScreenImage::Of(&Container).Image().copy();
    const QPoint origin = ClientAreaOrigin(&Container);
    EXPECT_EQ(shown.pixel(origin + QPoint(50, 10)), before.pixel(origin + QPoint(50, 10)));  // no trail
    EXPECT_NE(shown.pixel(origin + QPoint(70, 10)), before.pixel(origin + QPoint(70, 10)));
    // Losing the focus hides the cross and restores the picture.
    Container.Perform(CM_EXIT, 0, 0);
    EXPECT_EQ(Container.CrossCursorPos.X, -1);
    EXPECT_EQ(TScreenImage::Of(&Container).Image(), before);
}

TEST(ContainerTrackState, NeedsAContainerAndCopiesOnlyWithinIt)
{
    try {
        // A state without a container is refused with an Exception carrying this message.
        TTrackState state(nullptr);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "При создании состояния трассировки необходимо указать контейнер");
    }
    TCustomContainer a(nullptr), b(nullptr);
    TTrackState source(&a), copy(&a), other(&b);
    source.Kind = tkPolygon;
    source.AddPoint() = {1, 2};
    source.AddPoint() = {3, 4};
    source.CellSize = {5, 6};
    source.DivisionsX = 2;
    source.CursorPos = {7, 8};
    // Within one container, Assign copies the kind, points, cell size, divisions and cursor
    // position.
    copy.Assign(source);
    EXPECT_EQ(copy.Kind, tkPolygon);
    ASSERT_EQ(copy.GetPointCount(), 2);
    EXPECT_EQ(copy.GetPoint(1).X, 3);
    EXPECT_EQ(copy.CellSize.Y, 6);
    EXPECT_EQ(copy.DivisionsX, 2);
    EXPECT_EQ(copy.CursorPos.X, 7);
    try {
        // A state of another container is refused with its own message.
        other.Assign(source);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "Параметры состояния трассировки можно копировать только внутри одного контейнера");
    }
}

} // namespace
