/*
 * Reads and writes books in the host map's named streams. IndexOfMapStream does the lookup for
 * both of the other functions. Reading rewinds the entry and decompresses from its start into the
 * book. Writing compresses the whole book into a memory buffer first, and only then finds or adds
 * the entry and overwrites it.
 */
#include "editor/window/map_book_streams.h"

#include "platform/files/compression_stream.h"
#include "platform/files/decompression_stream.h"
#include "platform/files/memory_stream.h"
#include "platform/text/text_case.h"
#include "survey/geodesy_book.h"

namespace {

constexpr int BestCompression = 9;

} // namespace

int IndexOfMapStream(const TMapStreamList& Streams, const std::string& Name)
{
    for (size_t i = 0; i < Streams.size(); ++i)
        if (AnsiCompareText(Streams[i].Name, Name) == 0)
            return static_cast<int>(i);
    return -1;
}

void ReadBookFromMapStream(TMapStreamList& Streams, const std::string& Name, TGeodesyBook& Book)
{
    const int index = IndexOfMapStream(Streams, Name);
    if (index < 0)
        return;
    TStream& stored = *Streams[size_t(index)].Stream;
    // A previous read or write leaves the stream's position at its end, so it is moved back to 0
    // before decompressing.
    stored.SetPosition(0);
    TDecompressionStream data(stored);
    Book.LoadFromStream(data);
}

void WriteBookToMapStream(TMapStreamList& Streams, const std::string& Name, const TGeodesyBook& Book)
{
    TMemoryStream compressed;
    {
        TCompressionStream data(BestCompression, compressed);
        Book.SaveToStream(data);
        data.Finish();
    }
    int index = IndexOfMapStream(Streams, Name);
    if (index < 0) {
        Streams.push_back({Name, std::make_unique<TMemoryStream>()});
        index = static_cast<int>(Streams.size()) - 1;
    }
    TStream& stored = *Streams[size_t(index)].Stream;
    // Emptying the stream before writing means a book shorter than the one stored before leaves no
    // bytes of the old record behind it.
    stored.SetSize(0);
    stored.SetPosition(0);
    stored.WriteBuffer(compressed.Memory(), static_cast<int32_t>(compressed.GetSize()));
}
