#pragma once
// CWebFilePublisher: an object that shows nothing on the page and carries a
// list of local files that are copied beside the page whenever it is
// generated into a folder, so that they are uploaded with it.
#include "model/webbase.h"
#include "platform/collections.h"

class CWebFilePublisher : public CWebBase
{
    DECLARE_SERIAL(CWebFilePublisher)
public:
    CWebFilePublisher();
    explicit CWebFilePublisher(const CRect& rect);

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override { return "FilePublisher"; }
    int GetTypeCode() const override { return 36; }
    void Draw(QPainter* painter) override;
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    BOOL IsDivWrapped() const override { return FALSE; }
    // Copies every listed file under its bare name into the folder. A file
    // that cannot be copied makes the result false (the generator reports
    // it); the files after it are still copied.
    BOOL ExportFiles(const CString& folder) override;

    const CStringArray& GetFiles() const { return m_files; }
    void SetFiles(const CStringArray& files) { m_files = files; }

    // What OK in the sheet does: nothing when the list is unchanged (same
    // count and strings, in order); otherwise the object takes it, redraws,
    // and the document records one undo step. True when it changed.
    bool ApplyProperties(const CStringArray& files);

private:
    CStringArray m_files;
};
