/*
 * Hands out ids from a process-wide table and keeps each window's id in a Qt property on the
 * window, so repeated calls return the same id.
 */
#include "platform/forms/window_handles.h"

#include "platform/forms/controls.h"
#include "platform/system/live_object_table.h"

#include <QObject>
#include <QVariant>

#include <memory>

namespace {

TLiveObjectTable<TWinControl*>& Windows()
{
    // Allocated and never freed, so the table still exists when windows are destroyed late in
    // shutdown.
    static auto* windows = new TLiveObjectTable<TWinControl*>;
    return *windows;
}

// The property under which a window keeps its id.
constexpr const char* HandleProperty = "kelvoWindowHandle";

} // namespace

std::uint32_t WindowHandle(TWinControl* Window)
{
    if (Window == nullptr)
        return 0;
    if (const QVariant known = Window->property(HandleProperty); known.isValid())
        return known.toUInt();
    const std::uint32_t handle = Windows().Add(std::make_unique<TWinControl*>(Window));
    Window->setProperty(HandleProperty, handle);
    // Removes the id when the window is destroyed, so FindWindowByHandle then gives nullptr.
    QObject::connect(Window, &QObject::destroyed, [handle] { Windows().Remove(handle); });
    return handle;
}

TWinControl* FindWindowByHandle(std::uint32_t Handle)
{
    TWinControl* const* window = Windows().Find(Handle);
    return window != nullptr ? *window : nullptr;
}
