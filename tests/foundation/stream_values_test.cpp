/*
 * Tests the stream value helpers. Each writer is checked against its exact bytes, and values are
 * read back. NaN bit patterns must survive a round trip, truncated input must raise the read
 * error, and the string length limit, the version and signature checks, skipping and buffer counts
 * are all checked. FillHex builds the input and leaves the stream at position 0, so the first read
 * starts at the first byte. ReadErrorOf runs one read and returns the stream error's message or
 * "no error". Strings are a 4-byte length followed by windows-1251 bytes, and a mutator damages
 * runs of them to check that each read either follows the stored length or raises the read error.
 */
#include "foundation/streams/stream_values.h"

#include "foundation/numbers/values.h"
#include "platform/text/ansi_codec.h"
#include "platform/files/memory_stream.h"
#include "platform/files/stream_errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "byte_mutator.h"
#include "hex_bytes.h"

namespace {

// "01 0A FF" for the bytes of the stream.
std::string Hex(TMemoryStream& s) { return HexOf(s.Memory(), s.GetSize()); }

// A stream holding the given bytes, positioned at the start.
void FillHex(TMemoryStream& s, const std::string& hex)
{
    const std::vector<uint8_t> bytes = BytesOfHex(hex);
    s.WriteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    // WriteBuffer leaves the position at the end, so without this rewind every read would fail at
    // once.
    s.SetPosition(0);
}

// Only EStreamError is caught. Any other exception escapes and fails the test instead of coming
// back as text.
std::string ReadErrorOf(const std::function<void(TStream&)>& read, const std::string& hex)
{
    TMemoryStream s;
    FillHex(s, hex);
    try {
        read(s);
    } catch (const EStreamError& e) {
        return e.Message;
    }
    // A read that does not throw gives this text, so a missing error shows up as a message
    // mismatch.
    return "no error";
}

} // namespace

// Each value written alone, compared with its bytes worked out from the layout.
TEST(StreamValues, WritesEachValueByteForByte)
{
    struct Case {
        const char* what;
        std::function<void(TStream&)> write;
        const char* hex;
    };
    // Multi-byte values come least significant byte first: 0x12345678 is written as 78 56 34 12.
    const Case cases[] = {
        {"False", [](TStream& s) { StreamWriteBoolean(s, false); }, "00"},
        {"True", [](TStream& s) { StreamWriteBoolean(s, true); }, "01"},
        {"byte", [](TStream& s) { StreamWriteByte(s, 0xAB); }, "AB"},
        {"integer", [](TStream& s) { StreamWriteInteger(s, 0x12345678); }, "78 56 34 12"},
        {"integer -2", [](TStream& s) { StreamWriteInteger(s, -2); }, "FE FF FF FF"},
        {"integer min", [](TStream& s) { StreamWriteInteger(s, INT32_MIN); }, "00 00 00 80"},
        {"cardinal", [](TStream& s) { StreamWriteCardinal(s, 0xFFFFFFFEu); }, "FE FF FF FF"},
        {"version", [](TStream& s) { StreamWriteVersion(s, 3); }, "03 00 00 00"},
        {"double 1", [](TStream& s) { StreamWriteDouble(s, 1.0); }, "00 00 00 00 00 00 F0 3F"},
        {"double -2", [](TStream& s) { StreamWriteDouble(s, -2.0); }, "00 00 00 00 00 00 00 C0"},
        {"double -0", [](TStream& s) { StreamWriteDouble(s, -0.0); }, "00 00 00 00 00 00 00 80"},
        {"undefined", [](TStream& s) { StreamWriteDouble(s, UndefinedValue); }, "76 3B 77 30 D1 42 EE 7F"},
        {"empty NaN", [](TStream& s) { StreamWriteDouble(s, NaN); }, "00 00 00 00 00 00 F8 FF"},
        {"signalling NaN",
         [](TStream& s) { StreamWriteDouble(s, std::bit_cast<double>(uint64_t{0x7FF0000000000001})); },
         "01 00 00 00 00 00 F0 7F"},
        {"extended 1", [](TStream& s) { StreamWriteExtended(s, 1.0L); }, "00 00 00 00 00 00 00 80 FF 3F"},
        {"extended -2.5", [](TStream& s) { StreamWriteExtended(s, -2.5L); }, "00 00 00 00 00 00 00 A0 00 C0"},
        // 1/3 = 1.0101...b x 2^-2: the significand rounds up in its last bit.
        {"extended 1/3", [](TStream& s) { StreamWriteExtended(s, 1.0L / 3); }, "AB AA AA AA AA AA AA AA FD 3F"},
        {"extended undefined", [](TStream& s) { StreamWriteExtended(s, UndefinedExtended); },
         "E1 75 58 7F ED 2A B1 EC FE 7F"},
        {"empty string", [](TStream& s) { StreamWriteString(s, ""); }, "00 00 00 00"},
        {"latin string", [](TStream& s) { StreamWriteString(s, "Ab1"); }, "03 00 00 00 41 62 31"},
        // windows-1251: Х = D5, о = EE, д = E4.
        {"russian string", [](TStream& s) { StreamWriteString(s, "Ход"); }, "03 00 00 00 D5 EE E4"},
        {"signature", [](TStream& s) { StreamWriteSignature(s, "VGB"); }, "03 00 00 00 56 47 42"},
    };
    for (const auto& c : cases) {
        TMemoryStream s;
        c.write(s);
        // The case name is printed with a failure, so the failing value is known.
        EXPECT_EQ(Hex(s), c.hex) << c.what;
    }
}

TEST(StreamValues, ReadsEachValueBack)
{
    TMemoryStream s;
    // One stream holds every value in turn, so each read must consume exactly its own width or
    // every later read goes wrong.
    FillHex(s, "00 02 FF AB 78 56 34 12 FE FF FF FF FE FF FF FF "
               "00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 00 A0 00 C0 "
               "03 00 00 00 D5 EE E4 00 00 00 00");
    EXPECT_FALSE(StreamReadBoolean(s));
    EXPECT_TRUE(StreamReadBoolean(s)) << "any non-zero byte is True";
    EXPECT_TRUE(StreamReadBoolean(s));
    EXPECT_EQ(StreamReadByte(s), 0xAB);
    EXPECT_EQ(StreamReadInteger(s), 0x12345678);
    EXPECT_EQ(StreamReadInteger(s), -2);
    EXPECT_EQ(StreamReadCardinal(s), 0xFFFFFFFEu);
    EXPECT_EQ(StreamReadDouble(s), 1.0);
    EXPECT_EQ(StreamReadExtended(s), -2.5L);
    // The text starts non-empty to show that a read replaces the old contents instead of appending
    // to them.
    std::string text = "old";
    StreamReadString(s, text);
    EXPECT_EQ(text, "Ход");
    StreamReadString(s, text);
    EXPECT_EQ(text, "");
    // Every byte is consumed, and the final zero length reads no text bytes.
    EXPECT_EQ(s.GetPosition(), s.GetSize());
}

TEST(StreamValues, NaNsKeepTheirBits)
{
    const char* doubles[] = {"00 00 00 00 00 00 F8 FF", "01 00 00 00 00 00 F0 7F", "78 56 34 12 00 00 F8 7F"};
    for (const char* hex : doubles) {
        TMemoryStream in, out;
        FillHex(in, hex);
        // Reading into a double and writing it back must reproduce the exact pattern, including
        // the NaN payload and its quiet or signalling bit.
        StreamWriteDouble(out, StreamReadDouble(in));
        EXPECT_EQ(Hex(out), hex);
    }
    // Quiet and signalling NaNs of the 80-bit form, and the largest finite value.
    const char* extendeds[] = {"01 00 00 00 00 00 00 C0 FF 7F", "01 00 00 00 00 00 00 80 FF FF",
                               "FF FF FF FF FF FF FF FF FE 7F"};
    for (const char* hex : extendeds) {
        TMemoryStream in, out;
        FillHex(in, hex);
        StreamWriteExtended(out, StreamReadExtended(in));
        EXPECT_EQ(Hex(out), hex);
    }
}

TEST(StreamValues, ExtendedKeepsWhatADoubleCannot)
{
    TMemoryStream s;
    // This value differs from 1 only past a double's precision, so it survives only if the
    // extended form keeps the full significand.
    const long double v = 1.0000000000000001L;
    StreamWriteExtended(s, v);
    s.SetPosition(0);
    const long double back = StreamReadExtended(s);
    EXPECT_EQ(back, v);
    EXPECT_NE(back, 1.0L);
}

TEST(StreamValues, TruncatedValuesRaiseTheReadError)
{
    const std::string error = "Ошибка чтения из потока";
    EXPECT_EQ(ReadErrorOf([](TStream& s) { StreamReadBoolean(s); }, ""), error);
    EXPECT_EQ(ReadErrorOf([](TStream& s) { StreamReadByte(s); }, ""), error);
    EXPECT_EQ(ReadErrorOf([](TStream& s) { StreamReadInteger(s); }, "01 02 03"), error);
    EXPECT_EQ(ReadErrorOf([](TStream& s) { StreamReadCardinal(s); }, "01"), error);
    EXPECT_EQ(ReadErrorOf([](TStream& s) { StreamReadDouble(s); }, "00 00 00 00 00 00 F0"), error);
    EXPECT_EQ(ReadErrorOf([](TStream& s) { StreamReadExtended(s); }, "00 00 00 00 00 00 00 80 FF"), error);
    // Only 2 of the version's 4 bytes are present.
    EXPECT_EQ(ReadErrorOf([](TStream& s) { int32_t v; StreamReadVersion(s, v, 5, "x"); }, "01 00"), error);
    // A length that promises 5 bytes when only 2 follow fails, and so does a length field that is
    // itself cut short.
    EXPECT_EQ(ReadErrorOf([](TStream& s) { std::string t; StreamReadString(s, t); }, "05 00 00 00 41 42"), error);
    EXPECT_EQ(ReadErrorOf([](TStream& s) { std::string t; StreamReadString(s, t); }, "05 00"), error);
    EXPECT_EQ(ReadErrorOf([](TStream& s) { StreamSkip(s, 3); }, "01 02"), error);
    EXPECT_EQ(ReadErrorOf([](TStream& s) { StreamSkip(s, 70000); }, "01 02"), error);
    // A buffer read that asks for more bytes than remain fails too.
    EXPECT_EQ(ReadErrorOf([](TStream& s) { char b[2]; StreamReadBuffer(s, b, 2); }, "01"), error);
}

TEST(StreamValues, StringLengthLimit)
{
    // Exactly the limit is read whole.
    {
        TMemoryStream s;
        // 8388608 is the limit; SetSize makes room for the text, and only its first and last bytes
        // are set, which shows the whole run was read.
        StreamWriteInteger(s, 8388608);
        s.SetSize(4 + 8388608);
        s.Memory()[4] = 'a';
        s.Memory()[4 + 8388607] = 'z';
        s.SetPosition(0);
        std::string text;
        StreamReadString(s, text);
        ASSERT_EQ(text.size(), 8388608u);
        EXPECT_EQ(text.front(), 'a');
        EXPECT_EQ(text.back(), 'z');
    }
    // One more is refused before any text is read.
    for (const char* length : {"01 00 80 00", "FF FF FF 7F"}) {
        TMemoryStream s;
        FillHex(s, std::string(length) + " 41 42 43");
        std::string text = "kept";
        try {
            StreamReadString(s, text);
            ADD_FAILURE() << length << " accepted";
        } catch (const EStreamError& e) {
            EXPECT_EQ(e.Message, "Ошибка чтения из потока");
        }
        // Only the length field is consumed, and the caller's text is left as it was.
        EXPECT_EQ(s.GetPosition(), 4) << length;
        EXPECT_EQ(text, "kept");
    }
}

TEST(StreamValues, NegativeStringLengthReadsAsEmptyText)
{
    // FF FF FF FF is -1 and 00 00 00 80 is INT32_MIN. Both read as empty text and consume only the
    // 4 length bytes, which leaves 41 42 43 for the next read.
    for (const char* length : {"FF FF FF FF", "00 00 00 80"}) {
        TMemoryStream s;
        FillHex(s, std::string(length) + " 41 42 43");
        std::string text = "kept";
        StreamReadString(s, text);
        EXPECT_EQ(text, "") << length;
        EXPECT_EQ(s.GetPosition(), 4) << length;
    }
}

// Runs of strings damaged with a fixed seed: each string reads as its stored
// length says (empty for a length of 0 or less), or the read stops with the
// read error where the length is over the limit or the text is cut short.
TEST(StreamValues, DamagedStringsReadAsStoredOrRaiseTheReadError)
{
    const std::vector<std::string> texts = {"Ход 1", "", "Пункт полигонометрии", std::string(300, 'z'), "ёЁ№"};
    TMemoryStream original;
    for (const std::string& text : texts)
        StreamWriteString(original, text);
    // The mutator's sequence is fixed, so a failing index together with its How text names a
    // mutant that can be rebuilt.
    TByteMutator mutator(TMutantBytes(original.Memory(), original.Memory() + original.GetSize()), 1251);
    // The loop stops at the first failure, so one broken rule does not flood the log with up to
    // 2000 traces.
    for (int i = 0; i < 2000 && !testing::Test::HasFailure(); ++i) {
        const TMutant mutant = mutator.Next();
        SCOPED_TRACE("mutant " + std::to_string(i) + ": " + mutant.How);
        const TMutantBytes& bytes = mutant.Bytes;
        TMemoryStream s;
        // An empty mutant writes nothing, so the stream stays empty and the first read must fail.
        if (!bytes.empty())
            s.WriteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
        s.SetPosition(0);
        size_t at = 0;
        for (size_t k = 0; k < texts.size(); ++k) {
            // What the layout says comes next: a 4-byte length, then that
            // many windows-1251 bytes.
            int64_t length = -1;
            bool readable = at + 4 <= bytes.size();
            if (readable) {
                // The four bytes are joined little-endian into 32 bits and then sign-extended
                // through int32_t, so FF FF FF FF gives -1, not 4294967295. The top byte is
                // widened to uint32_t before the shift by 24.
                length = static_cast<int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                              uint32_t{bytes[at + 3]} << 24);
                // A negative length counts as zero text bytes, so it is readable as long as the 4
                // length bytes are there.
                readable = length <= MaxStreamStringLength && at + 4 + std::max<int64_t>(length, 0) <= bytes.size();
            }
            std::string text = "kept";
            if (!readable) {
                EXPECT_THROW(StreamReadString(s, text), EStreamError);
                // After a failed read the position is not predicted, so checking stops for this
                // mutant.
                break;
            }
            StreamReadString(s, text);
            const size_t count = length > 0 ? static_cast<size_t>(length) : 0;
            // The expected text is the raw bytes converted from windows-1251, whatever damage
            // those bytes carry.
            EXPECT_EQ(text, AnsiToUtf8(std::string(bytes.begin() + at + 4, bytes.begin() + at + 4 + count)));
            at += 4 + count;
            EXPECT_EQ(s.GetPosition(), static_cast<int64_t>(at));
        }
    }
}

TEST(StreamValues, OverlongStringIsNotWritten)
{
    TMemoryStream s;
    try {
        // This string is one byte over the limit. The write is refused, and nothing reaches the
        // stream, not even the length.
        StreamWriteString(s, std::string(8388609, 'a'));
        FAIL() << "written";
    } catch (const EStreamError& e) {
        EXPECT_EQ(e.Message, "Ошибка записи в поток");
    }
    EXPECT_EQ(s.GetSize(), 0);
}

TEST(StreamValues, Signatures)
{
    // match is true when the stored signature equals expected or a non-empty alternative. The
    // comparison is case-sensitive, and an empty alternative is not matched even by an empty
    // stored signature.
    struct Case { const char* stored; const char* expected; const char* alternative; bool match; };
    const Case cases[] = {
        {"VGB", "VGB", "", true},
        {"vgb", "VGB", "", false},
        {"", "VGB", "", false},
        {"OLD", "VGB", "OLD", true},
        {"NEW", "VGB", "OLD", false},
        {"Книга", "Книга", "", true},
    };
    for (const auto& c : cases) {
        TMemoryStream s;
        StreamWriteSignature(s, c.stored);
        // The marker byte after the signature shows how much the read consumed.
        StreamWriteByte(s, 0x5A);
        s.SetPosition(0);
        EXPECT_EQ(StreamReadSignature(s, c.expected, c.alternative), c.match) << c.stored;
        EXPECT_EQ(StreamReadByte(s), 0x5A) << "the signature is consumed either way";
    }
}

TEST(StreamValues, VersionCheck)
{
    const std::string prefix =
        "Необходимо обновить версию программы, т.к. произошла ошибка версии при считывании ";
    struct Case { int32_t stored; int32_t max; const char* name; const char* error; };
    // A version up to max passes, and a greater one is refused, except where max is -2147483647 or
    // INT32_MIN: there the cases pass any stored value. The name is trimmed of spaces and tabs and
    // put in brackets, and an empty or blank name gives a fixed word instead.
    const Case cases[] = {
        {3, 3, "точка", nullptr},
        {-5, 3, "точка", nullptr},
        {INT32_MAX, -2147483647, "точка", nullptr},
        {INT32_MAX, INT32_MIN, "точка", nullptr},
        {-2147483646, -2147483647, "", nullptr},
        {4, 3, "  ход \t", "[ход]"},
        {4, 3, "", "объекта"},
        {4, 3, "   ", "объекта"},
        {0, -1, "survey point", "[survey point]"},
    };
    for (const auto& c : cases) {
        TMemoryStream s;
        StreamWriteVersion(s, c.stored);
        s.SetPosition(0);
        // The version starts at 99, so the check shows that the stored value is handed back even
        // when the read throws.
        int32_t version = 99;
        try {
            StreamReadVersion(s, version, c.max, c.name);
            EXPECT_EQ(c.error, nullptr) << c.stored << " passed";
        } catch (const EVersionMismatch& e) {
            ASSERT_NE(c.error, nullptr) << c.stored << " refused";
            EXPECT_EQ(e.Message, prefix + c.error);
        }
        EXPECT_EQ(version, c.stored) << "the version is handed back either way";
        EXPECT_EQ(s.GetPosition(), 4);
    }
}

TEST(StreamValues, SkipDiscardsExactly)
{
    // Zero and negative counts skip nothing. The other counts sit on either side of 256 and 65536,
    // and 200000 stops one byte short of the end.
    for (int32_t count : {0, -3, 1, 256, 257, 65536, 65537, 200000}) {
        TMemoryStream s;
        s.SetSize(200001);
        s.SetPosition(0);
        StreamSkip(s, count);
        EXPECT_EQ(s.GetPosition(), count > 0 ? count : 0) << count;
    }
}

TEST(StreamValues, BufferFunctionsReturnTheCount)
{
    TMemoryStream s;
    EXPECT_EQ(StreamWriteBuffer(s, "abcd", 4), 4);
    s.SetPosition(0);
    char buf[4];
    EXPECT_EQ(StreamReadBuffer(s, buf, 4), 4);
    // A zero count reads nothing and returns 0 even at the end of the stream.
    EXPECT_EQ(StreamReadBuffer(s, buf, 0), 0);
}

TEST(StreamValues, RaiseFunctions)
{
    EXPECT_THROW(RaiseStreamWriteError(), EStreamError);
    EXPECT_THROW(RaiseStreamReadError(), EStreamError);
    try {
        // The message passed in comes back unchanged on the exception.
        RaiseStreamError("Испорченная запись");
    } catch (const EStreamError& e) {
        EXPECT_EQ(e.Message, "Испорченная запись");
    }
}
