#pragma once
// The horizontal resolution, in pixels per inch, of whatever a length is
// drawn on. Lengths shown on no particular device use the customary 96.

class QPaintDevice;
class QScreen;

class TDeviceResolution {
public:
    // No device: 96 pixels per inch.
    TDeviceResolution() = default;
    // A paint device's logical horizontal resolution; 96 when Device is null.
    TDeviceResolution(const QPaintDevice* Device);
    // A screen's logical horizontal resolution; 96 when Screen is null.
    TDeviceResolution(const QScreen* Screen);

    // Pixels per inch along X.
    double DpiX() const { return dpi_; }

private:
    double dpi_ = 96;
};
