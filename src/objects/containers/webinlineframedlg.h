#pragma once
// The "General" page of the inline frame's sheet: name, source address (with
// its history, the favorites and a file browser), scroll bars, border and
// the text shown by browsers without frames.
#include "modeldlg/propertysheet.h"
#include "objects/containers/webinlineframe.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class CHistoryComboBox;

class CWebInlineFrameDlg : public CPropertyPage
{
    Q_OBJECT
public:
    // docPath: the page's saved file, for relative addresses (empty when unsaved).
    CWebInlineFrameDlg(const InlineFrameValues& values, const CString& docPath, QWidget* parent = nullptr);
    void OnInitPage() override;
    void OnApply() override;
    InlineFrameValues Values() const;

    void OnBrowse();
    void OnFavorites();
    // The source a chosen file gives: relative to the saved page with '/'
    // separators when that can be made, and project pages named as the
    // pages they become.
    static CString SourceForFile(const CString& docPath, const CString& file);

    InlineFrameValues m_values;

private:
    void ShowValues(const InlineFrameValues& v);

    CString m_docPath;
    QLineEdit* m_name;
    CHistoryComboBox* m_source;
    QComboBox* m_scrolling;
    QCheckBox* m_border;
    QPlainTextEdit* m_fallback;
};
