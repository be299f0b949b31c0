#pragma once
// "Add Hyperlink Style" / "Edit Hyperlink Style": a style's name and the
// look of its four states; a click on a state's sample opens Format Style.
#include <QDialog>

#include "model/hyperlinkstyle.h"
#include "platform/cstring.h"

class QLineEdit;
class CColorLabel;
class CFormatStyleDlg;

// Shows one state of a style on a sample label (no background as button face).
void ShowLinkState(CColorLabel* label, const CHyperLinkStyle& style, int state);

class CAddHyperlinkStyleDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CAddHyperlinkStyleDlg(QWidget* parent = nullptr);

    void InitDialog();
    int DoModal();
    void accept() override;

    // Opens Format Style for one state and stores what OK gives.
    void OnStateClicked(int state);
    CColorLabel* StateLabel(int state) const { return m_states[state]; }

    CHyperLinkStyle m_style;
    CString m_strName;
    CString m_strTitle;   // empty keeps the caption

protected:
    // Runs Format Style; tests answer it instead.
    virtual int RunFormatDialog(CFormatStyleDlg& dialog);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_name;
    CColorLabel* m_states[CHyperLinkStyle::StateCount];
};
