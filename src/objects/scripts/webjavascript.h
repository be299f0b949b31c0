#pragma once
// CWebJavaScript: one entry of the script library on the page. Its HTML is
// the entry's code with the parameter tokens replaced by the object's
// settings; at publish it writes the entry's resource files and copies the
// pictures chosen for its picture parameters. The canvas shows a placeholder.
#include <QImage>

#include "model/webbase.h"
#include "platform/collections.h"

class CWebJavaScript : public CWebBase
{
    DECLARE_SERIAL(CWebJavaScript)
public:
    CWebJavaScript();
    explicit CWebJavaScript(const CRect& rect);

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override { return "JavaScript"; }
    void Draw(QPainter* painter) override;
    void SetRect(const CRect& rect, CPageViewInterface* view) override;
    // Opens the chooser: the entry and its parameter values.
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    BOOL IsDivWrapped() const override { return m_nDivFlag; }
    // False when the library or the entry is missing, or a file could not be
    // written or copied.
    BOOL ExportFiles(const CString& folder) override;
    CString GetHTML(BOOL bare, BOOL preview) override;

    // The value set for the parameter (name compared without regard to case):
    // everything after the third '|' of its setting; "" when none is set.
    CString GetParamValue(const CString& name) const;

    const CString& GetSnippetName() const { return m_strSnippet; }
    void SetSnippetName(const CString& name) { m_strSnippet = name; }
    const CStringArray& GetSettings() const { return m_settings; }
    void SetSettings(const CStringArray& settings) { m_settings = settings; }
    int GetDivFlag() const { return m_nDivFlag; }
    void SetDivFlag(int flag) { m_nDivFlag = flag; }

    // What OK in the chooser does: stores the entry, the div flag and the
    // settings, redraws, marks the document modified and records one undo step.
    void ApplyProperties(const CString& snippet, int divFlag, const CStringArray& settings);

    // The icon in the placeholder box (100 by 100).
    static const QImage& Icon();

private:
    CString m_strSnippet;
    CStringArray m_settings;   // "name|type|token|value" per parameter
    int m_nDivFlag = 1;
};
