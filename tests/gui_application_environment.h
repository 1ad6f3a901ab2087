#pragma once
// Gives a test program the application object that cursors, pixmaps, fonts,
// windows and the clipboard need. Include it in one test file of the
// program; the application lives from before the first test to after the
// last.

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

class TGuiApplicationEnvironment : public testing::Environment {
public:
    void SetUp() override { app_ = std::make_unique<QApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[8] = "test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

inline const testing::Environment* const GuiApplicationEnvironment =
    testing::AddGlobalTestEnvironment(new TGuiApplicationEnvironment);
