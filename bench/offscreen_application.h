#pragma once
// The application object the window benchmarks need, made once per run on
// the offscreen platform.

#include "platform/system/application.h"

#include <QInputDevice>
#include <QtGlobal>

#include <memory>

inline void EnsureApplication()
{
    static std::unique_ptr<TApplication> application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt's list of input devices made first goes last at exit: the
        // keyboard a key event brings into it is freed with the application.
        QInputDevice::devices();
        static int argc = 1;
        static char name[] = "bench";
        static char* argv[] = {name, nullptr};
        return std::make_unique<TApplication>(argc, argv);
    }();
}
