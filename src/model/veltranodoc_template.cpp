// Templates: the page record in a flat archive followed by the files it uses,
// so a page can move to another machine with its pictures.
#include <QImage>
#include <QPainter>

#include "model/template.h"
#include "model/veltranodoc.h"
#include "platform/compoundfile.h"
#include "platform/cp1252.h"
#include "platform/file.h"
#include "platform/paintscope.h"
#include "platform/paths.h"
#include "platform/userfolders.h"

namespace {

CString& DocumentsFolderSetting()
{
    static CString folder;
    return folder;
}

// A page size from a file is bounded before pixels are allocated for it.
constexpr int kMaxThumbnailSource = 8192;

} // namespace

CString CVeltranoDoc::GetDocumentsFolder()
{
    const CString& folder = DocumentsFolderSetting();
    return folder.IsEmpty() ? fromQString(userfolders::DefaultDocumentsFolder()) : folder;
}

void CVeltranoDoc::SetDocumentsFolder(const CString& folder)
{
    DocumentsFolderSetting() = folder;
}

CString CVeltranoDoc::GetTemplatesFolder()
{
    return paths::Join(GetDocumentsFolder(), "Templates");
}

void CVeltranoDoc::WriteEmbeddedFile(CArchive& ar, const CString& path)
{
    EmbeddedFileRecord record;
    if (!path.IsEmpty() && ReadWholeFile(path, record.bytes))
        record.name = paths::FileName(path);
    if (record.name.IsEmpty())
        record.bytes.clear();
    record.Write(ar);
}

CString CVeltranoDoc::ReadEmbeddedFile(CArchive& ar)
{
    EmbeddedFileRecord record;
    record.Read(ar);
    if (!record.CarriesFile())
        return CString();
    // A template may come from anyone: its name never chooses a folder.
    const CString name = paths::BareFileName(record.name);
    if (name.IsEmpty())
        return CString();

    CString folder;
    if (!m_strPathName.IsEmpty()) {
        folder = paths::FolderOf(m_strPathName);
    } else {
        // A page not yet saved keeps its files in the user's private folder.
        const QString own = userfolders::PrivateTempFolder();
        if (own.isEmpty())
            return CString();
        folder = fromQString(own);
    }
    if (IsEmbeddedPictureName(name)) {
        folder = paths::Join(folder, "images");
        CreateDirectoryPath(folder);
    }
    const CString target = paths::Join(folder, name);
    // Never over the page's own file; otherwise replace what is there.
    if (paths::ToDiskPath(target) != paths::ToDiskPath(m_strPathName))
        SaveFileAtomically(target, record.bytes.data(), record.bytes.size());
    return target;
}

void CVeltranoDoc::SerializeBackgroundFile(CArchive& ar)
{
    if (ar.IsStoring())
        WriteEmbeddedFile(ar, m_settings.m_strBackgroundImage);
    else
        m_settings.m_strBackgroundImage = ReadEmbeddedFile(ar);
}

void CVeltranoDoc::SerializeEmbeddedPart(CArchive& ar)
{
    SerializeBackgroundFile(ar);
    for (const auto& obj : m_objects)
        obj->SerializeEmbeddedFile(ar);
}

bool CVeltranoDoc::SaveAsTemplate(const CString& path)
{
    m_strTemplateNote.Empty();
    std::vector<uint8_t> bytes;
    try {
        CMemFile file(0x8000);
        CArchive ar(&file, CArchive::store);
        Serialize(ar);
        SerializeEmbeddedPart(ar);
        ar.Close();
        bytes = file.Detach();
    } catch (const CException& e) {
        m_strLastError = e.GetErrorMessage();
        return false;
    }
    // Written beside the target and renamed, so an old template survives a failure.
    if (!SaveFileAtomically(path, bytes.data(), bytes.size(), &m_strLastError))
        return false;
    m_strLastError.Empty();
    // A template is one flat record: the page file's other streams and
    // storages, which no object of the page reads, stay behind.
    if (m_storage && !m_storage->others.empty()) {
        QString note = QStringLiteral("The template does not keep these parts of the page file, which belong to "
                                      "no object of the page:");
        for (const compoundfile::Entry& e : m_storage->others) {
            QString name = e.name;
            name.removeIf([](QChar c) { return c.unicode() < 0x20; });
            note += QStringLiteral("\n") + name;
        }
        m_strTemplateNote = fromQString(note);
    }
    return true;
}

bool CVeltranoDoc::OnSaveAsTemplate(const CString& name)
{
    const CString folder = GetTemplatesFolder();
    CreateDirectoryPath(folder);
    return SaveAsTemplate(paths::Join(folder, name + ".kvt"));
}

bool CVeltranoDoc::LoadTemplate(const CString& path)
{
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, &m_strLastError))
        return false;

    const CPageSettings previous = m_settings;
    DeleteContents();
    ClearUndo();
    bool ok = true;
    try {
        CMemFile file(bytes.data(), bytes.size());
        CArchive ar(&file, CArchive::load);
        ar.m_strFileName = path;
        Serialize(ar);
        // Kinds test the template's own version for their embedded records.
        m_nFileVersion = m_nVersionRead;
        try {
            SerializeEmbeddedPart(ar);
        } catch (...) {
            m_nFileVersion = kCurrentFileVersion;
            throw;
        }
        m_nFileVersion = kCurrentFileVersion;
        ar.Close();
        m_strLastError.Empty();
    } catch (const CException& e) {
        DeleteContents();
        m_settings = previous;
        m_strLastError = e.GetErrorMessage();
        ok = false;
    }
    SetModifiedFlag();
    TakeSnapshot();
    NotifyChange({DocumentChange::ContentsReplaced});
    return ok;
}

QImage CVeltranoDoc::RenderThumbnail(int width, int height)
{
    const int pageW = std::clamp(m_settings.m_nPageWidth, 1, kMaxThumbnailSource);
    const int pageH = std::clamp(m_settings.m_nPageHeight, 1, kMaxThumbnailSource);
    QImage page(pageW, pageH, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // A list of thumbnails does not wait for pictures from the network.
        const CPaintScope painting;
        QPainter painter(&page);
        for (const auto& obj : m_objects)
            obj->Draw(&painter);
    }
    QImage thumb(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    thumb.fill(Qt::white);
    QPainter painter(&thumb);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, thumb.width(), thumb.height()), page);
    return thumb;
}
