#pragma once
// The in-place text editor as the canvas drives it. The text object that
// starts editing installs its editor on the view (SetTextEditor) and clears
// it when editing ends.
class QWidget;

class CInPlaceEditor
{
public:
    virtual ~CInPlaceEditor() = default;
    // The editor window exists and is shown.
    virtual bool IsEditing() const = 0;
    // Stores the edited text into its object and closes the editor.
    virtual void EndEditing() = 0;
    virtual QWidget* Widget() = 0;

    virtual bool CanUndo() const = 0;
    virtual void Undo() = 0;
    virtual bool CanPaste() const = 0;
    virtual void Cut() = 0;
    virtual void Copy() = 0;
    virtual void Paste() = 0;
    virtual void Clear() = 0;
    virtual void SelectAll() = 0;
};
