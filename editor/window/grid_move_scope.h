#pragma once
// While the book window moves one of its grids itself, the grid's Tag is 1,
// so that the grid's select-cell handlers do nothing; TGridMoveScope sets it
// for its life and puts 0 back, also when an exception passes.

#include "controls/grids/rich_grid.h"

class TGridMoveScope {
public:
    explicit TGridMoveScope(TRichGrid& Grid) : grid_(Grid) { grid_.Tag = 1; }
    ~TGridMoveScope() { grid_.Tag = 0; }
    TGridMoveScope(const TGridMoveScope&) = delete;
    TGridMoveScope& operator=(const TGridMoveScope&) = delete;

private:
    TRichGrid& grid_;
};
