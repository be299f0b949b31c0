/*
 * Holds an applet's file, code base, fallback message and parameters, and turns them into the
 * page's HTML. Editing moves these four as one Values: Properties fills it, the sheet changes it,
 * and ApplyProperties stores it only if it differs. GetHTML refers to the applet through a page
 * reference made from its path, while ExportFiles puts the file itself into the output folder.
 * SerializeEmbeddedFile can carry the file's contents inside an archive.
 */
#include "objects/scripts/webjava.h"

#include <QPainterPath>
#include <QPainter>

#include "canvas/objectfactory.h"
#include "canvas/placeholder.h"
#include "model/richhtml.h"
#include "model/utils.h"
#include "model/veltranodoc.h"
#include "objects/scripts/webjavadlg.h"
#include "output/outputfiles.h"
#include "platform/archive.h"
#include "platform/paths.h"
#include "platform/outputnames.h"

IMPLEMENT_SERIAL(CWebJava, CWebBase, 0)

namespace {

constexpr int kIconSize = 100;

// A steaming cup on a light tile, the usual sign of an applet.
const QImage& Icon()
{
    static const QImage icon = PaintedIcon(kIconSize, [](QPainter& p) {
        p.setPen(QPen(QColor(120, 70, 30), 3));
        p.setBrush(QColor(235, 225, 210));
        p.drawRoundedRect(QRectF(30, 42, 34, 34), 4, 4);
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree. Starting at -90 and sweeping 180
        // counterclockwise draws the right half of the circle, which is the cup's handle.
        p.drawArc(QRectF(56, 48, 18, 18), -90 * 16, 180 * 16);
        p.drawLine(QPointF(24, 82), QPointF(70, 82));
        p.setPen(QPen(QColor(200, 40, 30), 3));
        for (int x : {38, 47, 56}) {
            QPainterPath steam(QPointF(x, 36));
            // The two control points pull to opposite sides, giving an S curve: for x = 38 they
            // lie at 32 and 44, while both ends stay at 38.
            steam.cubicTo(QPointF(x - 6, 30), QPointF(x + 6, 24), QPointF(x, 16));
            p.drawPath(steam);
        }
    });
    return icon;
}

// Text that GetHTML puts between quotes goes through here, since a raw quote in it would end the
// attribute early.
CString Attr(const CString& value) { return RichHtml::EscapeAttribute(value); }

} // namespace

REGISTER_OBJECT_KIND(5016, CWebJava, [](const CRect& r, CVeltranoDoc*) -> CWebBase* { return new CWebJava(r); },
                     nullptr);

bool CWebJava::Values::operator==(const Values& other) const
{
    return file == other.file && codeBase == other.codeBase && message == other.message &&
           CompareStringArrays(parameters, other.parameters);
}

CWebJava::CWebJava()
{
    m_nHorzAlign = 0;
    m_nVertAlign = 0;
}

CWebJava::CWebJava(const CRect& rect) : CWebBase(rect)
{
    m_nHorzAlign = 0;
    m_nVertAlign = 0;
}

void CWebJava::Serialize(CArchive& ar)
{
    // Base part, three strings, then the parameters: loading must read in the order saving wrote,
    // so a new field cannot simply be put in between without breaking stored projects.
    CWebBase::Serialize(ar);
    if (ar.IsStoring())
        ar << m_strFile << m_strCodeBase << m_strMessage;
    else
        ar >> m_strFile >> m_strCodeBase >> m_strMessage;
    SerializeStringArray(ar, m_parameters);
}

CWebJava::Values CWebJava::GetValues() const { return {m_strFile, m_strCodeBase, m_strMessage, m_parameters}; }

// Only stores the values, with no redraw and no undo step, so Clone can use it on an object that
// is in no document yet. Edits by the user go through ApplyProperties.
void CWebJava::SetValues(const Values& values)
{
    m_strFile = values.file;
    m_strCodeBase = values.codeBase;
    m_strMessage = values.message;
    m_parameters = values.parameters;
}

bool CWebJava::ApplyProperties(const Values& values)
{
    if (values == GetValues())
        return false;
    SetValues(values);
    RedrawAndRecordStep();
    return true;
}

void CWebJava::Draw(QPainter* painter) { DrawObjectPlaceholder(painter, m_rcPosition, Icon()); }

void CWebJava::Properties()
{
    Values values = GetValues();
    if (RunJavaSheet(values))
        ApplyProperties(values);
}

CWebBase* CWebJava::Clone(CVeltranoDoc* doc) const
{
    auto* copy = new CWebJava(m_rcPosition);
    CopyHtmlAndNameTo(*copy);
    copy->SetValues(GetValues());
    if (doc)
        doc->AddObject(copy);
    return copy;
}

void CWebJava::SerializeEmbeddedFile(CArchive& ar)
{
    // With no embedding document nothing is written or read, and m_strFile keeps its path.
    // Otherwise loading replaces m_strFile with what ReadEmbeddedFile returns.
    CVeltranoDoc* doc = EmbeddingDocument(ar);
    if (!doc)
        return;
    if (ar.IsStoring())
        doc->WriteEmbeddedFile(ar, m_strFile);
    else
        m_strFile = doc->ReadEmbeddedFile(ar);
}

BOOL CWebJava::ExportFiles(const CString& folder)
{
    // No file set, or a path that does not exist, counts as success; only a copy that was tried
    // and failed gives FALSE.
    if (m_strFile.IsEmpty() || !PathExists(m_strFile, FALSE))
        return TRUE;
    // The path comes from the project file: only its bare name meets the folder.
    return CopyIntoOutputFolder(m_strFile, folder) ? TRUE : FALSE;
}

// "speed|10|x" gives name "speed" and value "10"; "speed" alone gives an empty value, and "|5" an
// empty name. The entry must not be the same string as name, because name is written before the
// value is taken from entry.
void CWebJava::SplitParameter(const CString& entry, CString& name, CString& value)
{
    const int bar = entry.Find('|');
    name = bar < 0 ? entry : entry.Left(bar);
    value = bar < 0 ? CString() : entry.Mid(bar + 1);
    const int second = value.Find('|');
    if (second >= 0)
        value = value.Left(second);
}

CString CWebJava::GetHTML(BOOL bare, BOOL)
{
    const CRect r = GetNormalizedRect();
    CString html;
    // A bare result is the applet element alone: the user's HTML before, inside and after the tag
    // is left out.
    if (!bare)
        html += m_strHtmlBefore;
    html += "<applet code=\"" + Attr(paths::PageReference(m_strFile)) + "\" id=\"" + Attr(m_strName) + "\"";
    if (!m_strCodeBase.IsEmpty())
        html += " codebase=\"" + Attr(m_strCodeBase) + "\"";
    html += CString::Formatted(" width=\"%d\" height=\"%d\"", r.Width(), r.Height());
    if (!bare && !m_strHtmlInside.IsEmpty())
        html += " " + m_strHtmlInside;
    html += ">\r\n";
    for (int i = 0; i < m_parameters.GetSize(); ++i) {
        CString name, value;
        SplitParameter(m_parameters[i], name, value);
        html += "<param name=\"" + Attr(name) + "\" value=\"" + Attr(value) + "\">\r\n";
    }
    // The message is HTML already, so it goes between the tags unescaped, after the parameters.
    if (!m_strMessage.IsEmpty())
        html += m_strMessage + "\r\n";
    html += "</applet>\r\n";
    if (!bare)
        html += m_strHtmlAfter;
    return html;
}
