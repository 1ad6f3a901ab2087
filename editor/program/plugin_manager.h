#pragma once
// TPluginManager: the plug-in libraries of the program's folder. The book
// window makes one, gives it its editor and the extension "pls", runs the
// scan when the editor opens and unloads everything when it closes.
//
//   manager.HostEditor = window.GetSurveyEditor();
//   manager.Extension = "pls";
//   manager.LoadPlugins();
//   ...
//   manager.UnloadAll();

#include "editor/program/plugin.h"
#include "platform/com/com_ptr.h"

#include <memory>
#include <string>
#include <vector>

class ISurveyEditor;

class TPluginManager {
public:
    TPluginManager();
    // Frees the plug-ins, finalising those still initialised.
    ~TPluginManager();
    TPluginManager(const TPluginManager&) = delete;
    TPluginManager& operator=(const TPluginManager&) = delete;

    // Scans ProgramFolder() for regular files with the extension Extension
    // (in any case), in the order the folder lists them: a file on the skip
    // list, or one a plug-in of the list already stands for, is passed
    // over; every other file becomes a plug-in, described, appended and
    // initialised when it is enabled. A file that fails as a library is
    // marked failed and the scan goes on.
    void LoadPlugins();
    // Finalises every plug-in in list order, then frees them all.
    void UnloadAll();

    int GetCount() const { return int(Plugins.size()); }
    TPlugin* GetPlugin(int Index) const { return Plugins.at(size_t(Index)).get(); }

    // The known plug-ins in scan order; freeing one finalises it.
    std::vector<std::unique_ptr<TPlugin>> Plugins;
    // Handed to every plug-in when it is initialised.
    ComPtr<ISurveyEditor> HostEditor;
    // The plug-ins' file extension, without the dot.
    std::string Extension;
};
