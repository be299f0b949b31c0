#pragma once
// CWebGeneratedPicture: what the kinds whose page shows a picture the program
// renders itself (banner, shape, logo) keep alike: the picture's file name,
// which the document gives the first time output needs it and which a copy
// forgets so that it gets a name of its own.
#include "model/webbase.h"

class CWebGeneratedPicture : public CWebBase
{
public:
    void ResetGeneratedFile() override;
    BOOL UsesPng() const override;
    void GetGeneratedFileNames(CStringArray& names) const override;
    void AdoptGeneratedFileNames(const CStringArray& names) override;
    const CString& GetGeneratedFile() const { return m_strGeneratedFile; }

protected:
    // extension: the picture's format, "gif" or "png".
    explicit CWebGeneratedPicture(const char* extension) : m_extension(extension) {}
    CWebGeneratedPicture(const CRect& rect, const char* extension) : CWebBase(rect), m_extension(extension) {}
    // The file name, asked of the document once; empty without a document.
    const CString& EnsureGeneratedFile();
    // The name the picture is written under in this generate: the stored
    // one, unless another file of the page holds it.
    CString OutputFile();
    // OutputFile as the page's address of the picture.
    CString OutputAddress();

    CString m_strGeneratedFile;

private:
    const char* m_extension;
};
