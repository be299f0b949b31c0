/*
 * Publishes, draws and stores four page objects that each play one media file. CWebMediaValuesBase
 * does the loading and storing, calling StoreValues or LoadValues here for the part after the file
 * name; GetHTML then turns the values into a tag. Plug-in and Windows Media write a single embed
 * tag with the mapped size, while QuickTime and RealPlayer write an object tag with an embed tag
 * inside it, both at the stored size. m_strFile is the file name that counts: GetValues copies it
 * over m_v.file.
 */
#include "objects/media/webplayers.h"

#include <QPainter>

#include "canvas/objectfactory.h"
#include "canvas/placeholder.h"
#include "model/utils.h"
#include "model/richhtml.h"
#include "model/veltranodoc.h"
#include "objects/media/mediacommon.h"
#include "objects/media/mediadlgs.h"
#include "platform/archive.h"
#include "shell/shellui.h"

IMPLEMENT_SERIAL(CWebPlugin, CWebBase, 0)
IMPLEMENT_SERIAL(CWebQuickTime, CWebBase, 0)
IMPLEMENT_SERIAL(CWebRealPlayer, CWebBase, 0)
IMPLEMENT_SERIAL(CWebWinMedia, CWebBase, 0)

namespace {

// Records of files older than these versions lack the option fields; the LoadValues methods
// compare them with GetFileVersion.
constexpr int kVersionPluginOptions = 800;
constexpr int kVersionWinMediaOptions = 770;
constexpr const char* kQuickTimeCodebase = "http://www.apple.com/qtactivex/qtplugin.cab";
constexpr const char* kQuickTimeDownload = "http://www.apple.com/quicktime/download/";

template <typename T>
CWebBase* Make(const CRect& r, CVeltranoDoc*)
{
    return new T(r);
}

} // namespace

REGISTER_OBJECT_KIND(5018, CWebPlugin, Make<CWebPlugin>, nullptr);
REGISTER_OBJECT_KIND(5020, CWebQuickTime, Make<CWebQuickTime>, nullptr);
REGISTER_OBJECT_KIND(5039, CWebRealPlayer, Make<CWebRealPlayer>, nullptr);
REGISTER_OBJECT_KIND(5019, CWebWinMedia, Make<CWebWinMedia>, nullptr);

// ------------------------------------------------------------------ shared

CWebMediaFileBase::CWebMediaFileBase()
{
    m_nHorzAlign = 0;
    m_nVertAlign = 0;
}

CWebMediaFileBase::CWebMediaFileBase(const CRect& rect) : CWebBase(rect)
{
    m_nHorzAlign = 0;
    m_nVertAlign = 0;
}

void CWebMediaFileBase::Draw(QPainter* painter) { DrawObjectPlaceholder(painter, m_rcPosition, Icon()); }

void CWebMediaFileBase::SerializeEmbeddedFile(CArchive& ar) { media::SerializeEmbedded(this, ar, m_strFile); }

BOOL CWebMediaFileBase::ExportFiles(const CString& folder) { return media::ExportFile(m_strFile, folder); }

void CWebMediaFileBase::CopyCommonTo(CWebMediaFileBase& copy) const
{
    CopyHtmlAndNameTo(copy);
    copy.m_strFile = m_strFile;
}

bool CWebMediaFileBase::ExecSheet(QDialog* dialog) { return ShellUi().Exec(dialog) == QDialog::Accepted; }

void CWebMediaFileBase::AddClone(CVeltranoDoc* doc, CWebBase* copy)
{
    if (doc)
        doc->AddObject(copy);
}

CString CWebMediaFileBase::Inside(BOOL bare) const
{
    // The leading space parts the user's HTML from the attribute before it, since the text lands
    // inside the tag, not after it.
    return !bare && !m_strHtmlInside.IsEmpty() ? " " + m_strHtmlInside : CString();
}

CString CWebMediaFileBase::MappedSize() const
{
    // Works on a copy because DocToViewRect changes the rectangle it is given; m_rcPosition must
    // keep its document coordinates.
    CRect r = m_rcPosition;
    DocToViewRect(r);
    return CString::Formatted(" width=\"%d\" height=\"%d\"", r.Width(), r.Height());
}

CString CWebMediaFileBase::StoredSize() const
{
    return CString::Formatted(" width=\"%d\" height=\"%d\"", m_rcPosition.right - m_rcPosition.left,
                              m_rcPosition.bottom - m_rcPosition.top);
}

// Leaves the tag open: the caller adds its own attributes, the size and the closing bracket.
CString CWebMediaFileBase::EmbedOpening(int autostart, int loop, int hidden) const
{
    using media::Attr;
    CString html = "<embed src=\"" + RichHtml::EscapeAddress(media::PageFileName(m_strFile)) + "\" id=\"" + Attr(m_strName) +
                   "\" border=\"0\" autostart=\"" + media::BoolText(autostart) + "\" loop=\"" +
                   media::BoolText(loop) + "\"";
    if (hidden)
        html += " hidden=\"true\"";
    return html;
}

CString CWebMediaFileBase::ObjectOpening(const CString& attributes, const CString& size, BOOL bare) const
{
    return "<object " + attributes + size + " id=\"" + media::Attr(m_strName) + "\"" + Inside(bare) + ">\r\n";
}

// Writes value unescaped, so text from the user must have gone through Attr or EscapeAddress
// first; a quote in it would end the attribute early.
CString CWebMediaFileBase::Param(const char* name, const CString& value)
{
    return CString("<param name=\"") + name + "\" value=\"" + value + "\">\r\n";
}

// ------------------------------------------------------------------ plug-in

bool PluginValues::operator==(const PluginValues& o) const
{
    // ApplyProperties stores nothing when this says equal, so a field added to PluginValues must
    // be compared here too, or a change to it alone would be dropped.
    return file == o.file && autostart == o.autostart && hidden == o.hidden && loop == o.loop &&
           pluginsPage == o.pluginsPage && CompareStringArrays(parameters, o.parameters);
}

const QImage& CWebPlugin::Icon() const
{
    static const QImage icon = media::MakeIcon("Plug-In", QColor(90, 130, 60));
    return icon;
}

void CWebPlugin::StoreValues(CArchive& ar)
{
    // The order is the file format: LoadValues must read the same fields in the same order.
    ar << m_v.autostart << m_v.hidden << m_v.loop << m_v.pluginsPage;
    SerializeStringArray(ar, m_v.parameters);
}

void CWebPlugin::LoadValues(CArchive& ar)
{
    // A record older than version 800 goes straight from the file name to the parameters. Reading
    // the four options there would eat the array's bytes; skipped, they keep the values the object
    // was made with.
    if (GetFileVersion() >= kVersionPluginOptions)
        ar >> m_v.autostart >> m_v.hidden >> m_v.loop >> m_v.pluginsPage;
    SerializeStringArray(ar, m_v.parameters);
}

void CWebPlugin::Properties() { RunSheet<CWebPluginDlg>(); }

CString CWebPlugin::GetHTML(BOOL bare, BOOL)
{
    using media::Attr;
    CString html = Before(bare) + EmbedOpening(m_v.autostart, m_v.loop, m_v.hidden);
    if (!m_v.pluginsPage.IsEmpty())
        html += " pluginspage=\"" + Attr(m_v.pluginsPage) + "\"";
    html += MappedSize();
    for (int i = 0; i < m_v.parameters.GetSize(); ++i) {
        const CString& entry = m_v.parameters[i];
        // An entry is cut at its first two bars: "quality|high|x" has its bar at 7, leaving
        // "high|x", whose bar at 4 leaves "high", so the tag gets quality="high". Without a bar
        // the whole entry is the name and the value is empty.
        const int bar = entry.Find('|');
        const CString name = bar < 0 ? entry : entry.Left(bar);
        CString value = bar < 0 ? CString() : entry.Mid(bar + 1);
        const int second = value.Find('|');
        if (second >= 0)
            value = value.Left(second);
        html += " " + Attr(name) + "=\"" + Attr(value) + "\"";
    }
    html += Inside(bare) + ">\r\n";
    return html + After(bare);
}

// ------------------------------------------------------------------ QuickTime

const QImage& CWebQuickTime::Icon() const
{
    static const QImage icon = media::MakeIcon("QT", QColor(60, 100, 200));
    return icon;
}

void CWebQuickTime::StoreValues(CArchive& ar)
{
    // Volume and cache come first here, unlike in QuickTimeValues; the record follows this order,
    // not the struct's.
    ar << m_v.volume << m_v.cache << m_v.autoplay << m_v.hidden << m_v.loop << m_v.controller;
}

void CWebQuickTime::LoadValues(CArchive& ar)
{
    ar >> m_v.volume >> m_v.cache >> m_v.autoplay >> m_v.hidden >> m_v.loop >> m_v.controller;
}

void CWebQuickTime::Properties() { RunSheet<CWebQuickTimeDlg>(); }

CString CWebQuickTime::GetHTML(BOOL bare, BOOL)
{
    using media::Attr;
    using media::BoolText;
    const CString file = RichHtml::EscapeAddress(media::PageFileName(m_strFile));
    const CString size = StoredSize();
    CString html = Before(bare);
    html += ObjectOpening(CString("classid=\"clsid:02BF25D5-8C17-4B23-BC80-D3488ABDDC6B\" codebase=\"") +
                              kQuickTimeCodebase + "\"",
                          size, bare);
    html += Param("src", file);
    html += Param("cache", BoolText(m_v.cache));
    html += Param("autoplay", BoolText(m_v.autoplay));
    html += Param("controller", BoolText(m_v.controller));
    html += Param("loop", BoolText(m_v.loop));
    // The embed tag inside the object serves browsers that cannot run the ActiveX control, so it
    // repeats the same settings.
    html += "<embed src=\"" + file + "\"" + size + " pluginspace=\"" + kQuickTimeDownload +
            "\" type=\"video/quicktime\" cache=\"" + BoolText(m_v.cache) + "\" controller=\"" +
            BoolText(m_v.controller) + "\" autoplay=\"" + BoolText(m_v.autoplay) + "\"";
    // An attribute that works by being present, so it is left out when off.
    if (m_v.hidden)
        html += " hidden";
    html += " loop=\"" + BoolText(m_v.loop) + "\">\r\n</object>\r\n";
    return html + After(bare);
}

// ------------------------------------------------------------------ RealPlayer

const QImage& CWebRealPlayer::Icon() const
{
    static const QImage icon = media::MakeIcon("Real", QColor(30, 90, 160));
    return icon;
}

void CWebRealPlayer::StoreValues(CArchive& ar) { ar << m_v.autostart << m_v.loop << m_v.controls << m_v.console; }

void CWebRealPlayer::LoadValues(CArchive& ar) { ar >> m_v.autostart >> m_v.loop >> m_v.controls >> m_v.console; }

void CWebRealPlayer::Draw(QPainter* painter)
{
    // The player's picture: a black screen with the icon on its own light
    // square in the middle.
    CRect r = m_rcPosition;
    // A rectangle with swapped corners would give negative widths below; only the local copy is
    // put right.
    r.NormalizeRect();
    painter->save();
    painter->setPen(QColor(0x72, 0x72, 0x72));
    painter->setBrush(Qt::NoBrush);
    // A one pixel pen draws a rectangle one pixel wider and higher than its size, hence the minus
    // one: width 100 passes 99 and covers 100 pixels. The black fill then starts one pixel inside,
    // 98 wide, and leaves the frame visible.
    painter->drawRect(r.left, r.top, r.Width() - 1, r.Height() - 1);
    const CRect inner(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
    painter->fillRect(inner.left, inner.top, inner.Width(), inner.Height(), Qt::black);
    const QImage& icon = Icon();
    const CRect at = PlaceholderIconRect(inner, icon.width(), icon.height());
    const QRect target(at.left, at.top, at.Width(), at.Height());
    painter->fillRect(target, QColor(0xEE, 0xEE, 0xEE));
    painter->drawImage(target, icon);
    painter->restore();
}

void CWebRealPlayer::Properties() { RunSheet<CWebRealPlayerDlg>(); }

CString CWebRealPlayer::GetHTML(BOOL bare, BOOL)
{
    using media::Attr;
    using media::BoolText;
    const CString file = RichHtml::EscapeAddress(media::PageFileName(m_strFile));
    const CString size = StoredSize();
    // Escaped once here because Param does not escape, and used for both tags.
    const CString controls = Attr(m_v.controls), console = Attr(m_v.console);
    CString html = Before(bare);
    html += ObjectOpening("classid=\"clsid:CFCDAA03-8BE4-11cf-B84B-0020AFBBCCFA\"", size, bare);
    html += Param("src", file);
    html += Param("autostart", BoolText(m_v.autostart));
    html += Param("controls", controls);
    html += Param("loop", BoolText(m_v.loop));
    html += Param("console", console);
    html += "<embed src=\"" + file + "\"" + size + " type=\"audio/x-pn-realaudio-plugin\" controls=\"" + controls +
            "\" console=\"" + console + "\" autostart=\"" + BoolText(m_v.autostart) + "\" loop=\"" +
            BoolText(m_v.loop) + "\">\r\n</object>\r\n";
    return html + After(bare);
}

// ------------------------------------------------------------------ Windows Media

const QImage& CWebWinMedia::Icon() const
{
    static const QImage icon = media::MakeIcon("Media", QColor(40, 140, 150));
    return icon;
}

void CWebWinMedia::StoreValues(CArchive& ar) { ar << m_v.autostart << m_v.hidden << m_v.loop; }

void CWebWinMedia::LoadValues(CArchive& ar)
{
    // A record older than version 770 ends after the file name, so the defaults stay: autostart
    // on, hidden and loop off.
    if (GetFileVersion() >= kVersionWinMediaOptions)
        ar >> m_v.autostart >> m_v.hidden >> m_v.loop;
}

void CWebWinMedia::Properties() { RunSheet<CWebWinMediaDlg>(); }

CString CWebWinMedia::GetHTML(BOOL bare, BOOL)
{
    CString html = Before(bare) + EmbedOpening(m_v.autostart, m_v.loop, m_v.hidden);
    // EmbedOpening left the tag open; the size and the user's HTML must go in before this bracket
    // closes it.
    html += MappedSize() + Inside(bare) + ">\r\n";
    return html + After(bare);
}
