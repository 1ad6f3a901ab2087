#pragma once
// The cells of a text import whose text could not be read as a value, by
// their line in the file and the caption of their column, and the one
// message that tells the user about them after the import: their values
// stay empty in the book, and the user knows what to fix in the file.

#include <cstdint>
#include <string>
#include <vector>

class TUnreadableCells {
public:
    // The message lists this many cells and counts the rest.
    static constexpr int Listed = 10;

    void Add(int64_t Line, const std::string& Caption);
    int Count() const { return count_; }
    // "Не удалось прочитать как число: строка 3, столбец "X"; ... и еще 2.
    // Эти значения оставлены пустыми."
    std::string Message() const;
    // Shows the message as a warning when there is a cell to tell of.
    void Report() const;

private:
    struct TCell {
        int64_t Line;
        std::string Caption;
    };
    std::vector<TCell> listed_;
    int count_ = 0;
};
