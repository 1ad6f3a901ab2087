/*
 * Tests TMaskEdit by sending key events to its native widget, as typing would. The last field of a
 * mask string is the blank shown in empty positions. With the middle field 1, Text keeps the
 * literals; with 0, the tests expect Text without the blanks. Type sends one character event for
 * each letter; Press sends a bare key.
 */
#include "gui_application_environment.h"

#include "platform/widgets/mask_edit.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

class MaskEdit : public ::testing::Test {
protected:
    void Type(const std::string& text)
    {
        for (QChar c : QString::fromStdString(text)) {
            // Key code 0 with only the text set, so the widget receives a character rather than a
            // named key.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(Edit.NativeWidget(), &press);
        }
    }
    void Press(Qt::Key key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(Edit.NativeWidget(), &press);
    }
    TMaskEdit Edit{nullptr};
};

TEST_F(MaskEdit, TypingOverwritesAndTheCaretSkipsLiterals)
{
    Edit.SetEditMask("00-00;1;_");
    EXPECT_EQ(Edit.EditText(), "__-__");
    Edit.SetSelStart(0);
    Type("12");
    // After two digits the caret jumps over the "-" literal at index 2 to index 3.
    EXPECT_EQ(Edit.CaretPosition(), 3);
    Type("34");
    EXPECT_EQ(Edit.EditText(), "12-34");
    EXPECT_EQ(Edit.Text(), "12-34");
    EXPECT_TRUE(Edit.Modified);
}

TEST_F(MaskEdit, RefusedCharactersChangeNothing)
{
    Edit.SetEditMask("000;0;_");
    Edit.SetSelStart(0);
    // "x" is refused by the digit position, which stays blank, and the caret does not move.
    Type("1x");
    EXPECT_EQ(Edit.EditText(), "1__");
    EXPECT_EQ(Edit.Text(), "1");
}

TEST_F(MaskEdit, BackspaceEmptiesThePositionBeforeTheCaret)
{
    Edit.SetEditMask("00-00;1;_");
    Edit.SetText("12-34");
    Edit.SetSelStart(3);
    Press(Qt::Key_Backspace);
    // Backspace from index 3 steps back over the literal, empties index 1 and leaves the caret
    // there.
    EXPECT_EQ(Edit.EditText(), "1_-34");
    EXPECT_EQ(Edit.CaretPosition(), 1);
}

TEST_F(MaskEdit, ValidateEditStopsAtTheFirstMissingRequiredPosition)
{
    Edit.SetEditMask("00-00;1;_");
    Edit.SetSelStart(0);
    Type("12");
    EXPECT_THROW(Edit.ValidateEdit(), EDBEditError);
    // The first missing required position is index 3, after the literal, and the caret is put
    // there.
    EXPECT_EQ(Edit.CaretPosition(), 3);
    Type("34");
    EXPECT_NO_THROW(Edit.ValidateEdit());
}

TEST_F(MaskEdit, ShortEditTextsStayAsGivenUntilTyped)
{
    Edit.SetEditMask("99\\:99\\:99\\.9;0;0");
    // A shorter edit text is kept as given, not padded out to the mask.
    Edit.SetEditText("12:30");
    EXPECT_EQ(Edit.EditText(), "12:30");
    Edit.SetSelStart(5);
    Type("4");
    // Typing the "4" skips the ":" to index 6, and the positions after it fill with the mask's
    // blank character, "0" here.
    EXPECT_EQ(Edit.EditText(), "12:30:40.0");
}

TEST_F(MaskEdit, DateMaskTakesDigitsOverItsText)
{
    Edit.SetEditMask("99\\-99\\-9999;0;0");
    Edit.SetEditText("01-01-2000");
    Edit.SetSelStart(0);
    Type("1503");
    // Digits overwrite the existing text position by position and skip the "-" literals.
    EXPECT_EQ(Edit.EditText(), "15-03-2000");
}

TEST_F(MaskEdit, PlainEditWithCharCase)
{
    Edit.SetCharCase(ecUpperCase);
    Type("abв");
    EXPECT_EQ(Edit.Text(), "ABВ");
    Edit.SetMultiline(true);
    EXPECT_EQ(Edit.Text(), "ABВ");
    // In multiline mode the edit asks for all keys.
    EXPECT_TRUE(Edit.GetDialogCode() & DLGC_WANTALLKEYS);
}

} // namespace
