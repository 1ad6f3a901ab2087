#pragma once
// TGeodesyAdapter: everything the book window needs of a host map
// application, and the two operations that open the window. The program
// block makes one plain adapter (GeodesyAdapter) and opens the editor
// through it; the book's automation method OpenEditor gets one from the
// factory hook (CreateGeodesyAdapter). This program never derives from it,
// so every host hook keeps its inert default and the host-only commands
// stay hidden; a host application would override the hooks.
//
// Adapters are shared (std::shared_ptr): the window keeps the one that
// opened it last, and a book's automation object keeps its own for later
// openings. Whoever lets go last frees it; the adapter then detaches from
// its host view.

#include "editor/window/map_book_streams.h"
#include "foundation/geometry/geometry_records.h"
#include "platform/forms/components.h"
#include "survey/geodesy_adapter.h"

#include <memory>
#include <string>

class TCustomContainer;
class TGeodesyBookForm;
class TMenuItem;
class TPanel;
class TShapeMultipart;

class TGeodesyAdapter : public TGeodesyAdapterBase {
public:
    // Detaches from the host view (SetHostContainer with nullptr).
    ~TGeodesyAdapter() override;

    // The window served (not owned; nullptr once that window is gone) and
    // the host's map view (not owned).
    TGeodesyBookForm* Form() const;
    TCustomContainer* HostContainer() const { return FHostContainer; }

    // The host hooks, in slot order, with their inert defaults.
    virtual bool HasSelectedFeatures();                                   // false
    virtual int GetSelectedPointCount();                                  // 0
    virtual void GetSelectedPoint(int Index, TPoint3D& Point);            // (0, 0, 0)
    virtual bool CanCreateFigure(int Kind);                               // false
    virtual void PlaceSurveyPoints(TGeodesyBookForm* Window, int Flags);  // nothing
    virtual void CreateSegment(TGeodesyBookForm* Window, int Kind, const TModelPoint (&Segment)[2]);
    virtual void CreateFigure(TGeodesyBookForm* Window, int Kind, TShapeMultipart* Shape);
    virtual uint8_t GetDockMode();  // 0 floating; 1 left, 2 right, 3 bottom
    virtual void Dock(uint8_t Mode);
    // Through the host view's transformator of kind 0.
    virtual void ModelToScreen(const TModelPoint& P, TPoint& D);
    virtual void ScreenToModel(const TPoint& D, TModelPoint& P);
    virtual int QueryHostValue();                                         // 0
    virtual bool HasMapStorage();                                         // false
    virtual void GetLoadFromMapCaption(std::string& S);  // "Загрузить, сохраненные в карте"
    virtual void GetSaveToMapCaption(std::string& S);    // "Сохранить в карте"
    virtual TMapStreamList* GetMapStreams();                              // nullptr
    virtual void GetMapName(std::string& S);                              // "@"
    virtual void NotifyHost();
    // The host menu item that takes the window's main menu; nullptr.
    virtual TMenuItem* GetHostMenuItem();
    virtual bool AddDialogControls(TPanel* Panel, bool Flag);             // false
    virtual void AddConstructedPoint(const TModelPoint& P);
    virtual void DrawConstructionLine(const TModelPoint& A, const TModelPoint& B, bool Flag);

    // Makes sure the window exists and serves this adapter: creates it
    // when there is none (without OwnMenu as a tool window whose main menu
    // moves into the host's menu item, or goes), loads the plug-ins, gives
    // it Book (a client's book, taken over; the window's own book is
    // kept), starts a new book when NewIfEmpty is set and the book has no
    // traverse (or when there is no book at all), makes this adapter the
    // window's own, builds the plug-in menus and shows the map-storage
    // commands only when the host has map storage.
    void CreateEditor(TGeodesyBook* Book, bool OwnMenu, bool NewIfEmpty);
    // The same with a book handed over to the window.
    void CreateEditor(std::unique_ptr<TGeodesyBook> Book, bool OwnMenu, bool NewIfEmpty);
    // CreateEditor, then the window refills its pages from the book,
    // focuses its traverse list and shows itself (modally when Modal is
    // set, returning once the user has closed it).
    ComPtr<ISurveyEditor> OpenEditor(TGeodesyBook& Book, bool Modal, bool NewIfEmpty, bool OwnMenu) override;
    void OpenEditor(std::unique_ptr<TGeodesyBook> Book, bool Modal, bool NewIfEmpty, bool OwnMenu);

    // Attach the host's view (its after-content-draw handler is saved in
    // the window and replaced by the window's drawing) and the window;
    // nullptr detaches, giving the view its own handler back.
    void SetHostContainer(TCustomContainer* View);
    void SetForm(TGeodesyBookForm* F);

    // In-place conversions between the host view's model coordinates and
    // the plan's; nothing without a host view or a window.
    void HostToPlan(TModelPoint& P) const;
    void HostToPlanPoints(TModelPoint* Points, int Count) const;
    void PlanToHost(TModelPoint& P) const;
    void PlanToHostPoints(TModelPoint* Points, int Count) const;

private:
    void BindEditor(TGeodesyBook* Book, std::unique_ptr<TGeodesyBook> Given, bool OwnMenu, bool NewIfEmpty);
    // Moves the window's drawing onto the host view / gives the view its
    // own handler back and redraws it.
    void AttachDrawing();
    void DetachDrawing(bool Redraw);

    TGeodesyBookForm* FForm = nullptr;
    TCustomContainer* FHostContainer = nullptr;
};

// A model point of Source's model coordinates in Target's: through
// Source's flat plane, undoing the rotation of Source's composition and
// applying Target's axes rotation. PlanPointToHost is its exact inverse.
void HostPointToPlan(TCustomContainer& Source, TCustomContainer& Target, const TModelPoint& P, TModelPoint& Q);
void PlanPointToHost(TCustomContainer& Plan, TCustomContainer& Host, const TModelPoint& P, TModelPoint& Q);

// The adapter of the stand-alone program, made at start-up.
extern std::shared_ptr<TGeodesyAdapter> GeodesyAdapter;
// The factory the book's automation object asks: a new plain adapter.
std::shared_ptr<TGeodesyAdapterBase> CreateGeodesyAdapter();
