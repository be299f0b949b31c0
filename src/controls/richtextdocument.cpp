/*
 * Converts between runs of RichFormat text and a QTextDocument, in both directions. On the way in,
 * Append and Insert turn each run into a QTextCharFormat through ToCharFormat, and each '\r' into
 * a new block. On the way out, FormatSpans cuts a range into stretches of one format, and Read
 * passes their characters on with what FromCharFormat makes of that format. Link indexes and the
 * protected flag travel as user properties, so both conversions must agree on them. Configure
 * belongs before any text, because FromCharFormat falls back on the document's default font.
 */
#include "controls/richtextdocument.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>

#include "platform/cp1252.h"

namespace richdoc {
namespace {

// A 96 dpi paint device for layout: the document measures in the same
// pixels as the generated page, on any screen.
QPaintDevice* LayoutDevice()
{
    // Static because the layout keeps the pointer it is given, so the device must outlive the
    // call.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        // QImage stores its resolution in dots per metre: 96 / 0.0254 = 3779.5, rounded to 3780,
        // which reads back as 96 dpi.
        const int dotsPerMeter = qRound(96 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
COLORREF ToColorref(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

QString ToQString(const std::u32string& text)
{
    // The length is passed because the text is counted, not NUL-terminated; a code point above
    // U+FFFF becomes two QChars.
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

void Configure(QTextDocument& doc)
{
    // Looked up once: every renderer and editor document starts the same.
    static const QFont font = [] {
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(12);
        return f;
    }();
    doc.setDocumentMargin(0);
    doc.setDefaultFont(font);
    doc.documentLayout()->setPaintDevice(LayoutDevice());
    QTextOption option = doc.defaultTextOption();
    // Breaks inside a word when it is wider than the line, so a long word wraps instead of running
    // out of the text width.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc.setDefaultTextOption(option);
}

QTextCharFormat ToCharFormat(const RichFormat& f, bool markLinks)
{
    QTextCharFormat cf;
    cf.setFontFamilies(QStringList{toQString(f.face)});
    cf.setFontPointSize(f.size);
    cf.setForeground(ToQColor(f.color));
    if (f.highlight == kNoHighlight)
        cf.setBackground(Qt::NoBrush);
    else
        cf.setBackground(ToQColor(f.highlight));
    cf.setFontWeight(f.Has(RichBold) ? QFont::Bold : QFont::Normal);
    cf.setFontItalic(f.Has(RichItalic));
    cf.setFontUnderline(f.Has(RichUnderline));
    // Must follow setFontUnderline, which writes the same underline style property and would erase
    // the dashes.
    if (markLinks && f.link >= 0 && !f.Has(RichUnderline))
        cf.setUnderlineStyle(QTextCharFormat::DashUnderline);
    cf.setFontStrikeOut(f.Has(RichStrike));
    // Qt holds one vertical alignment, so superscript wins should a format carry both bits.
    cf.setVerticalAlignment(f.Has(RichSuperscript) ? QTextCharFormat::AlignSuperScript
                            : f.Has(RichSubscript) ? QTextCharFormat::AlignSubScript
                                                   : QTextCharFormat::AlignNormal);
    // Written even when it is -1, so applying this format over linked text removes the link.
    cf.setProperty(LinkIndexProperty, f.link);
    cf.setProperty(ProtectedProperty, f.Has(RichProtected));
    return cf;
}

// Inverse of ToCharFormat that also accepts formats lacking some properties, as text may have that
// was not inserted through it: a missing face or size comes from the default font, a missing
// colour is black and a missing link is -1. Sizes are rounded to whole points, so 10.5 reads as
// 11.
RichFormat FromCharFormat(const QTextCharFormat& cf, const QTextDocument& doc)
{
    RichFormat f;
    const QStringList families = cf.fontFamilies().toStringList();
    f.face = fromQString(families.isEmpty() ? doc.defaultFont().family() : families.first());
    f.size = cf.hasProperty(QTextFormat::FontPointSize) ? static_cast<int>(std::lround(cf.fontPointSize()))
                                                         : doc.defaultFont().pointSize();
    f.color = cf.foreground().style() == Qt::NoBrush ? 0 : ToColorref(cf.foreground().color());
    f.highlight = cf.background().style() == Qt::NoBrush ? kNoHighlight : ToColorref(cf.background().color());
    f.Set(RichBold, cf.fontWeight() >= QFont::Bold);
    f.Set(RichItalic, cf.fontItalic());
    // A single underline alone counts, which keeps the dashed link mark from being read back as a
    // real underline.
    f.Set(RichUnderline, cf.underlineStyle() == QTextCharFormat::SingleUnderline);
    f.Set(RichStrike, cf.fontStrikeOut());
    f.Set(RichSuperscript, cf.verticalAlignment() == QTextCharFormat::AlignSuperScript);
    f.Set(RichSubscript, cf.verticalAlignment() == QTextCharFormat::AlignSubScript);
    f.Set(RichProtected, cf.boolProperty(ProtectedProperty));
    f.link = cf.hasProperty(LinkIndexProperty) ? cf.intProperty(LinkIndexProperty) : -1;
    return f;
}

void Append(QTextDocument& doc, const RichText& text, bool markLinks)
{
    QTextCursor cursor(&doc);
    cursor.movePosition(QTextCursor::End);
    Insert(cursor, text, markLinks);
}

// Splits each run at '\r'. For "ab\rcd" it inserts "ab", starts a block, continues at index 3 and
// inserts "cd"; a trailing '\r' leaves an empty paragraph. Link indexes go in unchanged and
// text.links is not looked at, so the caller must first make the indexes fit its own table.
void Insert(QTextCursor& cursor, const RichText& text, bool markLinks)
{
    cursor.beginEditBlock();
    for (const RichRun& run : text.runs) {
        const QTextCharFormat cf = ToCharFormat(run.format, markLinks);
        size_t from = 0;
        while (from < run.text.size()) {
            const size_t br = run.text.find(U'\r', from);
            const size_t stop = br == std::u32string::npos ? run.text.size() : br;
            if (stop > from)
                cursor.insertText(ToQString(run.text.substr(from, stop - from)), cf);
            if (br == std::u32string::npos)
                break;
            // Passing on the current block format keeps the alignment; the character format gives
            // the new paragraph its font even while it is empty.
            cursor.insertBlock(cursor.blockFormat(), cf);
            from = br + 1;
        }
    }
    cursor.endEditBlock();
}

// Spans come in document order, each clipped to the range. With the paragraphs "ab" and "cd",
// blocks start at 0 and 3, so the whole text gives [0,2), the break [2,3) and [3,5).
std::vector<FormatSpan> FormatSpans(const QTextDocument& doc, int start, int end)
{
    std::vector<FormatSpan> out;
    if (end < 0)
        end = doc.characterCount() - 1;   // the final paragraph mark is not text
    // A block starting exactly at end still counts, because the break before it lies at end - 1,
    // inside the range.
    for (QTextBlock block = doc.findBlock(start); block.isValid() && block.position() <= end;
         block = block.next()) {
        // The separator before a block sits one position ahead of it; for the first block this is
        // -1, which the start test rejects.
        const int breakAt = block.position() - 1;
        if (breakAt >= start && breakAt < end)
            out.push_back({breakAt, breakAt + 1, block.charFormat()});
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const int a = std::max(start, frag.position());
            const int b = std::min(end, frag.position() + frag.length());
            if (a < b)
                out.push_back({a, b, frag.charFormat()});
        }
    }
    return out;
}

RichText Read(const QTextDocument& doc, int start, int end)
{
    RichText out;
    for (const FormatSpan& span : FormatSpans(doc, start, end)) {
        const RichFormat f = FromCharFormat(span.format, doc);
        if (span.end - span.start == 1 && doc.characterAt(span.start) == QChar::ParagraphSeparator) {
            out.Append(U'\r', f);
            continue;
        }
        // Collected as UTF-16 first, so that both halves of a surrogate pair meet and convert to
        // one code point.
        QString text;
        for (int i = span.start; i < span.end; ++i)
            text += doc.characterAt(i);
        for (char32_t ch : text.toStdU32String()) {
            if (ch == 0x2028 || ch == 0x2029)   // a line break typed with Shift+Enter
                ch = U'\r';
            else if (ch == 0xFFFC)              // an embedded object the subset cannot hold
                continue;
            out.Append(ch, f);
        }
    }
    return out;
}

void SetAlignment(QTextDocument& doc, int alignment)
{
    QTextCursor cursor(&doc);
    cursor.select(QTextCursor::Document);
    QTextBlockFormat bf;
    bf.setAlignment(ToQtAlignment(alignment));
    // Merging changes the alignment and leaves the other block properties alone; an empty document
    // still has one paragraph to take it.
    cursor.mergeBlockFormat(bf);
}

int ToRichAlignment(Qt::Alignment a)
{
    if (a & Qt::AlignHCenter)
        return RichAlignCenter;
    if (a & Qt::AlignJustify)
        return RichAlignJustify;
    if (a & (Qt::AlignRight | Qt::AlignTrailing))
        return RichAlignRight;
    return RichAlignLeft;
}

// AlignAbsolute stops Qt from swapping left and right in right-to-left paragraphs. A value outside
// the enum, such as 0, gives left.
Qt::Alignment ToQtAlignment(int alignment)
{
    switch (alignment) {
    case RichAlignRight: return Qt::AlignRight | Qt::AlignAbsolute;
    case RichAlignCenter: return Qt::AlignHCenter;
    case RichAlignJustify: return Qt::AlignJustify;
    default: return Qt::AlignLeft | Qt::AlignAbsolute;
    }
}

} // namespace richdoc
