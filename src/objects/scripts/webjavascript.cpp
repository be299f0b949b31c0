#include "objects/scripts/webjavascript.h"

#include <QFileInfo>
#include <QPainter>

#include "canvas/objectfactory.h"
#include "canvas/placeholder.h"
#include "model/veltranodoc.h"
#include "objects/scripts/scriptlibrary.h"
#include "objects/scripts/webjavascriptdlg.h"
#include "objects/scripts/xmldocument.h"
#include "output/outputfiles.h"
#include "platform/archive.h"
#include "platform/cp1252.h"
#include "platform/file.h"
#include "platform/paths.h"
#include "shell/shellui.h"
#include "platform/outputnames.h"

IMPLEMENT_SERIAL(CWebJavaScript, CWebBase, 0)

// Nothing runs after insertion: the object gets its entry from Properties.
REGISTER_OBJECT_KIND(5029, CWebJavaScript,
                     [](const CRect& r, CVeltranoDoc*) -> CWebBase* { return new CWebJavaScript(r); }, nullptr);

namespace {

bool IsImage(const scriptlibrary::Param& p) { return p.type == "image"; }

// The value a parameter takes: the object's setting, else the default.
CString ValueOf(const CWebJavaScript& obj, const scriptlibrary::Param& p)
{
    const CString set = obj.GetParamValue(p.name);
    return set.IsEmpty() ? p.value : set;
}

} // namespace

CWebJavaScript::CWebJavaScript()
{
    m_nHorzAlign = 0;
    m_nVertAlign = 0;
}

CWebJavaScript::CWebJavaScript(const CRect& rect) : CWebBase(rect)
{
    m_nHorzAlign = 0;
    m_nVertAlign = 0;
}

const QImage& CWebJavaScript::Icon()
{
    static const QImage icon = PaintedIcon(100, [](QPainter& p) {
        // A page with a folded corner and "JS" on it.
        const QPolygonF page({QPointF(24, 12), QPointF(64, 12), QPointF(80, 28), QPointF(80, 88), QPointF(24, 88)});
        p.setPen(QPen(QColor(90, 90, 90), 2));
        p.setBrush(QColor(250, 224, 90));
        p.drawPolygon(page);
        p.drawPolyline(QPolygonF({QPointF(64, 12), QPointF(64, 28), QPointF(80, 28)}));
        QFont font;
        font.setPixelSize(26);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(40, 40, 40));
        p.drawText(QRect(24, 34, 56, 46), Qt::AlignCenter, QStringLiteral("JS"));
    });
    return icon;
}

void CWebJavaScript::Serialize(CArchive& ar)
{
    CWebBase::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_strSnippet << m_nDivFlag;
    } else {
        ar >> m_strSnippet >> m_nDivFlag;
    }
    SerializeStringArray(ar, m_settings);
}

void CWebJavaScript::Draw(QPainter* painter) { DrawObjectPlaceholder(painter, m_rcPosition, Icon()); }

void CWebJavaScript::SetRect(const CRect& rect, CPageViewInterface* view)
{
    const CRect copy = rect;
    CWebBase::SetRect(copy, view);
}

CString CWebJavaScript::GetParamValue(const CString& name) const
{
    for (const CString& setting : m_settings) {
        if (setting.Field('|', 1).CompareNoCase(name) != 0)
            continue;
        // Field 4 and everything after it, so a value may hold '|'.
        int at = -1;
        for (int i = 0; i < 3; ++i) {
            at = setting.Find('|', at + 1);
            if (at < 0)
                return CString();
        }
        return setting.Mid(at + 1);
    }
    return CString();
}

void CWebJavaScript::ApplyProperties(const CString& snippet, int divFlag, const CStringArray& settings)
{
    m_strSnippet = snippet;
    m_nDivFlag = divFlag;
    m_settings = settings;
    RedrawAndRecordStep();
}

void CWebJavaScript::Properties()
{
    CXmlDocument library;
    CString error;
    std::vector<scriptlibrary::Entry> entries;
    if (scriptlibrary::Load(library, error))
        entries = scriptlibrary::ReadEntries(library);
    else
        ShellUi().Message(nullptr, QMessageBox::Warning, QStringLiteral("Insert JavaScript"), displayText(error),
                          QMessageBox::Ok);
    CWebJavaScriptDlg dlg;
    dlg.SetEntries(entries);
    dlg.SetValues(m_strSnippet, m_settings);
    if (ShellUi().Exec(&dlg) == QDialog::Accepted && !dlg.GetSnippetName().IsEmpty())
        ApplyProperties(dlg.GetSnippetName(), dlg.GetDivFlag(), dlg.GetSettings());
}

CWebBase* CWebJavaScript::Clone(CVeltranoDoc* doc) const
{
    auto* copy = new CWebJavaScript(m_rcPosition);
    CopyHtmlAndNameTo(*copy);
    copy->m_strSnippet = m_strSnippet;
    copy->m_nDivFlag = m_nDivFlag;
    copy->m_settings = m_settings;
    if (doc)
        doc->AddObject(copy);
    return copy;
}

namespace {

// A picture the user chose is copied beside the page; a bare name is the
// library's own picture, written from the library under that name.
CString ImageReference(const CString& value)
{
    if (paths::IsWebAddress(value) || paths::IsAbsolute(value))
        return paths::PageReference(value);
    return outputnames::Address(outputnames::SupportName(paths::BareFileName(value)));
}

} // namespace

CString CWebJavaScript::GetHTML(BOOL, BOOL)
{
    if (m_strSnippet.IsEmpty())
        return CString();
    CXmlDocument library;
    CString error;
    if (!scriptlibrary::Load(library, error))
        return CString();
    CXmlNode* entry = scriptlibrary::FindEntry(library, m_strSnippet);
    if (!entry)
        return CString();
    std::vector<scriptlibrary::Replacement> replacements;
    for (const scriptlibrary::Param& p : scriptlibrary::ReadParams(entry)) {
        if (p.token.IsEmpty())
            continue;
        const CString value = ValueOf(*this, p);
        // A picture is named by the page as the file copied next to it.
        replacements.push_back({p.token, IsImage(p) ? ImageReference(value) : value});
    }
    return scriptlibrary::FillTokens(scriptlibrary::DecodeBase64(entry->GetAttribute("code")), replacements);
}

BOOL CWebJavaScript::ExportFiles(const CString& folder)
{
    if (m_strSnippet.IsEmpty())
        return TRUE;
    CXmlDocument library;
    CString error;
    if (!scriptlibrary::Load(library, error))
        return FALSE;
    CXmlNode* entry = scriptlibrary::FindEntry(library, m_strSnippet);
    if (!entry)
        return FALSE;
    BOOL ok = TRUE;
    CreateDirectoryPath(folder);
    for (CXmlNode* node = entry->GetFirstChild(); node; node = entry->GetNextChild()) {
        if (node->GetName().CompareNoCase("RESOURCE") != 0)
            continue;
        // The library names the file; only a bare name reaches the disk.
        const CString name = paths::BareFileName(node->GetAttribute("name"));
        const CString bytes = scriptlibrary::DecodeBase64(node->GetText());
        // The library's code names the file: a name another file of the
        // page holds is left to that file.
        if (name.IsEmpty() || !paths::EqualNoCase(outputnames::SupportName(name), name) ||
            !SaveFileAtomically(paths::Join(folder, name), bytes.c_str(), static_cast<size_t>(bytes.GetLength()),
                                nullptr, WriteMode::Regenerable))
            ok = FALSE;
    }
    for (const scriptlibrary::Param& p : scriptlibrary::ReadParams(entry)) {
        if (!IsImage(p))
            continue;
        const CString value = ValueOf(*this, p);
        if (value.IsEmpty() || paths::IsWebAddress(value))
            continue;
        // A name without a folder is the library's own picture, written
        // above as a resource; a picture the user chose is copied. Either
        // way the page must find the file beside it.
        const CString name = paths::BareFileName(value);
        const bool there = paths::IsAbsolute(value)
                               ? CopyIntoOutputFolder(value, folder)
                               : !name.IsEmpty() && PathExists(paths::Join(folder, name), FALSE);
        if (!there)
            ok = FALSE;
    }
    return ok;
}
