#pragma once
// TAddPointEditor: what the editors of additional points share. An editor
// is a form of its own class; embedded, its group boxes and picture panel
// live in a panel of the book window's additional-points page (the form
// itself stays hidden and lives as long as that panel); stand-alone, it
// runs as a modal dialog for a host. Every edit goes straight into the
// point through its setters; the editor only shows what the point holds.
//
// While an editor lives it marks its construction on its work view (the
// host's view, else the book window's plan) through the view's
// OnBeforePaint, which it takes over and gives back when it goes. Base
// points are picked on that view with the book window's snapping, or
// chosen in tree selectors from the book's points.

#include "containers/container_types.h"
#include "editor/plan_profile/map_pick.h"
#include "foundation/geometry/geometry_records.h"
#include "platform/forms/forms.h"

#include <QPointer>

#include <string>
#include <utility>
#include <vector>

struct TPointTreeOptions;
class TAdditionalPoint;
class TButton;
class TCanvas;
class TCustomContainer;
class TCustomGeoPoint;
class TGeodesyAdapter;
class TGeodesyBookForm;
class TImage;
class TPanel;
class TRangeAddPoint;
class TSpeedButton;
class TTextLabel;
class TTreeNode;
class TTreeSelector;

// The text of a result label: "X = $i1" (or "Y = $i1") and the coordinate
// at Precision decimals, or "?" when it is NaN.
std::string ResultLabelText(const std::string& Axis, double Value, int Precision);

// Where the labels of a segment from A to B go: centred on A - d u and
// B + d u, u the unit vector from A to B and d half the text height plus
// 2 (device pixels).
std::pair<TFlatPoint, TFlatPoint> SegmentLabelCentres(const TFlatPoint& A, const TFlatPoint& B, int TextHeight);

class TAddPointEditor : public TForm {
public:
    explicit TAddPointEditor(TComponent* AOwner);
    // Gives the work view its OnBeforePaint back (FormDestroy).
    ~TAddPointEditor() override;

    TGeodesyAdapter* Adapter = nullptr;  // not owned
    TAdditionalPoint* Point = nullptr;   // not owned
    TNotifyEvent SavedBeforePaint;

    // The controls every editor has; the picture panel is nullptr where an
    // editor has none.
    TTextLabel* XResLabel = nullptr;
    TTextLabel* YResLabel = nullptr;
    TButton* OKBtn = nullptr;    // "Продолжить"
    TButton* Button1 = nullptr;  // "Закончить"
    TButton* CancelBtn = nullptr;
    TPanel* Panel1 = nullptr;
    TImage* Image = nullptr;

    // The adapter's book window; nullptr without one.
    TGeodesyBookForm* BookWindow() const;
    // The host's view, else the book window's plan, else none.
    TCustomContainer* GetWorkView() const;

    // Shows Point in the controls: each editor its own fields, then the
    // result labels, the buttons enabled exactly when the position is
    // defined, the work view repainted and the book window told. The
    // fields take the point's values as their committed ones (InitValue,
    // InitRadians), so that only what the user changes is reported: a
    // field merely left again must not write its rounded text back into
    // the point, nor unlink a range point.
    virtual void ShowPoint();
    // After an edit of the point: the book is marked modified, so that
    // closing it asks to save the edit, then ShowPoint.
    void PointChanged();
    // The kind picture (LoadAddPointImage) in Image.
    void ShowPicture(uint8_t Index, bool Alternative);

    // Takes the work view's OnBeforePaint over for DrawOnView, and gives
    // it back (also after the view has gone: nothing then).
    void InstallPlanHook();
    void RestorePlanHook();
    // The work view's OnBeforePaint while the editor lives: the saved
    // handler, then the editor's marks on the view's paint bitmap.
    void DrawOnView(TObject* Sender);

    // A pick on the work view (PickOnView) with the form hidden and Button
    // held down meanwhile.
    std::vector<TModelPoint> PickOnMap(TSpeedButton* Button, TPickTrack Track, const std::string& Prompt,
                                       TTrackedPosEvent OwnTracked = {});
    // The book point near P the user agrees to link to (the window's link
    // question); nullptr without a book window.
    TCustomGeoPoint* FindLinkPointAt(const TModelPoint& P);
    // Range point Index of Range takes the picked position and the link
    // the user accepted.
    void SetPickedRangePoint(TRangeAddPoint& Range, int Index, const TModelPoint& P);
    // Range point Index takes a typed coordinate, the other one kept, and
    // loses its link.
    void SetRangeCoordinate(TRangeAddPoint& Range, int Index, bool IsX, double Value);

    // The base-point selectors (Tag: the range point): filled from the
    // book on drop-down, only point nodes chosen, a choice linking the
    // range point; a name the face cuts shows whole in the hint.
    void SetupSelector(TTreeSelector* Selector, int Tag);
    void FillPointSelector(TTreeSelector& Selector);
    // Widens Selectors, where the desktop's font needs it, to show whole
    // the longest name they offer (the book's points as their drop-down
    // lists them, and the points the range points are linked to), so that
    // names alike at their start never read the same; the controls on
    // their right move along and their boxes grow (GrowWidthBy), no box
    // beyond the width of Page, the panel the parts move into next (a name
    // longer than that still ends in "…" and shows whole in the hint).
    void FitSelectorsToNames(const std::vector<TTreeSelector*>& Selectors, const TPanel& Page);
    void SelectorNodeSelecting(TObject* Sender, TTreeNode* Node, bool& Allow);
    void SelectorNodeSelected(TObject* Sender, TTreeNode* Node);

    // The last step of opening. Embedded, the form is never shown, so its
    // loading ends here: a loading form's edits report no modification, and
    // nothing typed into them would reach the point; from then on the
    // picture follows the page's width (PlacePicture). Stand-alone, the form
    // runs as a modal dialog, which ends the loading as it shows.
    void FinishOpening(bool Embedded);

    // "Продолжить": for a host, the defined position goes to the host and
    // the editor's construction lines follow (AddConstructionLines).
    virtual void OKBtnClick(TObject* Sender);
    // "Закончить": "Продолжить", then the dialog closes with OK.
    void Button1Click(TObject* Sender);

protected:
    // The editor's marks (after the saved handler) on Canvas of View.
    virtual void DrawMarks(TCanvas& Canvas, TCustomContainer& View) = 0;
    // The construction lines of "Продолжить" for a host.
    virtual void AddConstructionLines() {}
    // The editor's own fields of ShowPoint.
    virtual void ShowFields() {}

    // Device point of the plan point P on View (through the host's model
    // coordinates); false when P is not defined.
    bool DevicePoint(TCustomContainer& View, const TModelPoint& P, TPoint& D) const;
    // The common marks: the style, a construction line, the result marker,
    // the labels of a segment.
    static void SetMarkStyle(TCanvas& Canvas);
    static void DrawConstruction(TCanvas& Canvas, TPoint A, TPoint B);
    static void DrawResultMarker(TCanvas& Canvas, TPoint P);
    static void DrawSegmentLabels(TCanvas& Canvas, TPoint A, TPoint B, const std::string& TA, const std::string& TB);

    // Embedded: Parts move into Panel (Panel1 white), which shows hints as
    // the form does; the form stays hidden, owned by the panel.
    void Embed(TPanel* Panel, const std::vector<TControl*>& Parts);
    // Every pick button enabled only with a work view.
    void EnablePickButtons(const std::vector<TSpeedButton*>& Buttons);

private:
    // Embedded, the picture stands where it was drawn while the page has
    // room for it whole; else below the boxes at their left edge, no wider
    // than the page leaves it.
    void PlacePicture();
    // The points the selectors offer: those of the book up to the window's
    // active traverse and, in it, up to its active additional point.
    TPointTreeOptions SelectorOptions(TGeodesyBookForm& Window) const;

    QPointer<TCustomContainer> WorkView;
    QPointer<TPanel> EmbeddedPanel;  // the page's panel the parts live in
    TRect DrawnPicture;              // the picture's place as the editor drew it
    bool HookInstalled = false;
};
