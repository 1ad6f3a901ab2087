#pragma once
// The user-interface declarations of the type library: picture lists, menus,
// windows, tool bars and actions. They are kept in the library under their
// identifiers and bases, but no object of the program implements them and no
// code calls them, so they declare no members of their own.

#include "platform/com/dispatch.h"
#include "platform/com/dispatch_table.h"
#include "typelib/library_ids.h"

class IImages : public IDispatch {
public:
    static constexpr GUID Iid = IID_IImages;
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

protected:
    ~IImages() = default;
};

class IMenuItem : public IDispatch {
public:
    static constexpr GUID Iid = IID_IMenuItem;
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

protected:
    ~IMenuItem() = default;
};

class IMenu : public IDispatch {
public:
    static constexpr GUID Iid = IID_IMenu;
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

protected:
    ~IMenu() = default;
};

class IMenuVerb : public IDispatch {
public:
    static constexpr GUID Iid = IID_IMenuVerb;
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

protected:
    ~IMenuVerb() = default;
};

// The one interface of the library that is not hidden.
class IWindow : public IDispatch {
public:
    static constexpr GUID Iid = IID_IWindow;
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

protected:
    ~IWindow() = default;
};

class IDocToolbar : public IDispatch {
public:
    static constexpr GUID Iid = IID_IDocToolbar;
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

protected:
    ~IDocToolbar() = default;
};

class IUserToolbar : public IDocToolbar {
public:
    static constexpr GUID Iid = IID_IUserToolbar;
    using BaseInterface = IDocToolbar;
    static const TDispatchTable& DispatchTable();

protected:
    ~IUserToolbar() = default;
};

class IUserItem : public IDispatch {
public:
    static constexpr GUID Iid = IID_IUserItem;
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

protected:
    ~IUserItem() = default;
};

class IDocToolbars : public IDispatch {
public:
    static constexpr GUID Iid = IID_IDocToolbars;
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

protected:
    ~IDocToolbars() = default;
};

class IAction : public IDispatch {
public:
    static constexpr GUID Iid = IID_IAction;
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

protected:
    ~IAction() = default;
};

// The events of an action as a plain interface (not dispatchable).
class IActionEvents : public IUnknown {
public:
    static constexpr GUID Iid = IID_IActionEvents;
    using BaseInterface = IUnknown;

protected:
    ~IActionEvents() = default;
};

// The events of an action as a dispatch-only interface; the default source
// interface of the coclass Action.
class EAction : public IDispatch {
public:
    static constexpr GUID Iid = DIID_EAction;
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

protected:
    ~EAction() = default;
};

class IActions : public IDispatch {
public:
    static constexpr GUID Iid = IID_IActions;
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

protected:
    ~IActions() = default;
};
