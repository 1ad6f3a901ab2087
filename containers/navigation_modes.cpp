/*
 * Three navigation modes that share one pattern. Each fills its description from a constant
 * through Describe and always reports itself enabled. Each shows its own cursor and, on a left
 * press, hands the whole action to the container: ZoomInByRect, ZoomOutByRect or DragPan. A press
 * of any other button returns with Handled untouched, so the container can act on it itself.
 */
#include "containers/navigation_modes.h"

#include "containers/custom_container.h"
#include "foundation/cursors/cursors.h"

namespace {

constexpr TModeDescription ZoomInDescription{"Увеличение", "Увеличение\r\nизображения",
                                             "Режим увеличения изображения", 348, 'I', 20, 10};
constexpr TModeDescription ZoomOutDescription{"Уменьшение", "Уменьшение\r\nизображения",
                                              "Режим уменьшения изображения", 349, 'O', 20, 20};
constexpr TModeDescription PanDescription{"Панорамирование", "Панорамирование\r\nизображения",
                                          "Режим панорамирования изображения", 351, 'P', 20, 30};

} // namespace

void TContainerModeZoomIn::GetDescription(std::string& Caption, std::string& Hint, std::string& LongCaption,
                                          int& ImageIndex, bool& Enabled, TShortCut& ShortCut, int& Group,
                                          int& Order)
{
    Describe(ZoomInDescription, Caption, Hint, LongCaption, ImageIndex, ShortCut, Group, Order);
    // Set here and not by Describe; unlike modes whose availability comes from the container,
    // these are never disabled.
    Enabled = true;
}

TCursor TContainerModeZoomIn::GetCursor(TShiftState, int, int) { return CursorZoomIn; }

void TContainerModeZoomIn::MouseDown(TMouseButton Button, TShiftState, int, int, bool& Handled)
{
    // Handled stays as it came, which lets the container treat right and middle presses in its own
    // way.
    if (Button != mbLeft)
        return;
    // The container does the tracking and the zooming; the mode only picks the action and marks
    // the press as used.
    Container->ZoomInByRect();
    Handled = true;
}

void TContainerModeZoomOut::GetDescription(std::string& Caption, std::string& Hint, std::string& LongCaption,
                                           int& ImageIndex, bool& Enabled, TShortCut& ShortCut, int& Group,
                                           int& Order)
{
    Describe(ZoomOutDescription, Caption, Hint, LongCaption, ImageIndex, ShortCut, Group, Order);
    Enabled = true;
}

TCursor TContainerModeZoomOut::GetCursor(TShiftState, int, int) { return CursorZoomOut; }

void TContainerModeZoomOut::MouseDown(TMouseButton Button, TShiftState, int, int, bool& Handled)
{
    if (Button != mbLeft)
        return;
    Container->ZoomOutByRect();
    Handled = true;
}

void TContainerModePan::GetDescription(std::string& Caption, std::string& Hint, std::string& LongCaption,
                                       int& ImageIndex, bool& Enabled, TShortCut& ShortCut, int& Group, int& Order)
{
    Describe(PanDescription, Caption, Hint, LongCaption, ImageIndex, ShortCut, Group, Order);
    Enabled = true;
}

TCursor TContainerModePan::GetCursor(TShiftState, int, int) { return CursorPan; }

void TContainerModePan::MouseDown(TMouseButton Button, TShiftState, int, int, bool& Handled)
{
    if (Button != mbLeft)
        return;
    // Handled is set only after DragPan returns, so the press counts as used by this mode.
    Container->DragPan(false, mbLeft);
    Handled = true;
}
