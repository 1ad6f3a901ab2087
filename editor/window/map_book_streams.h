#pragma once
// Books kept inside a host map. A host that can store books gives the
// window the list of its map's named streams; each stream holds one book's
// record (TGeodesyBook::SaveToStream) compressed as one zlib stream at the
// best compression, from position 0.

#include "platform/files/stream.h"

#include <memory>
#include <string>
#include <vector>

class TGeodesyBook;

// A book kept in the map: its name and its stream, which the list owns.
struct TMapBookStream {
    std::string Name;
    std::unique_ptr<TStream> Stream;
};

// The host map's books, in the host's order.
using TMapStreamList = std::vector<TMapBookStream>;

// The index of the entry called Name, letters compared without regard to
// case, as the host's list compares its names; -1 when there is none.
int IndexOfMapStream(const TMapStreamList& Streams, const std::string& Name);

// Reads Book from the stream called Name, from the stream's beginning;
// damaged data raises the stream read error. Book stays as it was when
// Streams has no such entry.
void ReadBookFromMapStream(TMapStreamList& Streams, const std::string& Name, TGeodesyBook& Book);

// Stores Book in the stream called Name, an entry (over a memory stream)
// added at the end when Streams has none; the entry's stream is emptied and
// then holds only the compressed book. The book is compressed in memory
// first, so a failure leaves the stored book as it was.
void WriteBookToMapStream(TMapStreamList& Streams, const std::string& Name, const TGeodesyBook& Book);
