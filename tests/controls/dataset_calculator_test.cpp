/*
 * Tests the dataset calculator against an in-memory record source. Expressions that start with "#"
 * aggregate a field over the records, and any other expression is evaluated on the current record
 * with the fields as variables. TFakeSource serves rows of strings through TRecordSource, and each
 * TField reads its column from the owner's current row, so the calculator's First/Next/Eof walk
 * decides what the fields return. The fixture clears the decimal separator override after each
 * test, because the expected texts depend on it. The cases cover formatting, empty and inactive
 * sources, error texts and positions, progress hooks around a failing conversion, field classes,
 * record filtering and forgetting a destroyed source.
 */
#include "controls/calculator/dataset_calculator.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/calculator/calculator_function_list.h"
#include "foundation/progress.h"
#include "platform/system/exceptions.h"
#include "platform/text/locale_format.h"

namespace {

// A record source of rows of values, every field of one class.
class TFakeSource : public TRecordSource {
public:
    // One field of the source: its name, its class, and whether it reports itself as a data field.
    // Data defaults to true, so only the case with a non-data field sets it.
    struct Column {
        std::string Name;
        TFieldClass Class;
        bool Data = true;
    };

    // Each column becomes a TField that keeps its index into every row, so each row needs at least
    // as many cells as there are columns.
    TFakeSource(std::vector<Column> columns, std::vector<std::vector<std::string>> rows)
        : rows_(std::move(rows))
    {
        for (std::size_t i = 0; i < columns.size(); ++i)
            fields_.push_back(std::make_unique<TField>(this, columns[i], static_cast<int>(i)));
    }

    // Tests clear Open to make the source report itself inactive while keeping its rows.
    bool Open = true;
    bool Active() const override { return Open; }
    std::int32_t RecordCount() const override { return static_cast<std::int32_t>(rows_.size()); }
    void First() override { current_ = 0; }
    void Next() override { ++current_; }
    // With no rows this is true right after First, so a walk over an empty source visits nothing.
    bool Eof() const override { return current_ >= rows_.size(); }
    std::int32_t FieldCount() const override { return static_cast<std::int32_t>(fields_.size()); }
    TRecordField* Field(std::int32_t i) const override { return fields_[static_cast<std::size_t>(i)].get(); }

private:
    class TField : public TRecordField {
    public:
        TField(TFakeSource* owner, Column column, int index) : owner_(owner), column_(std::move(column)), index_(index) {}
        std::string FieldName() const override { return column_.Name; }
        std::string DisplayName() const override { return column_.Name; }
        TFieldClass FieldClass() const override { return column_.Class; }
        bool IsDataField() const override { return column_.Data; }
        // Only AsFloat turns a failed conversion into EConvertError; here std::stoi's own
        // exceptions pass through.
        std::int32_t AsInteger() const override { return std::stoi(Text()); }
        double AsFloat() const override
        {
            try {
                return std::stod(Text());
            } catch (const std::exception&) {
                // The failed conversion surfaces as EConvertError, the type the progress test
                // expects to escape Calculate.
                throw EConvertError("'" + Text() + "' is not a valid floating point value");
            }
        }
        // Only the exact text "1" reads as true.
        bool AsBoolean() const override { return Text() == "1"; }
        // A date-time cell holds its serial number as plain decimal text.
        TDateTime AsDateTime() const override { return std::stod(Text()); }
        std::string AsString() const override { return Text(); }

    private:
        // Reads this column of the row current_ points at, so a field's value follows the source's
        // cursor rather than being stored in the field.
        std::string Text() const { return owner_->rows_[owner_->current_][static_cast<std::size_t>(index_)]; }
        TFakeSource* owner_;
        Column column_;
        int index_;
    };

    std::vector<std::vector<std::string>> rows_;
    std::vector<std::unique_ptr<TField>> fields_;
    std::size_t current_ = 0;
};

// X sums to 1.5 + 2 + 3 = 6.5; the string column Name is there for the type-mismatch cases.
TFakeSource ThreeFloats()
{
    return TFakeSource({{"X", TFieldClass::Float}, {"Name", TFieldClass::String}},
                       {{"1.5", "a"}, {"2", "b"}, {"3", "c"}});
}

class DatasetCalculatorTest : public ::testing::Test {
protected:
    // Several tests set the separator, and it would otherwise leak into later tests.
    void TearDown() override { SetDecimalSeparatorOverride(std::nullopt); }

    // Sets the expression, runs it and returns the text; the result kind and error details stay
    // readable through Result() afterwards.
    std::string Calculate(TCustomDatasetCalculator& calc, const std::string& expression)
    {
        calc.Expression = expression;
        calc.Calculate();
        return calc.ResultAsText();
    }
};

TEST_F(DatasetCalculatorTest, AggregatesWithTheUsersSeparator)
{
    TFakeSource source = ThreeFloats();
    TDatasetCalculator calc;
    calc.SetDataset(&source);
    SetDecimalSeparatorOverride(".");
    // The same sum, 6.5, is written with whichever decimal separator is in force when Calculate
    // runs.
    EXPECT_EQ(Calculate(calc, "#Sum(X)"), "6.5");
    SetDecimalSeparatorOverride(",");
    EXPECT_EQ(Calculate(calc, "#Sum(X)"), "6,5");
    EXPECT_EQ(calc.Result().Kind, erkAggregateText);
    // Leading and trailing spaces and the case of the function name do not matter; the minimum is
    // 1.5.
    EXPECT_EQ(Calculate(calc, "  #min(X)  "), "1,5");
    EXPECT_EQ(Calculate(calc, "#MAX(X)"), "3");
    // The text after the closing bracket is a printf-style format: 6.5 / 3 = 2.1666… rounds to
    // 2.17 and takes the comma.
    EXPECT_EQ(Calculate(calc, "#Avg(X)%.2f"), "2,17");
    // The aggregated argument may be an expression: 3 + 4 + 6 = 13.
    EXPECT_EQ(Calculate(calc, "#Sum(X * 2)"), "13");
    EXPECT_EQ(Calculate(calc, "#Sum(X)%d"), "6,5") << "a format that refuses a float and a text falls back";
    // Text around %s in the format is kept as written, including the space that follows the
    // bracket.
    EXPECT_EQ(Calculate(calc, "#Sum(X) = %s м"), " = 6,5 м");
}

TEST_F(DatasetCalculatorTest, AverageOfTwoAndThreeUnderACommaLocale)
{
    TFakeSource source({{"X", TFieldClass::Float}}, {{"2"}, {"3"}});
    TDatasetCalculator calc;
    calc.SetDataset(&source);
    SetDecimalSeparatorOverride(",");
    // (2 + 3) / 2 = 2.5, shown with the comma separator.
    EXPECT_EQ(Calculate(calc, "#Avg(X)%.1f"), "2,5");
}

TEST_F(DatasetCalculatorTest, EmptyOpenSourceGivesZeroAndClosedSourceTheBaseCalculation)
{
    TFakeSource empty({{"X", TFieldClass::Float}}, {});
    TDatasetCalculator calc;
    calc.SetDataset(&empty);
    // With no rows every aggregate gives 0, including Avg, so no division by a zero count shows
    // up.
    for (const char* expression : {"#Sum(X)", "#Min(X)", "#Max(X)", "#Avg(X)"})
        EXPECT_EQ(Calculate(calc, expression), "0") << expression;
    // Once the source is inactive "#" is not read as an aggregate, and the base calculator rejects
    // it as an invalid character.
    empty.Open = false;
    Calculate(calc, "#Sum(X)");
    EXPECT_EQ(calc.Result().Kind, erkError);
    EXPECT_EQ(calc.Result().ErrorText, "Недопустимый символ \"#\"");
}

TEST_F(DatasetCalculatorTest, AggregateErrorsStandAfterTheExpression)
{
    TFakeSource source = ThreeFloats();
    TDatasetCalculator calc;
    calc.SetDataset(&source);
    struct {
        const char* Expression;
        const char* Text;
        int Position;
    } const cases[] = {
        {"#Count(X)", "Функция агрегации \"COUNT\"не поддерживается", 10},
        {"#Sum(X  ", "Не хватает закрывающей скобки", 7},
        {"#Sum(X > 1)", "Несоответствие типов", 12},
        {"#Sum(Name + '')", "Несоответствие типов", 16},
        {"#", "Ожидалось выражение агрегации атрибута", 2},
        {" #Sum", "Ожидалось выражение агрегации атрибута", 6},
    };
    // Each position is one past the end of the expression with trailing spaces dropped: "#Sum(X"
    // has 6 characters, so the missing bracket reports 7; "#Count(X)" has 9 and reports 10; the
    // leading space of " #Sum" counts, giving 6.
    for (const auto& c : cases) {
        Calculate(calc, c.Expression);
        EXPECT_EQ(calc.Result().Kind, erkError) << c.Expression;
        EXPECT_EQ(calc.Result().ErrorText, c.Text) << c.Expression;
        EXPECT_EQ(calc.Result().ErrorPos, c.Position) << c.Expression;
    }
}

TEST_F(DatasetCalculatorTest, FieldThatIsNotANumberRaisesAfterEndingTheProgress)
{
    // The second row's "x" makes AsFloat throw partway through the walk over the records.
    TFakeSource source({{"X", TFieldClass::String}}, {{"1"}, {"x"}});
    TDatasetCalculator calc;
    calc.SetDataset(&source);
    int begun = 0;
    int ended = 0;
    std::string caption;
    // The hooks count begin and end calls to show that the progress is ended even though the
    // conversion throws.
    ProgressHooks().OnBegin = [&](int32_t, const std::string& text, bool) {
        ++begun;
        caption = text;
    };
    ProgressHooks().OnEnd = [&] { ++ended; };
    calc.Expression = "#Sum(X)";
    EXPECT_THROW(calc.Calculate(), EConvertError);
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(caption, "Выполнение запроса...");
    // The hooks capture this test's locals by reference, so they are cleared before those locals
    // go out of scope.
    ProgressHooks().OnBegin = nullptr;
    ProgressHooks().OnEnd = nullptr;
}

TEST_F(DatasetCalculatorTest, FieldsAreVariablesByTheirClass)
{
    // Calc is the only column with Data false, which is what NoCalcFields acts on.
    TFakeSource source({{"N", TFieldClass::Integer},
                        {"S", TFieldClass::String},
                        {"F", TFieldClass::Float},
                        {"B", TFieldClass::Boolean},
                        {"Calc", TFieldClass::Integer, false}},
                       {{"7", "пункт", "2.5", "1", "9"}});
    TDatasetCalculator calc;
    calc.SetDataset(&source);
    // Plain expressions read the current record, so the cursor is put on the single row first.
    source.First();
    // Field names match regardless of case: "n" finds N, and 7 * 2 = 14.
    EXPECT_EQ(Calculate(calc, "n * 2"), "14");
    EXPECT_EQ(Calculate(calc, "S + '1'"), "пункт1");
    // 2.5 * 2 gives 5 with no decimal part written.
    EXPECT_EQ(Calculate(calc, "F * 2"), "5");
    EXPECT_EQ(Calculate(calc, "NOT B"), "False");
    EXPECT_EQ(Calculate(calc, "Calc + 1"), "10");
    // With NoCalcFields set the non-data field no longer gives its value, so "Calc + 'x'" yields
    // just "x".
    calc.NoCalcFields = true;
    EXPECT_EQ(Calculate(calc, "Calc + 'x'"), "x");
}

// Only records the calculator accepts count towards MIN and MAX; the first
// accepted record starts the extreme.
class TEvenRecords : public TDatasetCalculator {
public:
    // seen_ counts every call, so only the 2nd, 4th, … records are accepted.
    bool AcceptRecord() override { return ++seen_ % 2 == 0; }

private:
    int seen_ = 0;
};

TEST_F(DatasetCalculatorTest, RejectedFirstRecordDoesNotStartTheMinimum)
{
    // The accepted values are 5 and 7, so the minimum is 5; had the rejected first value 1 started
    // the minimum, the result would be 1.
    TFakeSource source({{"X", TFieldClass::Float}}, {{"1"}, {"5"}, {"9"}, {"7"}});
    TEvenRecords calc;
    calc.SetDataset(&source);
    SetDecimalSeparatorOverride(".");
    EXPECT_EQ(Calculate(calc, "#Min(X)"), "5");
}

TEST_F(DatasetCalculatorTest, DestroyedSourceIsForgotten)
{
    TDatasetCalculator calc;
    {
        // The source is destroyed at the end of this block while the calculator still points at
        // it.
        TFakeSource source = ThreeFloats();
        calc.SetDataset(&source);
        EXPECT_EQ(calc.Dataset(), &source);
    }
    EXPECT_EQ(calc.Dataset(), nullptr);
    // Without a source a plain expression still evaluates.
    EXPECT_EQ(Calculate(calc, "1 + 1"), "2");
}

TEST(CalculatorFunctionList, RowsAndInsertMarks)
{
    // The aggregate rows come first and DatasetAggregateRows indexes the first row after them, Pi;
    // every row must carry a description.
    EXPECT_EQ(CalculatorFunctionList.front().Caption, "#Avg(X)");
    EXPECT_EQ(CalculatorFunctionList[DatasetAggregateRows].Caption, "Pi");
    EXPECT_EQ(CalculatorFunctionList.back().Insert, "WordCase($)");
    for (const TCalculatorFunction& row : CalculatorFunctionList)
        EXPECT_FALSE(row.Description.empty()) << row.Caption;
}

} // namespace
