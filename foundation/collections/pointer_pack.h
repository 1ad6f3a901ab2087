#pragma once
// A value pack of pointers in ascending address order, optionally with one
// 32-bit data word per pointer that takes no part in the order; and the
// functions the figure sets use on such packs.

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/collections/value_pack.h"

class TPointerPack : public TValuePack {
public:
    explicit TPointerPack(bool WithData);

    bool WithData() const { return withData_; }

    // Adds P (with data 0 when the pack has data words).
    void Add(void* P, bool Duplicates);
    // Adds P with its data word; without data words Data is dropped.
    void AddWithData(void* P, std::int32_t Data, bool Duplicates);
    bool Remove(void* P, bool All);
    bool Contains(void* P) const;
    // Every pointer in ascending order.
    void Enumerate(const std::function<void(void* P)>& Callback);

    // -1, 0 or 1 as address A is below, equal to or above address B (signed).
    virtual int ComparePointers(void* A, void* B) const;

    // The pointer and the data word of a value of this pack.
    static void* ValuePointer(const void* Value);
    static std::int32_t ValueData(const void* Value);

protected:
    int GetValueSize() const override;
    int Compare(const void* A, const void* B) const override;
    void CopyValue(void* Dest, const void* Source) const override;

private:
    bool withData_;
};

// The data word of the value at Index; 0 (Index not tested) without data words.
std::int32_t GetPackData(const TPointerPack& Pack, int Index);
// Sets the data word of the value at Index; nothing without data words.
void SetPackData(TPointerPack& Pack, int Index, std::int32_t Value);
// Removes P; All is honoured only by a pack without data words.
bool RemovePointer(TPointerPack& Pack, void* P, bool All);
// The position of P in ascending order, or -1.
int PointerIndexOf(const TPointerPack& Pack, void* P);
// Every pointer in ascending order.
void EnumeratePointers(TPointerPack& Pack, const std::function<void(void* P)>& Callback);
// Replaces the contents of List with the pointers in ascending order;
// nothing when List is null.
void PackToList(TPointerPack& Pack, std::vector<void*>* List);
