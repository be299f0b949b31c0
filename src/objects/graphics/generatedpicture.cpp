/*
 * Gives a rendered picture its file name: OutputAddress asks OutputFile, which asks
 * EnsureGeneratedFile, and that keeps the document's answer until ResetGeneratedFile clears it.
 */
#include "objects/graphics/generatedpicture.h"

#include <cstring>

#include "model/veltranodoc.h"
#include "platform/outputnames.h"

void CWebGeneratedPicture::ResetGeneratedFile() { m_strGeneratedFile.Empty(); }

BOOL CWebGeneratedPicture::UsesPng() const { return std::strcmp(m_extension, "png") == 0 ? TRUE : FALSE; }

void CWebGeneratedPicture::GetGeneratedFileNames(CStringArray& names) const
{
    if (!m_strGeneratedFile.IsEmpty())
        names.Add(m_strGeneratedFile);
}

CString CWebGeneratedPicture::OutputFile()
{
    return outputnames::DrawnName(this, "picture", EnsureGeneratedFile());
}

CString CWebGeneratedPicture::OutputAddress() { return outputnames::Address(OutputFile()); }

void CWebGeneratedPicture::AdoptGeneratedFileNames(const CStringArray& names)
{
    // A name already held wins, and a list of several names is ignored.
    if (m_strGeneratedFile.IsEmpty() && names.GetSize() == 1)
        m_strGeneratedFile = names[0];
}

const CString& CWebGeneratedPicture::EnsureGeneratedFile()
{
    // Without a document the name stays empty and a later call tries again.
    if (m_strGeneratedFile.IsEmpty() && m_pDocument)
        m_strGeneratedFile = m_pDocument->MakeUniqueFileName(m_extension);
    return m_strGeneratedFile;
}
