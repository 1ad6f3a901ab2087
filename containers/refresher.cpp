#include "containers/refresher.h"

#include "containers/custom_container.h"
#include "platform/system/input_queue.h"
#include "platform/system/system_info.h"

#include <algorithm>

bool SuperSampling = false;
int SuperSampleFactor = 4;

TRefresher::TRefresher()
{
    Timer.SetEnabled(false);
    Timer.SetInterval(1);
    Timer.OnTimer = [this](TObject*) { Tick(); };
}

void TRefresher::Wake()
{
    Timer.SetEnabled(false);
    Timer.SetInterval(1);
    Timer.SetEnabled(true);
    Timer.OnTimer = [this](TObject*) { Tick(); };
}

void TRefresher::Stop() { Timer.SetEnabled(false); }

bool TRefresher::IsActive() const { return Timer.Enabled(); }

void TRefresher::Tick()
{
    if (!Ready || InputPending())
        return;
    Ready = false;
    struct TReady {
        bool& Flag;
        ~TReady() { Flag = true; }
    } ready{Ready};
    const TDeadline deadline = TickCount64() + RefreshTimeBudget;
    // A container may go away while another one draws: walk a copy and
    // skip the ones that left the list.
    const std::vector<TCustomContainer*> containers = ContainerList();
    auto alive = [](TCustomContainer* container) { return std::ranges::count(ContainerList(), container) > 0; };
    for (TCustomContainer* container : containers) {
        if (TickCount64() >= deadline)
            break;
        if (!alive(container) || !container->Visible() || !container->Showing())
            continue;
        try {
            container->DrawPendingContent(deadline);
        } catch (const std::exception&) {
            // One failing container does not keep the others from drawing.
        }
    }
    for (TCustomContainer* container : containers) {
        if (TickCount64() >= deadline)
            break;
        if (!alive(container))
            continue;
        if (!SuperSampling) {
            container->SuperSampleTile = -1;
            continue;
        }
        try {
            container->SuperSample(SuperSampleFactor, deadline, false);
        } catch (const std::exception&) {
            // Not retried before the content changes again.
            container->SuperSampleTile = -1;
        }
    }
    if (TickCount64() < deadline)
        Stop();
}

TRefresher& Refresher()
{
    // Lives as long as the program: containers may outlive any static.
    static auto* refresher = new TRefresher;
    return *refresher;
}
