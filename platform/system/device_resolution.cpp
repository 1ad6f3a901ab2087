/*
 * Reads the logical horizontal DPI of a device or screen; a null pointer keeps the member default
 * of 96.
 */
#include "platform/system/device_resolution.h"

#include <QPaintDevice>
#include <QScreen>

TDeviceResolution::TDeviceResolution(const QPaintDevice* Device)
{
    if (Device)
        dpi_ = Device->logicalDpiX();
}

TDeviceResolution::TDeviceResolution(const QScreen* Screen)
{
    if (Screen)
        dpi_ = Screen->logicalDotsPerInchX();
}
