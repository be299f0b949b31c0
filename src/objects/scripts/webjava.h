#pragma once
// CWebJava: a Java applet named by its class or archive file, written into
// the page as an applet element with its parameters as param elements. The
// canvas shows the placeholder; publishing copies the applet file beside the
// page.
#include "model/webbase.h"
#include "platform/collections.h"

class CWebJava : public CWebBase
{
    DECLARE_SERIAL(CWebJava)
public:
    CWebJava();
    explicit CWebJava(const CRect& rect);

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override { return "Java"; }
    void Draw(QPainter* painter) override;
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    void SerializeEmbeddedFile(CArchive& ar) override;
    BOOL ExportFiles(const CString& folder) override;
    CString GetHTML(BOOL bare, BOOL preview) override;

    struct Values
    {
        CString file;        // full path of the .class or .jar file
        CString codeBase;    // empty: no codebase attribute
        CString message;     // HTML for browsers without Java
        CStringArray parameters;   // "name|value"
        bool operator==(const Values& other) const;
    };
    Values GetValues() const;
    void SetValues(const Values& values);

    // What OK in the sheet does: nothing when no value changed; otherwise the
    // object takes the values, redraws, and the document records one undo
    // step. True when something changed.
    bool ApplyProperties(const Values& values);

    // The name and value of a parameter entry as the page writes them: the
    // text before the first '|', and the text after it up to a second '|'.
    static void SplitParameter(const CString& entry, CString& name, CString& value);

private:
    CString m_strFile;
    CString m_strCodeBase;
    CString m_strMessage;
    CStringArray m_parameters;
};
