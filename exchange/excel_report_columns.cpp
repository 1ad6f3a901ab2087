/*
 * Keeps the captions of the three sheets' items and works out where each item of a block lands.
 * Each caption vector is built once, on its first call, and returned by reference; its order
 * follows the matching column enum. TReportColumns turns a bitmask of chosen items into column
 * numbers once, in its constructor, and answers lookups from that table afterwards.
 */
#include "exchange/excel_report_columns.h"

#include <algorithm>

const std::vector<std::string>& CoordinateColumnCaptions()
{
    static const std::vector<std::string> captions{
        "№ станции",
        "Горизонтальный угол, град. мин. сек",
        "Горизонтальное проложение, м",
        "Fa, град. мин. сек",
        "Исправленный угол, град. мин. сек",
        "Дирекционный угол, град. мин. сек",
        "Исправленный дирекционный угол, град. мин. сек",
        "Dx, м",
        "Fx, м",
        "Dx, испр., м",
        "Dy, м",
        "Fy, м",
        "Dy, испр., м",
        "Координаты, м",
        "Координаты испр., м",
        "Тип",
    };
    return captions;
}

const std::vector<std::string>& HeightColumnCaptions()
{
    static const std::vector<std::string> captions{
        "№ станции",         "Длина секции, м", "Прямое превышение, м", "Обратное превышение,м",
        "Отметка высоты, м", "Fh, м",           "Исправленная  отметка высоты, м",
    };
    return captions;
}

const std::vector<std::string>& PicketColumnCaptions()
{
    static const std::vector<std::string> captions{
        "№ точки",
        "Горизонтальный угол, град. мин. сек",
        "Горизонтальное проложение, м",
        "Вертикальный угол, град. мин. сек",
        "Дирекционный угол, град. мин. сек",
        "X, м",
        "Y, м",
        "Высота, м",
        "Тип",
    };
    return captions;
}

TReportColumns::TReportColumns(uint32_t Chosen, int ItemCount, std::vector<int> Pairs)
    : FChosen(Chosen), FColumns(ItemCount), FPairs(std::move(Pairs))
{
    // Example: Chosen 0b1011 over 4 items with no pairs gives item 0 column 1, item 1 column 2,
    // item 2 (not chosen) column 3, item 3 column 3, and LastColumn 3.
    int next = 1;
    for (int item = 0; item < ItemCount; ++item) {
        if (!IsChosen(item)) {
            FColumns[item] = item + 1;
            continue;
        }
        FColumns[item] = next;
        // A pair item reserves two adjacent columns, so the next chosen item starts two columns
        // on.
        next += IsPair(item) ? 2 : 1;
    }
    // next is one past the last column used, so with nothing chosen this gives 0, which Any reads
    // as none.
    FLastColumn = next - 1;
}

bool TReportColumns::IsPair(int Item) const
{
    // Linear search over the pair list on each call.
    return std::find(FPairs.begin(), FPairs.end(), Item) != FPairs.end();
}
