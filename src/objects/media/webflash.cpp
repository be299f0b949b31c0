/*
 * Holds the settings of a Flash movie, sizes the object to the movie and writes the markup for it.
 * Properties passes the sheet's values to ApplyProperties, which measures a newly chosen file
 * through its header and fits the rectangle before the undo step is recorded. Serialize, Clone and
 * GetHTML all work on the one Values struct, so a new setting has to be added to each place that
 * lists its fields.
 */
#include "objects/media/webflash.h"

#include <QPainter>

#include "canvas/objectfactory.h"
#include "canvas/placeholder.h"
#include "model/richhtml.h"
#include "model/veltranodoc.h"
#include "objects/media/mediacommon.h"
#include "objects/media/mediadlgs.h"
#include "objects/media/swfheader.h"
#include "platform/archive.h"
#include "shell/shellui.h"

IMPLEMENT_SERIAL(CWebFlash, CWebBase, 0)

namespace {

// The first file version whose records contain the window mode.
constexpr int kVersionWindowMode = 800;
constexpr const char* kCodebase = "http://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab";
constexpr const char* kDownloadPage = "http://www.macromedia.com/go/getflashplayer";

const QImage& Icon()
{
    static const QImage icon = media::MakeIcon("SWF", QColor(190, 40, 40));
    return icon;
}

} // namespace

// There is no finishing step, so a new object starts with the default Values and an empty movie
// name.
REGISTER_OBJECT_KIND(5017, CWebFlash, [](const CRect& r, CVeltranoDoc*) -> CWebBase* { return new CWebFlash(r); },
                     nullptr);

CWebFlash::CWebFlash()
{
    m_nHorzAlign = 0;
    m_nVertAlign = 0;
}

CWebFlash::CWebFlash(const CRect& rect) : CWebBase(rect)
{
    m_nHorzAlign = 0;
    m_nVertAlign = 0;
}

void CWebFlash::Serialize(CArchive& ar)
{
    CWebBase::Serialize(ar);
    Values& v = m_values;
    // Both branches must keep the same field order, as the record holds no field names. The window
    // mode comes last because older records end before it.
    if (ar.IsStoring()) {
        ar << v.movie << v.version << v.quality << v.scale;
        ar << v.play << v.loop << v.menu;
        ar << v.windowMode;
        return;
    }
    ar >> v.movie >> v.version >> v.quality >> v.scale;
    ar >> v.play >> v.loop >> v.menu;
    // For an older file nothing is read and windowMode keeps its value, "window" in a fresh
    // object. Reading it regardless would take the bytes that follow the record for a string.
    if (GetFileVersion() >= kVersionWindowMode)
        ar >> v.windowMode;
}

void CWebFlash::Draw(QPainter* painter) { DrawObjectPlaceholder(painter, m_rcPosition, Icon()); }

// Both sizes are set on each call, so a file that cannot be read also clears the size of the movie
// before it.
void CWebFlash::MeasureMovie()
{
    const SwfSize size = ReadSwfSizeFromFile(m_values.movie);
    m_nNaturalWidth = size.valid ? size.width : 0;
    m_nNaturalHeight = size.valid ? size.height : 0;
}

void CWebFlash::FitToMovieSize()
{
    if (m_nNaturalWidth <= 0 && m_nNaturalHeight <= 0)
        return;
    // The rectangle may be stored with its sides swapped, so the smaller coordinates give the
    // top-left corner. With the corner at 10, 20, a movie of 550 by 400 gives the right side 560
    // and the bottom 420.
    const int left = std::min(m_rcPosition.left, m_rcPosition.right);
    const int top = std::min(m_rcPosition.top, m_rcPosition.bottom);
    SetRect(CRect(left, top, left + m_nNaturalWidth, top + m_nNaturalHeight), m_pView);
    UpdateAllViews();
}

bool CWebFlash::ApplyProperties(const Values& values)
{
    if (values == m_values)
        return false;
    // Must be worked out before m_values is overwritten, or the two names would always be equal.
    const bool newMovie = values.movie != m_values.movie;
    m_values = values;
    if (newMovie) {
        // Measuring has to come first, since the fit uses the stored natural size. If the header
        // gives none, the object keeps its rectangle. Changes to other settings leave a size set
        // by hand alone.
        MeasureMovie();
        FitToMovieSize();
    }
    RedrawAndRecordStep();
    return true;
}

void CWebFlash::Properties()
{
    CWebFlashDlg dlg;
    dlg.SetValues(m_values);
    if (ShellUi().Exec(&dlg) == QDialog::Accepted)
        ApplyProperties(dlg.GetValues());
}

CWebBase* CWebFlash::Clone(CVeltranoDoc* doc) const
{
    auto* copy = new CWebFlash(m_rcPosition);
    CopyHtmlAndNameTo(*copy);
    copy->m_values = m_values;
    if (doc)
        doc->AddObject(copy);
    return copy;
}

void CWebFlash::SerializeEmbeddedFile(CArchive& ar) { media::SerializeEmbedded(this, ar, m_values.movie); }

BOOL CWebFlash::ExportFiles(const CString& folder) { return media::ExportFile(m_values.movie, folder); }

// Writes each setting twice, as param elements for the object form and as attributes of the nested
// embed, so the two have to stay in step. bare leaves out the user's own HTML.
CString CWebFlash::GetHTML(BOOL bare, BOOL)
{
    using media::Attr;
    const Values& v = m_values;
    // Escaped once here and then used as it is in both places.
    const CString file = RichHtml::EscapeAddress(media::PageFileName(v.movie));
    const CString size = CString::Formatted(" width=\"%d\" height=\"%d\"", m_rcPosition.right - m_rcPosition.left,
                                            m_rcPosition.bottom - m_rcPosition.top);
    const CString play = media::BoolText(v.play), loop = media::BoolText(v.loop), menu = media::BoolText(v.menu);
    CString html;
    if (!bare)
        html += m_strHtmlBefore;
    html += "<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\"\r\n";
    html += CString("codebase=\"") + kCodebase + "#version=" + Attr(v.version) + "\"";
    html += size + " id=\"" + Attr(m_strName) + "\"";
    if (!bare && !m_strHtmlInside.IsEmpty())
        html += " " + m_strHtmlInside;
    html += ">\r\n";
    // Inserts the value unchanged, so callers must pass text that is already escaped.
    auto param = [&html](const char* name, const CString& value) {
        html += CString("<param name=\"") + name + "\" value=\"" + value + "\">\r\n";
    };
    param("movie", file);
    param("quality", Attr(v.quality));
    param("scale", Attr(v.scale));
    param("wmode", Attr(v.windowMode));
    param("play", play);
    param("loop", loop);
    param("menu", menu);
    html += "<param name=\"sAlign\" value=\"L\">\r\n";
    html += "<embed src=\"" + file + "\"" + size + " quality=\"" + Attr(v.quality) + "\" wmode=\"" +
            Attr(v.windowMode) + "\" loop=\"" + loop + "\" play=\"" + play + "\" menu=\"" + menu + "\" scale=\"" +
            Attr(v.scale) + "\" type=\"application/x-shockwave-flash\" pluginspace=\"" + kDownloadPage +
            "\">\r\n";
    html += "</embed>\r\n</object>\r\n";
    if (!bare)
        html += m_strHtmlAfter;
    return html;
}
