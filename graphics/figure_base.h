#pragma once
// TFigureBase: the document that owns figure sets. It holds the undo
// manager, made on the first request while undo is enabled, and the
// document's modified flag, which every change of one of its sets raises
// and only SetModified(false) (after saving, say) clears, in every set too.

#include <cstdint>
#include <memory>
#include <string>

class TFigure;
class TFigureSet;
class TUndoManager;

class TFigureBase {
public:
    TFigureBase();
    virtual ~TFigureBase();
    TFigureBase(const TFigureBase&) = delete;
    TFigureBase& operator=(const TFigureBase&) = delete;

    // The sets of the document: none here.
    virtual int GetSetCount() const;
    virtual TFigureSet* GetSet(int Index) const;
    // "Фигуры".
    virtual std::string GetCaption() const;
    // Null while undo is disabled.
    virtual TUndoManager* GetUndoManager();
    // Called for every figure deleted from one of the sets, before it is freed.
    virtual void FigureDeleted(TFigure* Figure);
    // Called after the modified flag changed.
    virtual void Changed();
    // An undo level around several changes, when there is an undo manager;
    // Mode is TUndoManager::Finish's.
    virtual void BeginUndoGroup(const std::string& Caption);
    virtual void EndUndoGroup(uint8_t Mode);

    // Off on creation.
    bool UndoEnabled() const { return FUndoEnabled; }
    void SetUndoEnabled(bool Value) { FUndoEnabled = Value; }

    bool Modified() const { return FModified; }
    // Clearing the flag clears it in every editable set of the document.
    void SetModified(bool Value);

private:
    bool FUndoEnabled = false;
    std::unique_ptr<TUndoManager> FUndoManager;
    bool FModified = false;
};
