#include "containers/navigation_modes.h"

#include "containers/custom_container.h"
#include "foundation/cursors.h"

namespace {

constexpr TModeDescription PanDescription{"Панорамирование", "Панорамирование\r\nизображения",
                                          "Режим панорамирования изображения", 351, 'P', 20, 30};

} // namespace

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
    Container->DragPan(false, mbLeft);
    Handled = true;
}
