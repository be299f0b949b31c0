#pragma once
// The one bridge between the stored HTML subset (model/richhtml.h) and Qt's
// QTextDocument, shared by the in-place editor and the canvas renderer so
// both show the same text the same way.
#include <QTextCharFormat>
#include <vector>

#include "model/richhtml.h"

class QTextCursor;
class QTextDocument;

// Paragraph alignments in the editor's numbering.
enum RichAlignment { RichAlignLeft = 1, RichAlignRight = 2, RichAlignCenter = 3, RichAlignJustify = 4 };

namespace richdoc {

// Character-format properties that carry what Qt has no field for.
enum Property {
    LinkIndexProperty = QTextFormat::UserProperty + 1,   // int, index into the link table
    ProtectedProperty = QTextFormat::UserProperty + 2,   // bool, written as a reference
};

// Margins 0, Arial 12 pt as the default format, laid out at 96 dpi whatever
// the screen says, so heights measured here match the generated page.
void Configure(QTextDocument& doc);

// markLinks shows a linked character without its own underline with a
// dashed one, so links can be seen while editing; it is never read back.
QTextCharFormat ToCharFormat(const RichFormat& format, bool markLinks = false);
RichFormat FromCharFormat(const QTextCharFormat& format, const QTextDocument& doc);

// Appends the text at the end of the document; '\r' starts a paragraph.
void Append(QTextDocument& doc, const RichText& text, bool markLinks = false);
// Inserts at the cursor (replacing its selection), as one undo step.
void Insert(QTextCursor& cursor, const RichText& text, bool markLinks = false);
// The characters of [start, end) (end -1: to the end) with their formats;
// a paragraph break reads as '\r' with the format of the paragraph it
// starts. Links are left to the caller (the table belongs to it).
RichText Read(const QTextDocument& doc, int start = 0, int end = -1);
// One span per fragment and paragraph break inside [start, end).
struct FormatSpan { int start; int end; QTextCharFormat format; };
std::vector<FormatSpan> FormatSpans(const QTextDocument& doc, int start, int end);

// Alignment of every paragraph.
void SetAlignment(QTextDocument& doc, int alignment);
int ToRichAlignment(Qt::Alignment alignment);
Qt::Alignment ToQtAlignment(int alignment);

} // namespace richdoc
