#pragma once
// INamedBlockStore: the automation interface of an outside store (a host
// map's document) that keeps blocks of bytes under names. A record
// collection can be stored there; of the store's members only the three
// below are used, so only they are declared (in the outside interface they
// follow other members that this program never calls). The identifier is
// the program's own.

#include "platform/com/dispatch.h"
#include "platform/text/wide_string.h"

#include <cstdint>

class INamedBlockStore : public IDispatch {
public:
    static constexpr GUID Iid = GuidLiteral("{DADD394B-98D8-461C-8E42-CA1E47602ECB}");
    using BaseInterface = IDispatch;

    // Stores the Size bytes at Data under Name, replacing a block of that name.
    virtual HRESULT WriteBlock(const WideString& name, const void* data, int32_t size) = 0;
    // Copies up to Size bytes of the block Name to Data; *Read receives the
    // number copied.
    virtual HRESULT ReadBlock(const WideString& name, void* data, int32_t size, int32_t* read) = 0;
    // *Size receives the length of the block Name (0 when there is none).
    virtual HRESULT GetBlockSize(const WideString& name, int32_t* size) = 0;

protected:
    ~INamedBlockStore() = default;
};
