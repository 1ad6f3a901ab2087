/*
 * Gives track tests a counting container that records each construction command and whose snap can
 * be switched on or made to throw. The fixture shows that container, answers key-state queries
 * from the Keys set, and scripts mouse and key records into the input queue. Tests post records
 * with Post, Click or Key, place the real pointer with Pointer, run a track, and then read the
 * container's track points through Points or ExpectPoints. TearDown puts back the key-state query
 * and the modal responder and switches the right-click construction menu off, so none of them
 * leaks into the next test.
 */
#pragma once
// A shown container for track tests, 300 x 200 at scale 1 with the flat
// point (0, 100) at the top-left corner (device (x, y) is flat (x, 100 - y)),
// input records to post and keys from a replaced key-state table.

#include "container_fixture.h"
#include "counting_container.h"

#include "platform/system/input_queue.h"
#include "platform/system/key_state.h"
#include "platform/forms/modal_responder.h"
#include "platform/system/virtual_keys.h"

#include <QCursor>

#include <cmath>
#include <set>
#include <vector>

class TTrackContainer : public TCountingContainer {
public:
    using TCountingContainer::TCountingContainer;

    void ConstructionCommand(const TFlatPoint& Pos, TTransformKind TransformKind) override
    {
        Commands.push_back({TrackCommand, Pos, TransformKind});
    }
    // A snap that rounds to whole units while switched on.
    bool GetSnapEnabled() override { return SnapOn; }
    void SetSnapEnabled(bool Value) override { SnapOn = Value; }
    void SnapPoint(const TFlatPoint& P, int, TFlatPoint& Q) override
    {
        if (SnapFails)
            throw Exception("snap");
        // With snap on, (2.4, 7.6) becomes (2, 8); with it off the point passes through unchanged.
        // SnapFails throws before either happens.
        Q = SnapOn ? TFlatPoint{std::round(P.X), std::round(P.Y)} : P;
    }

    struct TCommand {
        int Command;
        TFlatPoint Pos;
        TTransformKind TransformKind;
    };
    std::vector<TCommand> Commands;
    bool SnapOn = false;
    bool SnapFails = false;
};

class TTrackFixture : public testing::Test {
protected:
    void SetUp() override
    {
        // A key counts as held only while its code is in Keys; every other key reads as up.
        SetAsyncKeyStateOverride([this](uint16_t Key) { return Keys.count(Key) > 0; });
        Container.SetScrollBars(ssNone);
        ShowContainer(Container, 300, 200);
        Container.SetViewScale(1);
        Container.SetViewOrigin({0, 100});
        Container.DrawContentNow();
    }
    void TearDown() override
    {
        SetAsyncKeyStateOverride({});
        SetModalResponder(nullptr);
        ConstructionMenuOnRightClick = false;
    }
    void Post(uint32_t Message, int X, int Y, uintptr_t Buttons = 0)
    {
        PushInputMessage(MouseMessage(Message, &Container, {X, Y}, Buttons));
    }
    void Click(int X, int Y)
    {
        Post(WM_LBUTTONDOWN, X, Y, MK_LBUTTON);
        Post(WM_LBUTTONUP, X, Y);
    }
    void Key(uint16_t VirtualKey) { PushInputMessage(KeyMessage(WM_KEYDOWN, VirtualKey, &Container)); }
    void Pointer(int X, int Y)
    {
        // Moves the real cursor, in screen coordinates, for code that reads the cursor position
        // instead of the posted records.
        const TPoint screen = Container.ClientToScreen({X, Y});
        QCursor::setPos(screen.X, screen.Y);
    }
    std::vector<TFlatPoint> Points()
    {
        std::vector<TFlatPoint> points;
        for (const TFlatPoint* p : Container.GetTrackPoints())
            points.push_back(*p);
        return points;
    }
    void ExpectPoints(std::vector<TFlatPoint> Expected)
    {
        const std::vector<TFlatPoint> got = Points();
        // ASSERT returns from this helper before indexing past a shorter list; the streamed index
        // names the point that differs.
        ASSERT_EQ(got.size(), Expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].X, Expected[i].X, 1e-9) << i;
            EXPECT_NEAR(got[i].Y, Expected[i].Y, 1e-9) << i;
        }
    }

    std::set<uint16_t> Keys;
    TTrackContainer Container{nullptr};
};
