#pragma once
// The book window as the program opens it, for tests: both registry hives
// and the program's folder (empty, so no plug-in is found) in a scratch
// folder, a fixed clock (today is day 45000, 18:00), every dialog answered
// by a script, and the window made by the program's adapter with a new
// book. The window and the adapter go after each test.

#include "gui_application_environment.h"
#include "keys_on_focus.h"
#include "scratch_folder.h"
#include "scripted_responder.h"
#include "test_folders.h"

#include "controls/grids/rich_grid.h"
#include "editor/pages/column_layouts.h"
#include "editor/window/book_window_settings.h"
#include "editor/window/geodesy_adapter.h"
#include "editor/window/geodesy_book_form.h"
#include "platform/files/memory_stream.h"
#include "platform/system/registry.h"
#include "platform/system/system_info.h"
#include "survey/geodesy_book.h"

#include <QApplication>
#include <QPixmap>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

inline constexpr TDateTime FixedNow = 45000.75;

class BookWindowTest : public ScratchFolderTest {
protected:
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        SetRegistryFileOverride(TRegistryHive::CurrentUser, Path("user/registry.ini"));
        SetRegistryFileOverride(TRegistryHive::LocalMachine, Path("machine/registry.ini"));
        std::filesystem::create_directory(Dir / "program");
        SetModuleFileNameOverride(Path("program/KelvoSurvey"));
        SetNowOverride([] { return FixedNow; });
    }
    void TearDown() override
    {
        CloseWindow();
        // A window keeps its grids' column widths in the layouts in use and
        // the start and end grids' widths: the next test starts from the
        // defaults again.
        StationColumnLayouts = DefaultStationColumnLayouts;
        SurveyPointColumnLayouts = DefaultSurveyPointColumnLayouts;
        StartEndGridWidths.fill(-1);
        SetNowOverride(nullptr);
        SetModuleFileNameOverride(std::nullopt);
        SetRegistryFileOverride(TRegistryHive::CurrentUser, std::nullopt);
        SetRegistryFileOverride(TRegistryHive::LocalMachine, std::nullopt);
        ScratchFolderTest::TearDown();
    }

    // Opens the window as the program does, on a new book.
    TGeodesyBookForm& OpenWindow()
    {
        GeodesyAdapter = std::make_shared<TGeodesyAdapter>();
        GeodesyAdapter->OpenEditor(std::make_unique<TGeodesyBook>(), false, true, true);
        return *GeodesyBookForm;
    }
    void CloseWindow()
    {
        delete GeodesyBookForm;
        GeodesyAdapter.reset();
    }

    // Shows the window Width x Height as the active one, as the window
    // manager makes a window the user works in.
    void ShowActive(int Width, int Height)
    {
        Window().resize(Width, Height);
        Window().show();
        Window().activateWindow();
        QApplication::setActiveWindow(&Window());
    }

    TGeodesyBookForm& Window() { return *GeodesyBookForm; }
    TGeodesyBook& Book() { return *GeodesyBookForm->GeodesyBook; }

    // The display column of a kind in the stations grid.
    int StationColumn(TColumnKind Kind)
    {
        const auto& kinds = Window().StationColumns;
        return int(std::find(kinds.begin(), kinds.end(), Kind) - kinds.begin());
    }
    // F2 on the cell of Grid, then Keys, as the user changes a value.
    void TypeCell(TRichGrid& Grid, int Row, int Column, const std::string& Keys)
    {
        SCOPED_TRACE(Keys);
        Window().FocusGrid(&Grid);
        Grid.SetColumn(Column);
        Grid.SetRow(Row);
        QCoreApplication::processEvents();
        PressOnFocus(Qt::Key_F2);
        ASSERT_TRUE(Grid.IsEditing());
        TypeOnFocus(Keys);
        EXPECT_FALSE(Grid.IsEditing());
    }

    // The book as its file holds it.
    std::string Saved()
    {
        TMemoryStream stream;
        Book().SaveToStream(stream);
        return {reinterpret_cast<const char*>(stream.Memory()), size_t(stream.GetSize())};
    }

    // The window as it looks now, saved into the build folder.
    void SavePicture(const std::string& Name) { GeodesyBookForm->grab().save(PicturePath(QString::fromStdString(Name))); }

    TScriptedResponder Responder;
};
