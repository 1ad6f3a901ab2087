#pragma once
// Following the modal windows shown while something else is on the screen:
// a watch tells its owner when a modal window comes up while none it saw is
// up, and when the last of those it saw is hidden again. Modal windows
// already up when the watch began are not counted.

#include <functional>
#include <memory>

class TModalWatch {
public:
    TModalWatch(std::function<void()> OnFirstShown, std::function<void()> OnLastHidden);
    ~TModalWatch();

private:
    class TFilter;
    std::unique_ptr<TFilter> Filter;
};
