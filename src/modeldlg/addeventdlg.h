#pragma once
// "Add Event" / "Edit Event": one event entry of an object: the browser
// event, the action and the action's parameters. The parameter fields shown
// follow the chosen action.
#include <QDialog>
#include <QStringList>

#include "platform/cstring.h"

class CEventEx;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class CNumberEdit;
class CVeltranoDoc;

class CAddEventDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CAddEventDlg(QWidget* parent = nullptr);

    // Fills the controls from the fields (done by DoModal).
    void InitDialog();
    int DoModal();
    void accept() override;

    // The entry's event, action and action parameters into the fields
    // above, and back into an entry (its other members are left alone).
    void ShowEntry(const CEventEx& entry);
    void StoreEntry(CEventEx& entry) const;

    // The ready-made script lines the script field offers.
    static QStringList ScriptSuggestions();

    int m_nAction = 0;       // an EventAction number
    int m_nX = 0;
    int m_nY = 0;
    CString m_strTarget;
    CString m_strImage;
    CString m_strScript;
    BOOL m_bNew = TRUE;      // FALSE: the title reads "Edit Event"
    CVeltranoDoc* m_pDocument = nullptr;
    CString m_strEvent;
    QStringList m_eventNames;   // the names to offer

private:
    void OnActionChange();
    void OnBrowse();

    QComboBox* m_event;
    QComboBox* m_action;
    QComboBox* m_target;
    CNumberEdit* m_left;
    CNumberEdit* m_top;
    QLineEdit* m_image;
    QPushButton* m_browse;
    QComboBox* m_script;
    QLabel* m_label1;
    QLabel* m_label2;
};
