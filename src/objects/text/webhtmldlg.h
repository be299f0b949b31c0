#pragma once
// "HTML Properties": the custom HTML of a CWebHtml in a fixed-pitch editor,
// with Import to replace it by a file's content.
#include "controls/resizabledlg.h"
#include <QString>

#include "platform/cstring.h"

class QPlainTextEdit;

class CWebHtmlDlg : public CResizableDlg
{
    Q_OBJECT
public:
    explicit CWebHtmlDlg(QWidget* parent = nullptr);

    void SetText(const CString& text);
    CString GetText() const;
    // Replaces the text by the file's content up to its first NUL; false,
    // and the text unchanged, when the file cannot be read.
    bool ImportFile(const QString& path);

private:
    void OnImport();

    QPlainTextEdit* m_edit;
    CString m_original;     // the text as given, returned when left untouched
    QString m_shown;
};
