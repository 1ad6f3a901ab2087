// The composition's stored record, version 1:
//   Integer version; Boolean StoredFlag1, StoredFlag2;
//   Integer n, n x (Double scale, Integer hot key);
//   Double MinScale, MaxScale; Byte ShowScrollBars;
//   Integer m, m x (Double centre X, Double centre Y, Double scale,
//                   String name, Integer number);
//   Integer BackColor; Byte SystemAxes; Double SystemAxesRotation.

#include "containers/composition.h"

#include "foundation/streams/stream_values.h"

namespace {

// SaveToStream writes this as the record's version, and ReadState passes it to StreamReadVersion
// as the version it expects.
constexpr int32_t CompositionVersion = 1;

// A stored text whose length is checked against what is left of the stream
// before anything is allocated for it.
std::string ReadCheckedString(TStream& Stream)
{
    // The length is read only to be checked. The position then goes back to start so that
    // StreamReadString reads the length itself again. For example, with a 100-byte stream and the
    // position at 60 after the length, a length of 50 exceeds the 40 bytes left and raises, while
    // a length of 0 is not checked.
    const int64_t start = Stream.GetPosition();
    const int32_t length = StreamReadInteger(Stream);
    if (length > 0 && length > Stream.GetSize() - Stream.GetPosition())
        RaiseStreamReadError();
    Stream.SetPosition(start);
    std::string text;
    StreamReadString(Stream, text);
    return text;
}

} // namespace

// Everything the record holds is read into this first. A read that raises partway therefore leaves
// the composition's own flags, lists and settings as they were.
struct TComposition::TStoredState {
    bool Flag1 = false;
    bool Flag2 = false;
    std::vector<TStandardScale> Scales;
    double MinScale = 0;
    double MaxScale = 0;
    bool ShowScrollBars = true;
    std::vector<TContainerBookmark> Bookmarks;
    TColor BackColor = clWindow;
    TSystemAxes Axes = saXright_Yup;
    double Rotation = 0;
};

// Fields are written in exactly the order ReadState reads them. Any change here needs the same
// change there, and a new version number.
void TComposition::SaveToStream(TStream& Stream)
{
    StreamWriteVersion(Stream, CompositionVersion);
    StreamWriteBoolean(Stream, StoredFlag1);
    StreamWriteBoolean(Stream, StoredFlag2);
    StreamWriteInteger(Stream, int32_t(StandardScales.size()));
    for (const auto& scale : StandardScales) {
        StreamWriteDouble(Stream, scale->Scale);
        StreamWriteInteger(Stream, scale->HotKey);
    }
    StreamWriteDouble(Stream, MinScale);
    StreamWriteDouble(Stream, MaxScale);
    // One byte, 1 or 0. ReadState takes any non-zero byte as true.
    StreamWriteByte(Stream, FShowScrollBars ? 1 : 0);
    StreamWriteInteger(Stream, int32_t(Bookmarks.size()));
    for (const auto& bookmark : Bookmarks) {
        StreamWriteDouble(Stream, bookmark->ViewCenter.X);
        StreamWriteDouble(Stream, bookmark->ViewCenter.Y);
        StreamWriteDouble(Stream, bookmark->ViewScale);
        StreamWriteString(Stream, bookmark->Name);
        StreamWriteInteger(Stream, bookmark->Number);
    }
    StreamWriteInteger(Stream, int32_t(BackColor));
    StreamWriteByte(Stream, uint8_t(FSystemAxes));
    StreamWriteDouble(Stream, FSystemAxesRotation);
}

void TComposition::ReadState(TStream& Stream, TStoredState& State)
{
    int32_t version = 0;
    StreamReadVersion(Stream, version, CompositionVersion, "композиция");
    State.Flag1 = StreamReadBoolean(Stream);
    State.Flag2 = StreamReadBoolean(Stream);
    // The count is read once, when the loop starts. A count of zero or below reads no scale and
    // leaves the stream at MinScale.
    for (int32_t i = 0, n = StreamReadInteger(Stream); i < n; ++i) {
        TStandardScale scale;
        scale.Scale = StreamReadDouble(Stream);
        scale.HotKey = StreamReadInteger(Stream);
        State.Scales.push_back(scale);
    }
    State.MinScale = StreamReadDouble(Stream);
    State.MaxScale = StreamReadDouble(Stream);
    State.ShowScrollBars = StreamReadByte(Stream) != 0;
    for (int32_t i = 0, n = StreamReadInteger(Stream); i < n; ++i) {
        TContainerBookmark bookmark;
        bookmark.ViewCenter.X = StreamReadDouble(Stream);
        bookmark.ViewCenter.Y = StreamReadDouble(Stream);
        bookmark.ViewScale = StreamReadDouble(Stream);
        // The name is the record's only text, and it is checked against the bytes left before its
        // buffer is allocated.
        bookmark.Name = ReadCheckedString(Stream);
        bookmark.Number = StreamReadInteger(Stream);
        State.Bookmarks.push_back(std::move(bookmark));
    }
    State.BackColor = TColor(StreamReadInteger(Stream));
    State.Axes = TSystemAxes(StreamReadByte(Stream));
    State.Rotation = StreamReadDouble(Stream);
}

// ReadState must finish before anything is assigned. Only after a complete read are the old scales
// and bookmarks cleared, so a raising read never empties them.
void TComposition::LoadFromStream(TStream& Stream)
{
    TStoredState state;
    ReadState(Stream, state);
    StoredFlag1 = state.Flag1;
    StoredFlag2 = state.Flag2;
    // Clearing destroys the old scale objects, so their automation objects from then on return
    // neutral values.
    StandardScales.clear();
    for (const TStandardScale& scale : state.Scales)
        StandardScales.push_back(std::make_unique<TStandardScale>(scale));
    MinScale = state.MinScale;
    MaxScale = state.MaxScale;
    // Scroll bars, system axes and rotation go through their setters. MinScale, MaxScale and
    // BackColor are assigned to the fields directly.
    SetShowScrollBars(state.ShowScrollBars);
    Bookmarks.clear();
    for (TContainerBookmark& bookmark : state.Bookmarks)
        Bookmarks.push_back(std::make_unique<TContainerBookmark>(std::move(bookmark)));
    BackColor = state.BackColor;
    SetSystemAxes(state.Axes);
    SetSystemAxesRotation(state.Rotation);
}
