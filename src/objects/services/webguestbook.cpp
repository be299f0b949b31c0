/*
 * Keeps a guestbook's settings, draws a sample of the guestbook on the canvas and settles the file
 * names under which its script and data reach the output. Loading, cloning and the sheet all end
 * in a rebuild of the fonts and the label width, derived state that drawing and the script text
 * then read. The frame's HTML and the export take their names from the same claiming step, so that
 * the frame points at the script that gets written. The background picture is loaded on first draw
 * and dropped when its path changes or the object is read anew.
 */
#include "objects/services/webguestbook.h"

#include <QDateTime>
#include <QDir>
#include <QFontMetrics>
#include <QPainter>

#include "canvas/objectfactory.h"
#include "model/richhtml.h"
#include "model/veltranodoc.h"
#include "objects/services/passwordhash.h"
#include "platform/cp1252.h"
#include "platform/outputnames.h"
#include "platform/paths.h"
#include "platform/syscolors.h"
#include "platform/textmetrics.h"

IMPLEMENT_SERIAL(CWebGuestbook, CWebBase, 0)

REGISTER_OBJECT_KIND(5047, CWebGuestbook,
                     [](const CRect& r, CVeltranoDoc*) -> CWebBase* { return new CWebGuestbook(r); }, nullptr);

namespace {

constexpr const char* kDefaultScript = "guestbook.php";
constexpr const char* kDefaultDataFile = "./guestbookdb.php";

// The web address the canvas sample shows as a visitor's website.
constexpr const char* kSampleWebsite = "www.kelmoria.com";

// A COLORREF holds red in its lowest byte, the reverse of QColor's packed form, so the channels
// are taken one by one.
QColor Qc(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

QFont MakeFont(const CFontStyle& style)
{
    QFont font(toQString(style.m_strFace));
    // setPixelSize needs a value above zero, so a stored size of 0 or less counts as 1 point.
    font.setPixelSize(PointsToPixels(style.m_nSize > 0 ? style.m_nSize : 1));
    font.setWeight(style.m_bBold ? QFont::Bold : QFont::Normal);
    font.setItalic(style.m_bItalic != 0);
    font.setUnderline(style.m_bUnderline != 0);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

int XyZHeight(const QFont& font) { return QFontMetrics(font).boundingRect(QStringLiteral("XyZ")).height(); }

void Frame(QPainter* painter, const QRect& r, COLORREF fill, COLORREF border)
{
    painter->fillRect(r, Qc(fill));
    painter->setPen(Qc(border));
    painter->setBrush(Qt::NoBrush);
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so a width of 20
    // is passed as 19 to keep the border on the edge of the fill.
    painter->drawRect(r.adjusted(0, 0, -1, -1));
}

} // namespace

bool GuestbookValues::operator==(const GuestbookValues& o) const
{
    for (int i = 0; i < 5; ++i)
        if (reserved[i] != o.reserved[i])
            return false;
    return nameLabel == o.nameLabel && title == o.title && subjectLabel == o.subjectLabel &&
           emailLabel == o.emailLabel && websiteLabel == o.websiteLabel && messageLabel == o.messageLabel &&
           submitText == o.submitText && resetText == o.resetText && pageBackColor == o.pageBackColor &&
           backgroundPicture == o.backgroundPicture && titleStyle == o.titleStyle && messageStyle == o.messageStyle &&
           headerStyle == o.headerStyle && formStyle == o.formStyle && formBackColor == o.formBackColor &&
           linkColor == o.linkColor && hoverLinkColor == o.hoverLinkColor && borderColor == o.borderColor &&
           frameBorder == o.frameBorder && adminPassword == o.adminPassword && dataFile == o.dataFile &&
           scriptName == o.scriptName && dateFormat == o.dateFormat && allowUrls == o.allowUrls &&
           allowBbcode == o.allowBbcode && showAdminLink == o.showAdminLink;
}

CWebGuestbook::CWebGuestbook() : CWebGuestbook(CRect()) {}

CWebGuestbook::CWebGuestbook(const CRect& rect) : CWebBase(rect)
{
    m_values.adminPassword = passwordhash::DefaultAdminHash();
    m_strSampleDate = fromQString(QDateTime::currentDateTime().toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")));
    RebuildFonts();
}

// The order of the fields here is the file format, and it differs from the order in the struct:
// the script name comes last of the plain values and the four styles follow them. Both branches
// must change together, or the later fields are read from the wrong bytes.
void CWebGuestbook::Serialize(CArchive& ar)
{
    CWebBase::Serialize(ar);
    GuestbookValues& v = m_values;
    if (ar.IsStoring()) {
        ar << v.nameLabel << v.title << v.subjectLabel << v.emailLabel << v.websiteLabel << v.messageLabel
           << v.submitText << v.resetText;
        ar << static_cast<DWORD>(v.pageBackColor) << v.backgroundPicture;
        ar << static_cast<DWORD>(v.formBackColor) << static_cast<DWORD>(v.linkColor)
           << static_cast<DWORD>(v.hoverLinkColor) << static_cast<DWORD>(v.borderColor);
        ar << v.frameBorder << v.adminPassword << v.dataFile << v.dateFormat;
        for (int n : v.reserved)
            ar << n;
        ar << v.allowUrls << v.allowBbcode << v.showAdminLink << v.scriptName;
    } else {
        DWORD pageBack, formBack, link, hover, border;
        ar >> v.nameLabel >> v.title >> v.subjectLabel >> v.emailLabel >> v.websiteLabel >> v.messageLabel >>
            v.submitText >> v.resetText;
        ar >> pageBack >> v.backgroundPicture;
        ar >> formBack >> link >> hover >> border;
        ar >> v.frameBorder >> v.adminPassword >> v.dataFile >> v.dateFormat;
        for (int& n : v.reserved)
            ar >> n;
        ar >> v.allowUrls >> v.allowBbcode >> v.showAdminLink >> v.scriptName;
        v.pageBackColor = pageBack;
        v.formBackColor = formBack;
        v.linkColor = link;
        v.hoverLinkColor = hover;
        v.borderColor = border;
    }
    v.titleStyle.Serialize(ar);
    v.messageStyle.Serialize(ar);
    v.headerStyle.Serialize(ar);
    v.formStyle.Serialize(ar);
    if (!ar.IsStoring()) {
        // A password an earlier file kept in the clear is kept as its hash from now on.
        v.adminPassword = passwordhash::Stored(v.adminPassword);
        // The object may have held another picture before. Fonts and label width are not in the
        // record, so they are made from the styles and labels just read.
        m_backImage.Clear();
        m_bBackImageTried = false;
        RebuildFonts();
    }
}

void CWebGuestbook::SetValues(const GuestbookValues& values)
{
    // Compared before the assignment below, which would make both paths equal. An unchanged path
    // keeps the loaded picture, and one that failed earlier is not tried again.
    if (values.backgroundPicture != m_values.backgroundPicture) {
        m_backImage.Clear();
        m_bBackImageTried = false;
    }
    m_values = values;
    m_values.adminPassword = passwordhash::Stored(values.adminPassword);
    RebuildFonts();
}

void CWebGuestbook::ApplySheet(const GuestbookValues& values, const CString& newPassword)
{
    GuestbookValues v = values;
    // The password inside the incoming values is ignored either way: it comes from the typed text
    // or from the object. A fresh hash passes through SetValues unchanged, as it already has the
    // hash form.
    v.adminPassword = newPassword.IsEmpty() ? m_values.adminPassword : passwordhash::Hash(newPassword);
    if (v.adminPassword.IsEmpty())
        v.adminPassword = m_values.adminPassword;   // no hash could be made: keep the old password
    SetValues(v);
    UpdateAllViews();
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(TRUE);
        m_pDocument->TakeSnapshot();
    }
}

void CWebGuestbook::RebuildFonts()
{
    m_titleFont = MakeFont(m_values.titleStyle);
    m_messageFont = MakeFont(m_values.messageStyle);
    m_headerFont = MakeFont(m_values.headerStyle);
    m_formFont = MakeFont(m_values.formStyle);
    // The label column is as wide as the widest label; it reaches the script's form.
    const TextFont form = m_values.formStyle.ToTextFont();
    // Starting from 1 and adding 5 gives at least 6 even with empty labels; a widest label of 58
    // pixels gives 63.
    int widest = 1;
    for (const CString* label : {&m_values.nameLabel, &m_values.subjectLabel, &m_values.messageLabel,
                                 &m_values.emailLabel, &m_values.websiteLabel})
        widest = std::max(widest, TextMetrics().TextWidth(form, *label));
    m_nLabelWidth = widest + 5;
}

// The settings go through SetValues so that the copy builds its own fonts and label width; its
// background picture is loaded when it is first drawn. With a null doc the copy is handed back
// without being added anywhere.
CWebBase* CWebGuestbook::Clone(CVeltranoDoc* doc) const
{
    auto* copy = new CWebGuestbook(m_rcPosition);
    CopyBaseTo(*copy);
    copy->SetValues(m_values);
    if (doc)
        doc->AddObject(copy);
    return copy;
}

bool CWebGuestbook::IsPhpScriptName(const CString& name)
{
    const CString bare = paths::BareFileName(name);
    // More than four characters means something must stand before the extension: ".php" is
    // refused, and "a.PHP" is accepted because case is ignored.
    return bare.GetLength() > 4 && bare.Right(4).CompareNoCase(".php") == 0;
}

bool CWebGuestbook::DataFileNamesFile(const CString& dataFile, const CString& fileName)
{
    if (fileName.IsEmpty())
        return false;
    // Resolved by name only: "./a", "x/../a" and "a" are the same file; a
    // backslash separates on a Windows server, so it counts as one here.
    const QString resolved = QDir::cleanPath(toQString(dataFile).replace(QLatin1Char('\\'), QLatin1Char('/')));
    return paths::EqualNoCase(fromQString(resolved), fileName);
}

CString CWebGuestbook::PhpDataFile(const CString& dataFile)
{
    // Ending in ".php": requested by its address the data file runs its
    // first line, which refuses, instead of being sent as text.
    CString name = dataFile.IsEmpty() ? CString(kDefaultDataFile) : dataFile;
    // "log" is too short to hold the extension and becomes "log.php"; "./entries.txt" becomes
    // "./entries.txt.php", and "./entries.PHP" stays as it is.
    if (name.GetLength() < 4 || name.Right(4).CompareNoCase(".php") != 0)
        name += ".php";
    return name;
}

CString CWebGuestbook::ScriptFileName() const
{
    return IsPhpScriptName(m_values.scriptName) ? paths::BareFileName(m_values.scriptName) : CString(kDefaultScript);
}

namespace {

// The data file's name when it lies in the script's folder ("./a", "x/../a"
// and "a" are all "a"), empty when it lies elsewhere.
CString NameInScriptFolder(const CString& dataFile)
{
    const QString resolved = QDir::cleanPath(toQString(dataFile).replace(QLatin1Char('\\'), QLatin1Char('/')));
    // A slash left after cleaning means another folder, as in "sub/a.php" or "../a.php"; ".." and
    // "." are folders themselves and name no file.
    if (resolved.contains(QLatin1Char('/')) || resolved == QLatin1String("..") || resolved == QLatin1String("."))
        return CString();
    return fromQString(resolved);
}

} // namespace

CWebGuestbook::OutputNames CWebGuestbook::GetOutputNames() const
{
    // Alone (outside a generate) the guestbook's own files still keep apart.
    COutputNames::Run run;
    // The key below is built from the text with the asked-for data file, since the final data file
    // name itself depends on the key. As long as that text is unchanged each call has the same
    // key, so the frame's HTML and the export ask under the same identity.
    const CString asked = PhpDataFile(m_values.dataFile);
    // What the script is: its text as asked for. Building it claims the
    // background picture's name first.
    const std::string key = "guestbook:" + std::to_string(std::hash<std::string>()(ScriptText(asked).str()));
    OutputNames names{COutputNames::Claim(ScriptFileName(), key), asked};
    // The data file is never another file of the page (the guestbook's own
    // script and picture included): the first post would write the entries
    // over it. Taken, the entries go to the default data file, or when even
    // that is taken, to the register's numbered form of it.
    const CString inFolder = NameInScriptFolder(asked);
    const std::string dataKey = "guestbook data:" + key;
    // Only a name in the script's own folder is claimed; "data/book.php" is kept as asked. If
    // script and data file both ask for "guestbook.php", the script has claimed it first and the
    // data goes to "./guestbookdb.php" when that is free.
    if (!inFolder.IsEmpty() && !COutputNames::TryClaim(inFolder, dataKey))
        names.dataFile = "./" + COutputNames::Claim(paths::FileName(kDefaultDataFile), dataKey);
    return names;
}

CString CWebGuestbook::DataFileName() const { return GetOutputNames().dataFile; }

CString CWebGuestbook::GetHTML(BOOL, BOOL)
{
    // Both arguments are ignored. The object is not wrapped in a div, so the frame carries its
    // position and size itself; the names between dollar signs stay in the text as placeholders.
    return "<iframe name=\"guestbook\""
           " style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;"
           "z-index:$Z_INDEX$\" src=\"./" +
           RichHtml::EscapeAddress(outputnames::Address(GetOutputNames().script)) + "\"" +
           (m_values.frameBorder ? " frameborder=\"1\"" : " frameborder=\"0\"") + "></iframe>";
}

void CWebGuestbook::ForEachImagePath(const std::function<void(CString&)>& visit)
{
    // The visitor gets the stored path itself and may change it in place; an empty path or a web
    // address is no file on disk and is passed over.
    if (!m_values.backgroundPicture.IsEmpty() && !paths::IsWebAddress(m_values.backgroundPicture))
        visit(m_values.backgroundPicture);
}

CString CWebGuestbook::ColorToHtml(COLORREF color)
{
    // RGB(0x12, 0x5E, 0xC6) gives "#125EC6". The style value for no background is not a colour, so
    // callers replace it first.
    return CString::Formatted("#%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
}

// ------------------------------------------------------------------ canvas

void CWebGuestbook::Draw(QPainter* painter)
{
    if (!painter)
        return;
    const CRect r = GetNormalizedRect();
    painter->save();
    painter->setClipRect(QRect(r.left, r.top, r.Width(), r.Height()), Qt::IntersectClip);
    const GuestbookValues& v = m_values;
    if (v.backgroundPicture.IsEmpty()) {
        painter->fillRect(QRect(r.left, r.top, r.Width(), r.Height()), Qc(v.pageBackColor));
    } else {
        // The flag stops a picture that cannot be loaded from being tried again at each redraw; a
        // new path in SetValues or loading the object clears it.
        if (!m_backImage.IsValid() && !m_bBackImageTried) {
            m_bBackImageTried = true;
            m_backImage.Load(v.backgroundPicture);
        }
        if (m_backImage.IsValid()) {
            m_backImage.DrawStretched(*painter, r);
            CPictureSourceAdapter<CImageHolder> source(m_backImage);
            CString path = v.backgroundPicture;
            DrawTiledImage(painter, r, source, path, FALSE);
        }
    }
    if (v.frameBorder) {
        const QColor dark = Qc(GetSysColor(COLOR_3DDKSHADOW)), light = Qc(GetSysColor(COLOR_3DLIGHT));
        // Dark above and left with light below and right makes the frame look sunken. The dark
        // lines stop one pixel short, which leaves the shared corners to the light ones.
        painter->fillRect(QRect(r.left, r.top, r.Width() - 1, 1), dark);
        painter->fillRect(QRect(r.left, r.top, 1, r.Height() - 1), dark);
        painter->fillRect(QRect(r.right - 1, r.top, 1, r.Height()), light);
        painter->fillRect(QRect(r.left, r.bottom - 1, r.Width(), 1), light);
    }
    const int w = GetSystemMetrics(SM_CXVSCROLL);
    if (r.Height() > 2 && r.Width() > w)
        DrawScrollbar(painter, CRect(r.right - w - 2, r.top + 2, r.right - 2, r.bottom - 2), TRUE);
    // In a box 300 wide from 0 with a 16-pixel scroll bar, the bar runs from 282 to 298 and the
    // content from 10 to 272, 10 pixels clear of it.
    const CRect content(r.left + 10, r.top + 10, r.right - w - 12, r.bottom - 2);
    if (content.Width() >= 0 && content.Height() >= 0)
        DrawSample(painter, content);
    painter->restore();
}

// Lays the sample out from top to bottom with y as the running edge. The heights follow from the
// fonts, so larger fonts push the later bands down, and what no longer fits is cut by the clip set
// in Draw.
void CWebGuestbook::DrawSample(QPainter* painter, const CRect& area)
{
    const GuestbookValues& v = m_values;
    painter->setBackgroundMode(Qt::TransparentMode);
    int y = area.top;

    // Title, centred on one line.
    const int titleHeight = XyZHeight(m_titleFont);
    painter->setFont(m_titleFont);
    painter->setPen(Qc(v.titleStyle.m_crText));
    const QString title =
        QFontMetrics(m_titleFont).elidedText(displayText(v.title), Qt::ElideRight, std::max(0, area.Width()));
    painter->drawText(QRect(area.left, y, area.Width(), titleHeight), Qt::AlignHCenter | Qt::AlignVCenter, title);
    y += titleHeight + 10;

    // The entry form: one row per field, the message field taller, buttons under it.
    const int row = XyZHeight(m_formFont) + 6;
    const bool subject = !v.subjectLabel.IsEmpty(), email = !v.emailLabel.IsEmpty(),
               website = !v.websiteLabel.IsEmpty();
    // The 4 stands for the name row and the message field's three rows. With all three optional
    // fields and a row of 20 the box is 7 * 20 + 26 = 166 high, the 26 being the strip for the
    // buttons.
    const int rows = 4 + (subject ? 1 : 0) + (email ? 1 : 0) + (website ? 1 : 0);
    const QRect box(area.left, y, area.Width(), rows * row + static_cast<int>(1.3 * row));
    painter->fillRect(box, Qc(v.formBackColor));
    painter->setFont(m_formFont);
    const int labelWidth = std::min(m_nLabelWidth, box.width());
    const int fieldLeft = box.left() + 3 + labelWidth;
    const int fieldRight = box.right() + 1 - 2;
    const COLORREF fieldBack =
        v.formStyle.m_crBackground == CFontStyle::kNoBackground ? RGB(255, 255, 255) : v.formStyle.m_crBackground;
    int rowTop = box.top() + 2;
    // Moves rowTop on by its height, so the order of the calls is the order of the rows. When the
    // label column leaves no width, only the label is drawn.
    auto field = [&](const CString& label, int height) {
        painter->setPen(Qc(v.formStyle.m_crText));
        painter->drawText(QRect(box.left() + 3, rowTop, labelWidth, height), Qt::AlignLeft | Qt::AlignVCenter,
                          displayText(label));
        if (fieldRight > fieldLeft)
            Frame(painter, QRect(fieldLeft, rowTop + 1, fieldRight - fieldLeft, height - 2), fieldBack,
                  v.borderColor);
        rowTop += height;
    };
    field(v.nameLabel, row);
    if (subject)
        field(v.subjectLabel, row);
    if (email)
        field(v.emailLabel, row);
    if (website)
        field(v.websiteLabel, row);
    field(v.messageLabel, row + 2 * row - 4);

    painter->save();
    painter->setClipRect(QRect(box.left(), box.top(), box.width() - 2, box.height()), Qt::IntersectClip);
    const QFontMetrics formMetrics(m_formFont);
    const int buttonBottom = box.bottom() + 1 - 3;
    // In the example of 166 the fields end at 138, so the buttons run from 140 to 163, counted
    // from the top of the box; the second term keeps some height when rows are very small.
    const int buttonTop = std::min(rowTop + 2, buttonBottom - (row - 2));
    int buttonLeft = fieldLeft;
    auto button = [&](const CString& text) {
        const QString caption = displayText(text);
        const QRect b(buttonLeft, buttonTop, formMetrics.horizontalAdvance(caption) + 10, buttonBottom - buttonTop);
        Frame(painter, b, fieldBack, v.borderColor);
        painter->setPen(Qc(v.formStyle.m_crText));
        painter->drawText(b, Qt::AlignCenter, caption);
        buttonLeft = b.right() + 1 + 2;
    };
    button(v.submitText);
    if (!v.resetText.IsEmpty())
        button(v.resetText);
    painter->restore();

    // One sample entry: its header band and its message band.
    y = box.bottom() + 1 + 10;
    const int headerHeight = XyZHeight(m_headerFont) + 6;
    const QRect header(area.left, y, area.Width(), headerHeight);
    painter->fillRect(header, Qc(v.headerStyle.m_crBackground == CFontStyle::kNoBackground
                                     ? RGB(255, 255, 255)
                                     : v.headerStyle.m_crBackground));
    painter->setFont(m_headerFont);
    const QFontMetrics headerMetrics(m_headerFont);
    int x = header.left() + 2;
    // Each piece has its own colour and so needs its own drawText; x moves on by the text's width,
    // and the next piece follows directly. Past the right edge the width is held at 0.
    auto part = [&](const QString& text, COLORREF color) {
        painter->setPen(Qc(color));
        painter->drawText(QRect(x, header.top(), std::max(0, header.right() + 1 - x), headerHeight),
                          Qt::AlignLeft | Qt::AlignVCenter, text);
        x += headerMetrics.horizontalAdvance(text);
    };
    part(displayText(m_strSampleDate) + QStringLiteral(" Name "), v.headerStyle.m_crText);
    part(QStringLiteral("(%1)").arg(QString::fromLatin1(kSampleWebsite)), v.linkColor);
    part(QStringLiteral(" - Subject"), v.headerStyle.m_crText);

    const int messageHeight = 2 * XyZHeight(m_messageFont) + 12;
    const QRect message(area.left, header.bottom() + 1, area.Width(), messageHeight);
    painter->fillRect(message, Qc(v.messageStyle.m_crBackground == CFontStyle::kNoBackground
                                      ? RGB(255, 255, 255)
                                      : v.messageStyle.m_crBackground));
    painter->setFont(m_messageFont);
    painter->setPen(Qc(v.messageStyle.m_crText));
    painter->drawText(message.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Message"));
}
