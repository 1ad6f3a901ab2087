#include "controls/images/standard_image_list.h"

#include "platform/files/decompression_stream.h"
#include "platform/drawing/bitmap.h"
#include "platform/drawing/resources.h"
#include "platform/files/memory_stream.h"
#include "platform/files/stream_errors.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// The picture bytes of a strip: as many of the L announced as the stream
// really holds. A stream that ends or breaks early gives what came before.
void CopyPicture(TStream& data, TMemoryStream& picture)
{
    try {
        std::array<uint8_t, 4> length{};
        if (data.Read(length.data(), 4) != 4)
            return;
        uint32_t left = uint32_t(length[0]) | uint32_t(length[1]) << 8 | uint32_t(length[2]) << 16 |
                        uint32_t(length[3]) << 24;
        std::array<uint8_t, 4096> buffer{};
        while (left > 0) {
            const int32_t read = data.Read(buffer.data(), int32_t(std::min<uint32_t>(left, buffer.size())));
            if (read <= 0)
                return;
            picture.Write(buffer.data(), read);
            left -= uint32_t(read);
        }
    } catch (const EStreamError&) {
        // Damaged compressed data: the picture keeps the bytes read so far.
    }
}

} // namespace

void TStandardImageList::LoadFromResource(const std::string& name)
{
    const QByteArray compressed = LoadResourceData(name);
    TMemoryStream source;
    source.Write(compressed.constData(), int32_t(compressed.size()));
    source.Seek(0, soBeginning);
    TDecompressionStream data(source);
    TMemoryStream bytes;
    CopyPicture(data, bytes);
    bytes.Seek(0, soBeginning);
    TBitmap strip;
    strip.LoadFromStream(bytes);
    const int height = GetHeight();
    TBitmap row;
    row.SetPixelFormat(pf24bit);
    row.SetSize(strip.GetWidth(), height);
    for (int k = 0; k < strip.GetHeight() / height; ++k) {
        row.Canvas().Draw(0, -k * height, strip);
        AddMasked(row, clFuchsia);
    }
}
