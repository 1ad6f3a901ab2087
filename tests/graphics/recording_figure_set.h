#pragma once
// A figure set that logs its hooks and change masks, a tiny figure class (a
// point with a height) and a document holding recording sets: the fixtures
// of the tests of figures, sets and undo.
//
// Log lines:
//   "changed I P K"     DoFigureChanged of figure I, phase P, kind K
//   "added I P"         DoFigureAdded
//   "moved F T P"       DoFiguresMoved
//   "exchanged A B P"   DoFiguresExchanged
//   "deleted I P"       DoFigureDeleted
//   "modified M"        DoModified with mask M
//   "image I"           the stream image of figure I was written
//   "base deleted I"    the document's FigureDeleted
//
// ErrorOf gives the message of what a call raises.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/geometry/coordinate_convertors.h"
#include "foundation/streams/stream_values.h"
#include "graphics/figures.h"

using TLog = std::vector<std::string>;

class TRecordingSet : public TFigureList {
public:
    explicit TRecordingSet(TFigureBase* Base = nullptr) : TFigureList(Base) {}

    TLog Log;
    // When set, DoModified raises after logging (a failing hook).
    bool FailModified = false;

    using TEditableFigureSet::DoPut;
    using TEditableFigureSet::SetCount;

protected:
    void DoFigureChanged(TFigure* Figure, uint8_t Phase, uint8_t Kind) override
    {
        Write("changed " + std::to_string(Figure->Index()) + " " + std::to_string(Phase) + " " +
              std::to_string(Kind));
    }
    void DoFigureAdded(TFigure* Figure, uint8_t Phase) override
    {
        Write("added " + std::to_string(Figure->Index()) + " " + std::to_string(Phase));
    }
    void DoFiguresMoved(int FromIndex, int ToIndex, uint8_t Phase) override
    {
        Write("moved " + std::to_string(FromIndex) + " " + std::to_string(ToIndex) + " " + std::to_string(Phase));
    }
    void DoFiguresExchanged(int Index1, int Index2, uint8_t Phase) override
    {
        Write("exchanged " + std::to_string(Index1) + " " + std::to_string(Index2) + " " + std::to_string(Phase));
    }
    void DoFigureDeleted(TFigure* Figure, uint8_t Phase) override
    {
        Write("deleted " + std::to_string(Figure->Index()) + " " + std::to_string(Phase));
    }
    void DoModified(uint16_t Mask) override
    {
        TFigureList::DoModified(Mask);
        Write("modified " + std::to_string(Mask));
        if (FailModified)
            throw std::runtime_error("hook failed");
    }

private:
    void Write(std::string Line) { Log.push_back(std::move(Line)); }
};

// A point with a height: X/Y changes are kind 4, the height kind 5.
class TTestFigure : public TFigure {
public:
    explicit TTestFigure(TFigureSet* Set = nullptr) : TFigure(Set) {}

    TModelPoint P{0, 0};
    double H = 0;

    TModelRect GetExtent() override { return TModelRect{P.X, P.Y, P.X, P.Y}; }
    TFigureClass ClassType() const override { return &CreateFigureOf<TTestFigure>; }

    void SetPoint(const TModelPoint& Value)
    {
        CheckNotProtected();
        Modify("Перемещение точки", true, false, false, [&] { P = Value; });
    }
    void SetHeight(double Value)
    {
        CheckNotProtected();
        Modify("Изменение высоты", false, true, false, [&] { H = Value; });
    }

    void SaveToStream(TStream& Stream) const override
    {
        if (auto* recording = dynamic_cast<TRecordingSet*>(Set()))
            recording->Log.push_back("image " + std::to_string(Index()));
        StreamWriteVersion(Stream, 1);
        TFigure::SaveToStream(Stream);
        StreamWriteDouble(Stream, P.X);
        StreamWriteDouble(Stream, P.Y);
        StreamWriteDouble(Stream, H);
    }
    void LoadFromStream(TStream& Stream) override
    {
        CheckNotProtected();
        int32_t version = 0;
        StreamReadVersion(Stream, version, 1, "тестовая фигура");
        Modify("Загрузка", true, true, false, [&] {
            TFigure::LoadFromStream(Stream);
            P.X = StreamReadDouble(Stream);
            P.Y = StreamReadDouble(Stream);
            H = StreamReadDouble(Stream);
        });
    }
    void Transform(ICoordinateConvertor& Convertor) override
    {
        Modify("Преобразование", true, false, false, [&] { Convertor.Convert(P, P); });
    }
};

// Another figure class, for copies between classes.
class TOtherFigure : public TTestFigure {
public:
    using TTestFigure::TTestFigure;
    TFigureClass ClassType() const override { return &CreateFigureOf<TOtherFigure>; }
};

// A document of recording sets that logs deleted figures into their set's log.
class TTestBase : public TFigureBase {
public:
    TRecordingSet& AddSet()
    {
        Sets.push_back(std::make_unique<TRecordingSet>(this));
        Sets.back()->SetFigureClass(&CreateFigureOf<TTestFigure>);
        return *Sets.back();
    }

    int GetSetCount() const override { return int(Sets.size()); }
    TFigureSet* GetSet(int Index) const override { return Sets.at(Index).get(); }
    void FigureDeleted(TFigure* Figure) override
    {
        static_cast<TRecordingSet*>(Figure->Set())->Log.push_back("base deleted " + std::to_string(Figure->Index()));
    }

    std::vector<std::unique_ptr<TRecordingSet>> Sets;
};

// Figures at (i, 10 i) for i = 0 .. Count - 1, added to Set.
inline void AddFigures(TEditableFigureSet& Set, int Count)
{
    for (int i = 0; i < Count; ++i) {
        auto figure = std::make_unique<TTestFigure>();
        figure->P = {double(Set.GetCount()), 10.0 * Set.GetCount()};
        Set.Add(std::move(figure));
    }
}

inline TTestFigure& FigureAt(TFigureSet& Set, int Index)
{
    return *static_cast<TTestFigure*>(Set.GetFigure(Index));
}

// The message of the program's exception that Action raises; "" for none.
inline std::string ErrorOf(const std::function<void()>& Action)
{
    try {
        Action();
    } catch (const Exception& error) {
        return error.Message;
    }
    return "";
}
