/*
 * Each getter keeps one function-local buffer, created on its first call and destroyed at exit,
 * which Get replaces only when asked for more items than it holds.
 */
#include "foundation/collections/scratch_buffers.h"

#include <memory>

namespace {

template <typename T>
class TScratchBuffer {
public:
    T* Get(int count)
    {
        if (count > capacity_) {
            items_.reset();  // free the old one first: its content is not kept
            // make_unique_for_overwrite leaves the new items uninitialized.
            items_ = std::make_unique_for_overwrite<T[]>(size_t(count));
            capacity_ = count;
        }
        return items_.get();
    }

private:
    std::unique_ptr<T[]> items_;
    int capacity_ = 0;
};

}  // namespace

TPoint* GetPointBuffer(int Count)
{
    static TScratchBuffer<TPoint> buffer;
    return buffer.Get(Count);
}

TDoublePoint* GetDoublePointBuffer(int Count)
{
    static TScratchBuffer<TDoublePoint> buffer;
    return buffer.Get(Count);
}
