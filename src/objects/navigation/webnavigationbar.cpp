/*
 * Draws a row or column of text buttons over a style picture, on the page and as the picture files
 * of the generated output. Each button is one string with fields parted by '|'; the first is the
 * text and the fourth the picture's file name. m_styleImage comes from m_strStylePath or the
 * built-in picture, and its size is the size of each button, so layout and export need it loaded.
 * ExportFiles loads the style, settles the stored names, then renders a normal picture per button
 * and a mouse-over one where the two looks differ. IsPngOutput decides between PNG and GIF for
 * naming, drawing and saving alike.
 */
#include "objects/navigation/webnavigationbar.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "model/listfield.h"
#include "model/paintedpart.h"
#include "model/template.h"
#include "model/utils.h"
#include "model/veltranodoc.h"
#include "platform/archivelimits.h"
#include "platform/cp1252.h"
#include "platform/file.h"
#include "platform/image/picturelimit.h"
#include "platform/outputnames.h"
#include "platform/paths.h"
#include "platform/userfolders.h"
#include "render/gdiplus.h"
#include "render/picturewriter.h"

// Lets the archive create the object by class name through its default constructor. Differences
// between record layouts are handled with GetFileVersion in the serialising methods.
IMPLEMENT_SERIAL(CWebNavigationBar, CWebBase, 0)

// At file scope: the resource initialiser must not be declared in a namespace.
static void InitNavigationResources()
{
    // A local static is initialised once, so repeated calls register the resource a single time.
    // Resources linked from a static library need this explicit call before their paths can be
    // opened.
    static const bool done = [] {
        Q_INIT_RESOURCE(navigation);
        return true;
    }();
    (void)done;
}

CWebNavigationBar::CWebNavigationBar() : CWebNavigationBar(CRect()) {}

CWebNavigationBar::CWebNavigationBar(const CRect& rect) : CWebBase(rect)
{
    // Only the text is filled in. There is no fourth field yet, so the button has no picture name
    // until SettlePictureNames assigns one.
    for (int i = 0; i < 4; ++i)
        m_buttons.Add("Veltrano||");
    m_nHorzAlign = 1;
    m_nVertAlign = 0;
    UpdateFont(m_font);
}

CString CWebNavigationBar::GetTypeName() const { return "NavigationBar"; }

// Returns field n, counted from 1, by stepping past n - 1 bars. In "Home|a|b|c.gif|d", field 4 is
// "c.gif"; the last field runs to the end of the string. Asking "Veltrano||" for field 4 finds no
// third bar and gives an empty string, so a missing field and an empty one look the same to
// callers.
CString CWebNavigationBar::Field(const CString& entry, int n)
{
    int start = 0;
    for (int i = 1; i < n; ++i) {
        const int bar = entry.Find('|', start);
        if (bar < 0)
            return CString();
        start = bar + 1;
    }
    const int end = entry.Find('|', start);
    return end < 0 ? entry.Mid(start) : entry.Mid(start, end - start);
}

// ------------------------------------------------------------------ record

void CWebNavigationBar::Serialize(CArchive& ar)
{
    // The base part comes first, and the order of the fields below is the file format: reading and
    // writing have to list them identically.
    CWebBase::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(m_crText) << m_font.face << m_font.height << m_font.weight << m_font.underline
           << m_font.italic << m_nSizeChoice << m_nOrientation << m_nSpacing << m_strStylePath << m_nTextOffsetX
           << m_nTextOffsetY << static_cast<DWORD>(m_crHover) << m_strHoverStylePath << m_strSoundPath;
    } else {
        DWORD text = 0;
        ar >> text >> m_font.face >> m_font.height >> m_font.weight >> m_font.underline >> m_font.italic >>
            m_nSizeChoice >> m_nOrientation >> m_nSpacing >> m_strStylePath >> m_nTextOffsetX >> m_nTextOffsetY;
        m_crText = text;
        // Older records end before the mouse-over colour, mouse-over style and sound. Reading them
        // anyway would consume the bytes of the button list, so those members keep the values they
        // had.
        if (GetFileVersion() >= 710) {
            DWORD hover = 0;
            ar >> hover >> m_strHoverStylePath >> m_strSoundPath;
            m_crHover = hover;
        }
        // Replaces the height just read with one derived from m_nSizeChoice, so it has to follow
        // the reading of that field.
        UpdateFont(m_font);
        // This record holds only the path of the style, so the picture is loaded again from there.
        LoadStyleImage();
    }
    // Handles both directions and comes after the version-dependent fields. kMaxButtons is passed
    // as the limit on the count.
    SerializeStringArray(ar, m_buttons, kMaxButtons, TooManyButtonsText());
}

const char* CWebNavigationBar::TooManyButtonsText() const { return kTooManyButtonsText; }

CString CWebNavigationBar::ProgramStyleFolder()
{
    return paths::FromDiskPath(userfolders::ProgramDataFolder()) + "/navbar";
}

CString CWebNavigationBar::UserStyleFolder()
{
    return paths::FromDiskPath(userfolders::DataFolder()) + "/navbar";
}

namespace {

// Unpacks one style picture of a template into the user's style folder and
// returns its path; an empty record changes nothing.
void ReadStyleRecord(CArchive& ar, CString& path)
{
    EmbeddedFileRecord record;
    record.Read(ar);
    if (!record.CarriesFile())
        return;
    // The name comes from a file anyone may have made: it never picks a folder.
    const CString name = paths::BareFileName(record.name);
    if (name.IsEmpty())
        return;
    const CString folder = CWebNavigationBar::UserStyleFolder();
    const CString target = paths::Join(folder, name);
    // An existing file of that name is used as it is and not overwritten; the bytes in the record
    // are then ignored.
    if (!PathExists(target, FALSE)) {
        CreateDirectoryPath(folder);
        SaveFileAtomically(target, record.bytes.data(), record.bytes.size());
    }
    path = target;
}

void WriteStyleRecord(CArchive& ar, CVeltranoDoc* doc, const CString& path)
{
    if (doc) {
        doc->WriteEmbeddedFile(ar, path);
        return;
    }
    // Without a document an empty record is still written, because the reader expects a record in
    // this place and would otherwise take the following data for it.
    EmbeddedFileRecord().Write(ar);
}

} // namespace

// The normal style's record comes before the mouse-over one, in both directions. A file of version
// 720 holds the first only, and one of version 760 or later holds both.
void CWebNavigationBar::SerializeEmbeddedFile(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteStyleRecord(ar, m_pDocument, m_strStylePath);
        WriteStyleRecord(ar, m_pDocument, m_strHoverStylePath);
        return;
    }
    const int version = GetFileVersion();
    if (version >= 710) {
        // Serialize has already tried to load the picture from the old path, so it is loaded again
        // only when unpacking changed the path. The mouse-over style needs no reload, as it is
        // read from its path when a button is drawn.
        const CString before = m_strStylePath;
        ReadStyleRecord(ar, m_strStylePath);
        if (m_strStylePath != before)
            LoadStyleImage();
    }
    if (version >= 760)
        ReadStyleRecord(ar, m_strHoverStylePath);
}

// -------------------------------------------------------------- style, font

QImage CWebNavigationBar::BuiltinStyle()
{
    // The resource has to be registered before the static picture below is built. The picture is
    // loaded once, so a failed first load would stay for the rest of the run.
    InitNavigationResources();
    static const QImage picture(QStringLiteral(":/navbar/builtin.png"));
    return picture;
}

QImage CWebNavigationBar::KeyOut(const QImage& picture)
{
    // ARGB32 gives each pixel exactly one QRgb, which the scan line cast below relies on, and an
    // alpha channel to clear.
    QImage keyed = picture.convertToFormat(QImage::Format_ARGB32);
    // qRgb sets alpha to 255. The loop forces the same alpha on each pixel before comparing, so a
    // half-transparent pixel of the key colour is cleared too. Pixels that are already fully
    // transparent are left untouched.
    const QRgb key = qRgb(GetRValue(kKeyColor), GetGValue(kKeyColor), GetBValue(kKeyColor));
    for (int y = 0; y < keyed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            if (qAlpha(line[x]) != 0 && (line[x] | 0xFF000000u) == key)
                line[x] = qRgba(0, 0, 0, 0);
    }
    return keyed;
}

// Loads a style into the holder and returns FALSE if that fails. An empty path stands for the
// built-in picture, which passes through the same keying as a GIF or bitmap.
BOOL CWebNavigationBar::LoadStyle(CImageHolder& holder, const CString& path)
{
    if (path.IsEmpty()) {
        if (!holder.CreateFromBitmap(BuiltinStyle()))
            return FALSE;
    } else if (!holder.Load(path)) {
        return FALSE;
    }
    // A GIF or bitmap style is published over the key colour and keyed out,
    // so its key-coloured corners are transparent here too. A PNG style is
    // published with its own transparency and drawn so.
    CString lower = path;
    // MakeLower changes the string in place, hence the copy. The test is the same as in
    // IsPngOutput, so keying and the output format agree about what counts as a PNG style.
    if (lower.MakeLower().Find(".png") >= 0 || !holder.IsValid())
        return TRUE;
    const QImage picture = holder.GetImage().ToQImage();
    const QImage keyed = KeyOut(picture);
    // Both sides are compared in the same format, since a difference in format alone would count
    // as a change. The holder's picture is replaced only if some pixel was really keyed out.
    if (keyed != picture.convertToFormat(QImage::Format_ARGB32))
        holder.GetImage().CreateFromQImage(keyed);
    return TRUE;
}

namespace {

QColor ToColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

} // namespace

// Returns TRUE even when loading fails. Callers find out through IsStyleLoaded, as SetRect, Draw
// and ExportFiles do.
BOOL CWebNavigationBar::LoadStyleImage()
{
    LoadStyle(m_styleImage, m_strStylePath);
    return TRUE;
}

// Takes over the font except for its height, which is always worked out from m_nSizeChoice. That
// member must hold its final value before the call.
void CWebNavigationBar::UpdateFont(const NavBarFont& font)
{
    m_font = font;
    m_font.height = PointsToLogicalHeight(HtmlFontSizeToPoints(m_nSizeChoice));
}

QFont CWebNavigationBar::ButtonFont() const
{
    QFont font(toQString(m_font.face));
    // The height may be negative, as logical font heights often are, and Qt needs a pixel size
    // above zero: -16 becomes 16, and 0 becomes 1.
    font.setPixelSize(std::max(1, std::abs(m_font.height)));
    font.setBold(m_font.weight >= 700);
    font.setItalic(m_font.italic != 0);
    font.setUnderline(m_font.underline != 0);
    return font;
}

// One PNG style, normal or mouse-over, switches both pictures to PNG, because the two share an
// extension. Without GDI+ the output is GIF whatever the styles are.
bool CWebNavigationBar::IsPngOutput() const
{
    if (!IsGdiPlusInUse())
        return false;
    CString style = m_strStylePath;
    CString hover = m_strHoverStylePath;
    return style.MakeLower().Find(".png") >= 0 || hover.MakeLower().Find(".png") >= 0;
}

BOOL CWebNavigationBar::UsesPng() const { return IsPngOutput() ? TRUE : FALSE; }

// A different text colour is enough to need a second picture, even over the same style. Paths that
// differ only in case count as equal.
bool CWebNavigationBar::HoverDiffers() const
{
    return !paths::EqualNoCase(m_strStylePath, m_strHoverStylePath) || m_crText != m_crHover;
}

DWORD CWebNavigationBar::GetPageNeeds() const
{
    DWORD needs = 0;
    if (HoverDiffers())
        needs |= NeedSwapImageNavBar;
    if (!m_strSoundPath.IsEmpty())
        needs |= NeedNavBarSound;
    return needs;
}

void CWebNavigationBar::ForEachGeneratedPicture(const std::function<void(const CString&)>& visit)
{
    CWebBase::ForEachGeneratedPicture(visit);
    // The buttons' size and pictures come from the style picture, loaded
    // then when it has not been yet (a web style chosen in the sheet may
    // still be on its way); the mouse-over pictures of GIF output are drawn
    // over the hover style picture.
    visit(m_strStylePath);
    if (HoverDiffers() && !IsPngOutput())
        visit(m_strHoverStylePath);
}

// ------------------------------------------------------------------- size

CSize CWebNavigationBar::GetBarSize() const
{
    // Without a style picture there is no button size, so the bar has none either.
    if (!IsStyleLoaded())
        return CSize(0, 0);
    const CSize picture = m_styleImage.GetSize();
    const int n = m_buttons.GetSize();
    const int s = m_nSpacing;
    // With no buttons the formula below would give minus one spacing, so the length is set to 0
    // here.
    if (n == 0)
        return m_nOrientation == 1 ? CSize(picture.cx, 0) : CSize(0, picture.cy);
    // Spacing lies between buttons, not after the last. Three buttons of 120 by 30 with spacing 5
    // stacked vertically give 3 * (30 + 5) - 5 = 100, so the bar is 120 by 100. An orientation
    // other than 1 is laid out as a row.
    if (m_nOrientation == 1)
        return CSize(picture.cx, n * (picture.cy + s) - s);
    return CSize(n * (picture.cx + s) - s, picture.cy);
}

CRect CWebNavigationBar::GetButtonRect(int index) const
{
    // Buttons start at the top left corner and keep the size of the style picture even if the
    // object is larger. With a height of 30 and spacing 5, button 2 of a column starts 70 below
    // the top.
    const CRect r = GetNormalizedRect();
    const CSize picture = m_styleImage.GetSize();
    if (m_nOrientation == 1) {
        const int top = r.top + index * (m_nSpacing + picture.cy);
        return CRect(r.left, top, r.left + picture.cx, top + picture.cy);
    }
    const int left = r.left + index * (m_nSpacing + picture.cx);
    return CRect(left, r.top, left + picture.cx, r.top + picture.cy);
}

void CWebNavigationBar::SetRect(const CRect& rect, CPageViewInterface* view)
{
    // An inverted rectangle is ignored and the old position stays.
    if (rect.right < rect.left || rect.bottom < rect.top)
        return;
    if (!IsStyleLoaded())
        LoadStyleImage();
    CRect r = rect;
    if (IsStyleLoaded()) {
        const CSize bar = GetBarSize();
        // The rectangle may be larger than the buttons but not smaller. A bar of 120 by 100 given
        // 80 by 150 ends up 120 by 150. If the style could not be loaded, the rectangle is taken
        // as given.
        r.right = std::max(r.right, r.left + bar.cx);
        r.bottom = std::max(r.bottom, r.top + bar.cy);
    }
    CWebBase::SetRect(r, view);
}

void CWebNavigationBar::RecalcSize()
{
    // Fits the rectangle exactly to the buttons, so it can shrink where SetRect only grows.
    // Without a style picture the size would be 0 by 0, so the old one is kept.
    if (!IsStyleLoaded())
        return;
    const CSize bar = GetBarSize();
    CRect r = m_rcPosition;
    // An inverted rectangle first collapses to its smaller edge, and the new size is measured from
    // there.
    if (r.right < r.left)
        r.left = r.right;
    if (r.bottom < r.top)
        r.top = r.bottom;
    r.right = r.left + bar.cx;
    r.bottom = r.top + bar.cy;
    m_rcPosition = r;
    CPageViewInterface* view = m_pDocument ? m_pDocument->GetFirstPageView() : m_pView;
    SetRect(r, view);
}

// ----------------------------------------------------------------- drawing

void CWebNavigationBar::DrawButtonText(QPainter& p, const QRect& rect, const CString& text) const
{
    // Alignment 1 centres and 2 aligns right; other values stay left.
    int align = Qt::AlignLeft;
    if (m_nHorzAlign == 1)
        align = Qt::AlignHCenter;
    else if (m_nHorzAlign == 2)
        align = Qt::AlignRight;
    // Measures with the painter's current font, so the caller has to set the font first. Text that
    // is too wide ends in an ellipsis, and a text offset wider than the button leaves a width of 0
    // instead of a negative one.
    const QFontMetrics fm(p.font());
    const QString shown = fm.elidedText(displayText(text), Qt::ElideRight, std::max(0, rect.width()));
    p.drawText(rect, align | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void CWebNavigationBar::Draw(QPainter* painter)
{
    if (!painter)
        return;
    const CRect r = GetNormalizedRect();
    if (!IsStyleLoaded())
        LoadStyleImage();
    painter->save();
    if (IsStyleLoaded()) {
        painter->setFont(ButtonFont());
        painter->setPen(ToColor(m_crText));
        // Only the buttons the painter can show are drawn; those just outside
        // too, as a slanted glyph may reach a little past its box. The buttons
        // lie in a row between the first and the last.
        const int n = m_buttons.GetSize();
        // A bar without buttons uses the object's own rectangle, because there is no first button
        // to ask for.
        CRect bar = n > 0 ? GetButtonRect(0) : r;
        if (n > 1)
            bar.UnionRect(bar, GetButtonRect(n - 1));
        const CRect seen = PaintedPart(painter, bar);
        const int margin = std::max(1, std::abs(m_font.height));
        for (int i = 0; i < n; ++i) {
            CRect button = GetButtonRect(i);
            CRect text = button;
            // Only the left and top edges move, so the text is aligned within what remains: with a
            // width of 120 and an offset of 10 it is centred in the right-hand 110.
            text.left += m_nTextOffsetX;
            text.top += m_nTextOffsetY;
            // Both boxes are tested because the offsets can carry the text away from its button;
            // either one in sight is enough to draw.
            if (seen.IsRectEmpty() || (!IsNearPart(button, seen, margin) && !IsNearPart(text, seen, margin)))
                continue;
            m_styleImage.DrawStretched(*painter, button);
            button = text;
            DrawButtonText(*painter, QRect(button.left, button.top, button.Width(), button.Height()),
                           listfield::Unescape(Field(m_buttons[i], 1)));
        }
    } else {
        // Reached when loading failed above as well. The frame and message keep the object visible
        // on the page.
        const QRect box(r.left, r.top, r.Width(), r.Height());
        painter->drawRect(box);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(11);
        painter->setFont(font);
        painter->setPen(Qt::black);
        painter->drawText(box, Qt::AlignCenter | Qt::TextWordWrap, QString::fromLatin1(kNotFound));
        RaiseMarker();
        DrawMarkerIcon(painter);
        LowerMarker();
    }
    painter->restore();
}

void CWebNavigationBar::DrawButton(QPainter& p, const QRect& rect, const CString& text, bool hover) const
{
    p.setFont(ButtonFont());
    p.setPen(ToColor(hover ? m_crHover : m_crText));
    // GIF output has no partial transparency. The key colour shows through wherever the style is
    // transparent, and RenderButtonImage can then declare it transparent.
    if (!IsPngOutput())
        p.fillRect(rect, ToColor(kKeyColor));
    const CRect dest(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height());
    // The mouse-over style is not kept in a member but loaded for each call. If that fails, the
    // text is still drawn over the plain background.
    if (hover) {
        CImageHolder picture;
        if (LoadStyle(picture, m_strHoverStylePath))
            picture.DrawStretched(p, dest);
    } else {
        CImageHolder picture(m_styleImage);
        picture.DrawStretched(p, dest);
    }
    DrawButtonText(p, rect.adjusted(m_nTextOffsetX, m_nTextOffsetY, 0, 0), text);
}

// ---------------------------------------------------------------- pictures

CString CWebNavigationBar::PictureId(const CString& picture)
{
    // Cuts at the last dot only, so "a.b.gif" gives "a.b".
    const int dot = picture.ReverseFind('.');
    return dot < 0 ? picture : picture.Left(dot);
}

CString CWebNavigationBar::OverName(const CString& picture)
{
    // The picture's name may already take the whole file-name limit: its
    // stem gives way, "_over" stays.
    return paths::FitFileName(picture, "_over");
}

// Gives each button a usable picture name before OutputFiles reads it. The extension follows the
// current output, so after a change from a GIF to a PNG style a stored "b1.gif" no longer
// qualifies and is replaced.
void CWebNavigationBar::SettlePictureNames()
{
    const bool png = IsPngOutput();
    const CString extension = png ? "png" : "gif";
    for (int i = 0; i < m_buttons.GetSize(); ++i) {
        const CString& b = m_buttons[i];
        const CString picture = Field(b, 4);
        // A stored name becomes a file of the output folder that the button's
        // pictures are written to: only a plain file name of the kind the
        // style writes is kept; anything else (".htaccess", "notes.txt", a
        // path) gets a new name. A name another file holds, another
        // button's included, is the register's to settle at each generate.
        const bool kept = !picture.IsEmpty() && paths::BareFileName(picture) == picture &&
                          paths::Extension(picture).CompareNoCase(extension) == 0 &&
                          paths::ExtensionIndex(picture) > 0;
        // Unique names come from the document; without one the entry stays as it is.
        if (kept || !m_pDocument)
            continue;
        const CString name = m_pDocument->MakeUniqueFileName(extension);
        // The entry is rebuilt with exactly five fields: "Veltrano||" becomes "Veltrano|||name|".
        // The right side is complete before the assignment, which matters because b refers to the
        // very string being replaced.
        m_buttons[i] = Field(b, 1) + "|" + Field(b, 2) + "|" + Field(b, 3) + "|" + name + "|" + Field(b, 5);
    }
}

// Turns a stored name into the two names to write. The role, such as "button 0" or "button 0
// over", identifies each picture of this bar to the name register. A button without a stored name
// gives two empty names, which ExportFiles skips.
CWebNavigationBar::ButtonFiles CWebNavigationBar::OutputFiles(int index) const
{
    const CString picture = Field(m_buttons[index], 4);
    if (picture.IsEmpty())
        return {};
    const CString role = CString::Formatted("button %d", index);
    return {outputnames::DrawnName(this, role.c_str(), picture),
            outputnames::DrawnName(this, (role + " over").c_str(), OverName(picture))};
}

// Empties field 4 and keeps the others, so SettlePictureNames will assign new names. Clone depends
// on this to keep a copy from sharing the original's files.
void CWebNavigationBar::ResetGeneratedFile()
{
    for (int i = 0; i < m_buttons.GetSize(); ++i) {
        const CString& b = m_buttons[i];
        m_buttons[i] = Field(b, 1) + "|" + Field(b, 2) + "|" + Field(b, 3) + "||" + Field(b, 5);
    }
}

void CWebNavigationBar::GetGeneratedFileNames(CStringArray& names) const
{
    for (const CString& b : m_buttons) {
        const CString picture = Field(b, 4);
        if (!picture.IsEmpty()) {
            // The mouse-over name is listed even if no such picture is written.
            // AdoptGeneratedFileNames counts on two entries per named button.
            names.Add(picture);
            names.Add(OverName(picture));
        }
    }
}

void CWebNavigationBar::AdoptGeneratedFileNames(const CStringArray& names)
{
    // The names come as pairs (picture, hover picture) of the buttons that
    // had them, in order: they go back only when every button had one and
    // none has one now, so no button takes another's picture.
    if (names.GetSize() != 2 * m_buttons.GetSize())
        return;
    for (const CString& b : m_buttons)
        if (!Field(b, 4).IsEmpty())
            return;
    for (int i = 0; i < m_buttons.GetSize(); ++i) {
        const CString& b = m_buttons[i];
        // Only the even entries are stored, since OverName derives the other half again. With
        // three buttons, six names are needed and the last button takes names[4].
        m_buttons[i] = Field(b, 1) + "|" + Field(b, 2) + "|" + Field(b, 3) + "|" + names[2 * i] + "|" + Field(b, 5);
    }
}

QImage CWebNavigationBar::RenderButtonPicture(const CString& text, int width, int height, bool hover) const
{
    // A null picture reports failure to RenderButtonImage, here and where the size limit refuses
    // the picture.
    if (width <= 0 || height <= 0)
        return QImage();
    if (!IsPngOutput()) {
        QImage picture = picturelimit::Make(width, height, QImage::Format_RGB32, GetName());
        if (picture.isNull())
            return picture;
        picture.fill(Qt::white);
        QPainter p(&picture);
        DrawButton(p, QRect(0, 0, width, height), text, hover);
        return picture;
    }
    // PNG output: a transparent picture tiled with the style file, the text
    // anti-aliased over it without the offsets.
    QImage picture = picturelimit::Make(width, height, QImage::Format_ARGB32, GetName());
    if (picture.isNull())
        return picture;
    picture.fill(QColor(255, 255, 255, 0));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QImage style(paths::ToDiskPath(hover ? m_strHoverStylePath : m_strStylePath));
    // The style is tiled from the top left corner, not stretched. Width and height are those of
    // the normal style, so a mouse-over style of another size is repeated or cut off. An
    // unreadable style leaves the text alone on a transparent ground.
    if (!style.isNull())
        p.fillRect(QRect(0, 0, width, height), QBrush(style));
    QFont font = ButtonFont();
    font.setPixelSize(PointsToPixels(HtmlFontSizeToPoints(m_nSizeChoice)));
    p.setFont(font);
    p.setPen(ToColor(hover ? m_crHover : m_crText));
    DrawButtonText(p, QRect(0, 0, width, height), text);
    return picture;
}

bool CWebNavigationBar::RenderButtonImage(const CString& path, const CString& text, int width, int height,
                                          bool hover) const
{
    const QImage picture = RenderButtonPicture(text, width, height, hover);
    if (picture.isNull())
        return false;
    CPictureWriter writer;
    if (IsPngOutput())
        return writer.SavePng(picture, path);
    CPictureWriter::GifOptions options;
    // The top left pixel decides, with its alpha byte masked off: if the key colour still shows
    // there, that colour becomes transparent in the GIF. A style that covers the corner gives an
    // opaque picture.
    if ((picture.pixel(0, 0) & 0xFFFFFF) == 0xFF00FF)
        options.transparency = CPictureWriter::Transparency::ExactKey;
    return writer.SaveGif(picture, path, options);
}

// Writes the button pictures and the sound into the folder. Only a missing style stops it at once;
// a later failure makes the result FALSE while the remaining files are still written.
BOOL CWebNavigationBar::ExportFiles(const CString& folder)
{
    if (!IsStyleLoaded())
        LoadStyleImage();
    if (!IsStyleLoaded())
        return FALSE;
    // The normal style sets the size of both pictures, so a button does not change size under the
    // mouse.
    const CSize size = m_styleImage.GetSize();
    SettlePictureNames();
    // Alone (outside a generate) the bar's own buttons still keep apart.
    COutputNames::Run names;
    BOOL ok = TRUE;
    for (int i = 0; i < m_buttons.GetSize(); ++i) {
        const ButtonFiles files = OutputFiles(i);
        if (files.picture.IsEmpty())
            continue;
        // The picture shows the text as typed: a '|' kept as "&#124;" is drawn as '|'.
        const CString text = listfield::Unescape(Field(m_buttons[i], 1));
        if (!RenderButtonImage(paths::Join(folder, files.picture), text, size.cx, size.cy, false))
            ok = FALSE;
        if (HoverDiffers() &&
            !RenderButtonImage(paths::Join(folder, files.over), text, size.cx, size.cy, true))
            ok = FALSE;
    }
    // The sound goes out even when a picture failed; the shared copy leaves a
    // sound that already lies in the folder as it is.
    if (!m_strSoundPath.IsEmpty() && PathExists(m_strSoundPath, FALSE)) {
        if (!CopyIntoOutputFolder(m_strSoundPath, folder))
            ok = FALSE;
    }
    return ok;
}

// ---------------------------------------------------------------- clone

void CWebNavigationBar::CopyBarTo(CWebNavigationBar& copy) const
{
    // Copies the settings but not the loaded style picture, which the caller has to load for the
    // copy.
    CopyBaseTo(copy);
    copy.m_nHorzAlign = m_nHorzAlign;
    copy.m_nVertAlign = m_nVertAlign;
    copy.m_bInheritBackColor = m_bInheritBackColor;
    // Replaces the four buttons the constructor made. The picture names come along, so a copy that
    // is to have its own files needs ResetGeneratedFile.
    copy.m_buttons = m_buttons;
    copy.m_crText = m_crText;
    copy.m_nSizeChoice = m_nSizeChoice;
    copy.m_nOrientation = m_nOrientation;
    copy.m_nSpacing = m_nSpacing;
    copy.m_strStylePath = m_strStylePath;
    copy.m_nTextOffsetX = m_nTextOffsetX;
    copy.m_nTextOffsetY = m_nTextOffsetY;
    copy.m_crHover = m_crHover;
    copy.m_strHoverStylePath = m_strHoverStylePath;
    copy.m_strSoundPath = m_strSoundPath;
    // Has to follow the copying of m_nSizeChoice, from which the height is computed.
    copy.UpdateFont(m_font);
}

CWebBase* CWebNavigationBar::Clone(CVeltranoDoc* doc) const
{
    auto* copy = new CWebNavigationBar(m_rcPosition);
    CopyBarTo(*copy);
    copy->LoadStyleImage();
    if (doc)
        doc->AddObject(copy);
    // Clears the copied names so that the clone's export does not write over the pictures of the
    // original.
    copy->ResetGeneratedFile();
    return copy;
}
