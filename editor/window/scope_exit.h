#pragma once
// TOnExit: runs an action when the scope ends, also when an exception
// passes; for putting back what a dialog changed on a view.

#include <functional>
#include <utility>

class TOnExit {
public:
    explicit TOnExit(std::function<void()> Action) : action_(std::move(Action)) {}
    ~TOnExit() { action_(); }
    TOnExit(const TOnExit&) = delete;
    TOnExit& operator=(const TOnExit&) = delete;

private:
    std::function<void()> action_;
};
