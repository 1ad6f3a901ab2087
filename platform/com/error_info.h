#pragma once
// Error information: the description of the last failure that an object
// reports besides its failure result. Each thread has one slot; a failing
// member fills it (SetErrorInfo), the caller takes it out (GetErrorInfo).

#include "platform/com/unknown.h"

#include <cstdint>
#include <string>

// Read side of an error description.
class IErrorInfo : public IUnknown {
public:
    static constexpr GUID Iid = GuidLiteral("{1CF2B120-547D-101B-8E65-08002B2BBA3B}");
    using BaseInterface = IUnknown;

    // The interface that defined the error.
    virtual HRESULT GetGUID(GUID* guid) = 0;
    // The programmatic identifier of the class that raised it.
    virtual HRESULT GetSource(std::u16string* source) = 0;
    virtual HRESULT GetDescription(std::u16string* description) = 0;
    virtual HRESULT GetHelpFile(std::u16string* helpFile) = 0;
    virtual HRESULT GetHelpContext(uint32_t* helpContext) = 0;

protected:
    ~IErrorInfo() = default;
};

// Write side of the object CreateErrorInfo makes.
class ICreateErrorInfo : public IUnknown {
public:
    static constexpr GUID Iid = GuidLiteral("{22F03340-547D-101B-8E65-08002B2BBA3B}");
    using BaseInterface = IUnknown;

    virtual HRESULT SetGUID(const GUID& guid) = 0;
    virtual HRESULT SetSource(const std::u16string& source) = 0;
    virtual HRESULT SetDescription(const std::u16string& description) = 0;
    virtual HRESULT SetHelpFile(const std::u16string& helpFile) = 0;
    virtual HRESULT SetHelpContext(uint32_t helpContext) = 0;

protected:
    ~ICreateErrorInfo() = default;
};

// Tells a caller whether an interface of the object reports error
// information with its failures.
class ISupportErrorInfo : public IUnknown {
public:
    static constexpr GUID Iid = GuidLiteral("{DF0B3D60-548F-101B-8E65-08002B2BBA3B}");
    using BaseInterface = IUnknown;

    // S_OK when the interface Iid does, S_FALSE when not.
    virtual HRESULT InterfaceSupportsErrorInfo(const IID& iid) = 0;

protected:
    ~ISupportErrorInfo() = default;
};

// A new, empty error description (its object answers IErrorInfo too).
HRESULT CreateErrorInfo(ICreateErrorInfo** info);

// Puts Info (null clears) into the calling thread's slot, replacing what was
// there. Reserved must be 0.
HRESULT SetErrorInfo(uint32_t reserved, IErrorInfo* info);

// Takes the calling thread's error description out of its slot: S_OK and
// the description, or S_FALSE and null when there is none.
HRESULT GetErrorInfo(uint32_t reserved, IErrorInfo** info);
