// The station index against a look at every station, while stations are
// added, renamed (through SetNumber and behind the index's back before a
// list change) and deleted in a real book.

#include "import_test_support.h"

#include "plugin-import/station_index.h"

#include <random>

namespace {

class StationIndexTest : public ImportTest {};

// The positions of the stations of Traverse called Name, by looking at each.
std::vector<int> ScannedPositions(IFieldTraverse* Traverse, const WideString& Name)
{
    std::vector<int> positions;
    for (int i = 0; i < StationCountOf(Traverse); ++i)
        if (OleGet(StationOf(Traverse, i), &IGeoPoint::Get_Number) == Name)
            positions.push_back(i);
    return positions;
}

TEST_F(StationIndexTest, AgreesWithALookAtEveryStation)
{
    auto importer = NewImporter();
    const ComPtr<IFieldTraverse> traverse = importer->NewTraverse(false);
    const std::vector<std::string> names{"A", "B", "C", "D"};
    TStationIndex index;
    std::mt19937 random(7);
    for (int step = 0; step < 400; ++step) {
        const int count = StationCountOf(traverse.Get());
        const unsigned op = random() % 10;
        if (op < 4 || count == 0) {
            const ComPtr<IFieldTraversePoint> station = OleGet(traverse, &IFieldTraverse::AddStation);
            if (random() % 2)
                SetNumber(station.Get(), names[random() % names.size()]);
        } else if (op < 7) {
            SetNumber(StationOf(traverse.Get(), int(random() % count)).Get(), names[random() % names.size()]);
        } else if (op < 9) {
            OleCall(traverse, &IFieldTraverse::DeleteStation, int(random() % count));
        } else {
            // Renamed without SetNumber, then a station taken away: the
            // changed list makes the index read it afresh.
            OleCall(StationOf(traverse.Get(), int(random() % count)), &IGeoPoint::Set_Number, u"E");
            OleCall(traverse, &IFieldTraverse::DeleteStation, count - 1);
        }
        for (const WideString name : {u"", u"A", u"B", u"C", u"D", u"E"})
            ASSERT_EQ(index.Positions(traverse.Get(), name), ScannedPositions(traverse.Get(), name)) << "step " << step;
    }
}

TEST_F(StationIndexTest, KeepsTraversesApartAndForgetsARemovedOne)
{
    auto importer = NewImporter();
    const ComPtr<IFieldTraverse> first = importer->NewTraverse(false);
    const ComPtr<IFieldTraverse> second = importer->NewTraverse(false);
    TStationIndex index;
    SetNumber(OleGet(first, &IFieldTraverse::AddStation).Get(), "A");
    SetNumber(OleGet(second, &IFieldTraverse::AddStation).Get(), "B");
    SetNumber(OleGet(second, &IFieldTraverse::AddStation).Get(), "A");
    EXPECT_EQ(index.Positions(first.Get(), u"A"), std::vector<int>{0});
    EXPECT_EQ(index.Positions(second.Get(), u"A"), std::vector<int>{1});
    EXPECT_EQ(index.Positions(second.Get(), u"B"), std::vector<int>{0});
    OleCall(Book, &IGeodesyBook::DeleteFieldTraverse, 1);
    EXPECT_TRUE(index.Positions(second.Get(), u"A").empty());
    EXPECT_EQ(index.Positions(first.Get(), u"A"), std::vector<int>{0});
}

} // namespace
