#pragma once
// Gives a test program the GUI application object that cursors, pixmaps and
// the clipboard need. Include it in one test file of the program; the
// application lives from before the first test to after the last.

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

class TGuiApplicationEnvironment : public testing::Environment {
public:
    void SetUp() override { app_ = std::make_unique<QGuiApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[8] = "test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};

inline const testing::Environment* const GuiApplicationEnvironment =
    testing::AddGlobalTestEnvironment(new TGuiApplicationEnvironment);
