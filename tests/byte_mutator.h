#pragma once
// Damaged copies of a stored document, for tests that feed a loader what a
// broken disk, a cut download or a foreign program could give it. A small
// generator with a fixed seed gives the same mutants on every run and on
// every platform; each mutant says how it was made, so that a failing one
// can be written down as a fixed case.
//
// A mutant is the original with one to three of these changes in a row:
// random bytes flipped, a 4-byte run overwritten with a boundary or a small
// integer, a byte set to a boundary value, the tail cut off, a range cut
// out, a range copied to another place.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

using TMutantBytes = std::vector<uint8_t>;

struct TMutant {
    TMutantBytes Bytes;
    std::string How;  // "flip 17^0x40; int 0x7FFFFFFF at 96; ..."
};

class TByteMutator {
public:
    TByteMutator(TMutantBytes Original, uint64_t Seed) : FOriginal(std::move(Original)), FState(Seed) {}

    TMutant Next()
    {
        TMutant mutant{FOriginal, ""};
        const int changes = 1 + static_cast<int>(Below(3));
        for (int i = 0; i < changes; ++i) {
            if (!mutant.How.empty())
                mutant.How += "; ";
            Change(mutant);
        }
        return mutant;
    }

    // The integers a count, length, identifier or version is most likely to
    // be mishandled at; 0x00800001 is one more than the longest string.
    static constexpr uint32_t BoundaryIntegers[] = {0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0, 1, 0x00800001};

    // The small integers the mutator writes are below this.
    static constexpr size_t SmallIntegerLimit = 48;

    // Writes Value little-endian over the 4 bytes at Offset, as far as the
    // bytes go.
    static void PutInteger(TMutantBytes& Bytes, size_t Offset, uint32_t Value)
    {
        for (size_t i = 0; i < 4 && Offset + i < Bytes.size(); ++i)
            Bytes[Offset + i] = static_cast<uint8_t>(Value >> (8 * i));
    }

private:
    // splitmix64: the same sequence from the same seed everywhere.
    uint64_t Random()
    {
        uint64_t z = (FState += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A number from 0 to N - 1 (0 for N = 0).
    size_t Below(size_t N) { return N == 0 ? 0 : static_cast<size_t>(Random() % N); }

    static std::string Text(const char* Format, unsigned long long A, unsigned long long B = 0,
                            unsigned long long C = 0)
    {
        char text[64];
        std::snprintf(text, sizeof text, Format, A, B, C);
        return text;
    }

    void Change(TMutant& Mutant)
    {
        TMutantBytes& bytes = Mutant.Bytes;
        if (bytes.empty()) {
            Mutant.How += "empty";
            return;
        }
        static constexpr uint8_t BoundaryBytes[] = {0, 1, 2, 0x7F, 0x80, 0xFE, 0xFF};
        switch (Below(6)) {
        case 0: {
            const size_t count = 1 + Below(4);
            for (size_t i = 0; i < count; ++i) {
                const size_t at = Below(bytes.size());
                const auto mask = static_cast<uint8_t>(1 + Below(255));
                bytes[at] ^= mask;
                Mutant.How += Text(i ? " %llu^0x%02llX" : "flip %llu^0x%02llX", at, mask);
            }
            break;
        }
        case 1: {
            // A boundary integer, or a small one: a plausible count or
            // identifier that names something else than it did.
            const size_t at = Below(bytes.size());
            const uint32_t value = Below(2) ? BoundaryIntegers[Below(std::size(BoundaryIntegers))]
                                            : static_cast<uint32_t>(Below(SmallIntegerLimit));
            PutInteger(bytes, at, value);
            Mutant.How += Text("int 0x%08llX at %llu", value, at);
            break;
        }
        case 2: {
            const size_t at = Below(bytes.size());
            const uint8_t value = BoundaryBytes[Below(std::size(BoundaryBytes))];
            bytes[at] = value;
            Mutant.How += Text("byte 0x%02llX at %llu", value, at);
            break;
        }
        case 3: {
            const size_t size = Below(bytes.size());
            bytes.resize(size);
            Mutant.How += Text("cut to %llu", size);
            break;
        }
        case 4: {
            const size_t at = Below(bytes.size());
            const size_t count = 1 + Below(std::min<size_t>(bytes.size() - at, 64));
            bytes.erase(bytes.begin() + at, bytes.begin() + at + count);
            Mutant.How += Text("cut %llu bytes at %llu", count, at);
            break;
        }
        default: {
            const size_t from = Below(bytes.size());
            const size_t count = 1 + Below(std::min<size_t>(bytes.size() - from, 64));
            const size_t to = Below(bytes.size() + 1);
            const TMutantBytes range(bytes.begin() + from, bytes.begin() + from + count);
            bytes.insert(bytes.begin() + to, range.begin(), range.end());
            Mutant.How += Text("copy %llu bytes from %llu to %llu", count, from, to);
            break;
        }
        }
    }

    TMutantBytes FOriginal;
    uint64_t FState;
};
