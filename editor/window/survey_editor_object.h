#pragma once
// TCSurveyEditor: the book window as an automation object (ISurveyEditor).
// Plug-ins get it as their host and a book's OpenEditor hands it to its
// client; both drive the one window, GeodesyBookForm, through it.
//
// The object has no state of its own: every member works on the window
// that exists when it is called. The window keeps one object in its plain
// field SurveyEditor (TGeodesyBookForm::GetSurveyEditor makes it), which
// does not count as a reference; the object clears that field when it dies
// while the field still points to it.
//
// Every member turns an exception into a failure result with the message
// as error information. Once the window is gone, the members that work on
// it fail and change nothing; the two display settings and
// ApplicationHandle work without a window.

#include "platform/com/auto_object.h"
#include "typelib/editor_interface.h"

class TCSurveyEditor final : public TAutoObject<ISurveyEditor> {
public:
    // Makes the window when there is none (owned by the application, with
    // neither adapter nor book until a client gives it one).
    TCSurveyEditor();
    ~TCSurveyEditor() override;

    // The window's book; nil without one.
    HRESULT Get_GeodesyBook(IGeodesyBook** Value) override;
    // The window takes the given book over (one a client made and still
    // owns) and frees its own; the window's own book changes nothing. Nil,
    // foreign, detached objects and books owned elsewhere are refused
    // before anything changes.
    HRESULT Set_GeodesyBook(IGeodesyBook* Value) override;
    HRESULT _Set_GeodesyBook(IGeodesyBook** Value) override;
    // Shows the window; a non-zero Modal runs it modally and returns when
    // it closes.
    HRESULT Open(WordBool Modal) override;
    // Closes the window as its close button does (the save question first).
    HRESULT Close() override;
    // DefaultNumberPrecision, an unsigned byte; the put reads the value
    // through the pointer and keeps its low byte.
    HRESULT Get_NumberPrecision(int32_t* Value) override;
    HRESULT Set_NumberPrecision(int32_t* Value) override;
    // DefaultAngleMode, a signed byte; the put keeps the value's low byte.
    HRESULT Get_AngleMode(AngleModeConstants* Value) override;
    HRESULT Set_AngleMode(AngleModeConstants Value) override;
    // The active objects: a get gives nil with success when there is none;
    // a put selects the object's owners from the outside in (traverse,
    // survey, row) as a click on each would.
    HRESULT Get_ActiveFieldTraverse(IFieldTraverse** Value) override;
    HRESULT Set_ActiveFieldTraverse(IFieldTraverse* Value) override;
    HRESULT _Set_ActiveFieldTraverse(IFieldTraverse** Value) override;
    HRESULT Get_ActiveFieldTraversePoint(IGeoPoint** Value) override;
    HRESULT Set_ActiveFieldTraversePoint(IGeoPoint* Value) override;
    HRESULT _Set_ActiveFieldTraversePoint(IGeoPoint** Value) override;
    HRESULT Get_ActiveSurvey(ISurvey** Value) override;
    HRESULT Set_ActiveSurvey(ISurvey* Value) override;
    HRESULT _Set_ActiveSurvey(ISurvey** Value) override;
    // The point the current row of the survey-points grid shows.
    HRESULT Get_ActiveSurveyPoint(ISurveyPoint** Value) override;
    HRESULT Set_ActiveSurveyPoint(ISurveyPoint* Value) override;
    HRESULT _Set_ActiveSurveyPoint(ISurveyPoint** Value) override;
    // The put of nil, or of a point without a traverse, does nothing.
    HRESULT Get_ActiveAdditionalPoint(IAdditionalPoint** Value) override;
    HRESULT Set_ActiveAdditionalPoint(IAdditionalPoint* Value) override;
    HRESULT _Set_ActiveAdditionalPoint(IAdditionalPoint** Value) override;
    // The index of the page shown (SurveyEditorPageConstants).
    HRESULT Get_ActivePage(SurveyEditorPageConstants* Value) override;
    HRESULT Set_ActivePage(SurveyEditorPageConstants Value) override;
    // Refills the window from its book.
    HRESULT Update() override;
    // Append a plug-in command (kind 0, 1, 2) to the window's
    // PluginCommands; the menus take it when they are built next.
    HRESULT AddImportTask(const WideString& Name, int32_t CommandID, OLE_HANDLE Instance) override;
    HRESULT AddExportTask(const WideString& Name, int32_t CommandID, OLE_HANDLE Instance) override;
    HRESULT AddTask(const WideString& Name, int32_t CommandID, OLE_HANDLE Instance) override;
    // The window handle of the application's main window; 0 without one.
    HRESULT Get_ApplicationHandle(OLE_HANDLE* Value) override;
    // Fits the book's points into the plan (the window's zoom to all).
    HRESULT ZoomToAll() override;
};

// Registers the factory of TCSurveyEditor with Info, the type library's
// factory data (internal instancing: only the program creates the object).
// The start-up hands it to SurveyEditorFactoryRegistration.
void RegisterSurveyEditorFactory(TComClassInfo Info);
