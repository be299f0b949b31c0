// The list box draws only the options that can show: what it draws is what
// the whole list of options drawn into its box gives, pixel for pixel.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>

#include "forms_env.h"
#include "model/listfield.h"
#include "objects/forms/webcombobox.h"
#include "platform/cp1252.h"
#include "platform/syscolors.h"

using namespace forms_test;

namespace {

constexpr QPoint kScroll(-7, -11);

QImage Canvas()
{
    QImage image(420, 420, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// The field as the canvas draws it, on a view scrolled by kScroll.
QImage Drawn(CWebCombobox& field)
{
    QImage image = Canvas();
    QPainter painter(&image);
    painter.translate(kScroll);
    field.Draw(&painter);
    return image;
}

// The field drawn with no options, then every option joined into one text
// over its box, one a line, as a list box drew before it left out the ones
// that cannot show.
QImage EveryOptionDrawn(const CWebCombobox& field)
{
    CWebCombobox bare(field.GetNormalizedRect());
    bare.SetListType(CWebCombobox::ListBox);
    bare.Look() = field.Look();
    QImage image = Canvas();
    QPainter painter(&image);
    painter.translate(kScroll);
    bare.Draw(&painter);
    const CRect r = field.GetNormalizedRect();
    const int cx = GetSystemMetrics(SM_CXVSCROLL);
    QString lines;
    for (const CString& item : field.GetItems())
        lines += toQString(listfield::Unescape(item.Field('|', 1))) + QLatin1Char('\n');
    painter.setFont(FieldQFont(field.Look().font, field.Look().size));
    painter.setPen(QColor(GetRValue(field.Look().textColor), GetGValue(field.Look().textColor),
                          GetBValue(field.Look().textColor)));
    painter.drawText(QRect(r.left + 4, r.top + 2, r.Width() - 8 - cx, r.Height() - 4), Qt::AlignLeft | Qt::AlignTop,
                     lines);
    return image;
}

CStringArray Options(int count, const char* text)
{
    CStringArray items;
    for (int i = 0; i < count; ++i)
        items.Add(CString::Formatted("%s %d|v%d|No", text, i, i));
    return items;
}

} // namespace

TEST(ComboBoxDrawing, ListBoxDrawsAsTheWholeListWould)
{
    struct Case
    {
        const char* what;
        CRect rect;
        CStringArray items;
        int size;         // font pixel height
        int italic;
    };
    CStringArray broken = Options(300, "two\nlines");
    broken.InsertAt(0, CString("a long option that runs past the edge of the box|x|No"));
    CStringArray escaped = Options(300, "caf\xE9 \x80 &#124; bar");
    const Case cases[] = {
        {"three options in a tall box", CRect(20, 30, 160, 200), Options(3, "Tea"), 14, 0},
        {"two thousand options", CRect(20, 30, 160, 130), Options(2000, "Option"), 14, 0},
        {"options with line breaks", CRect(20, 30, 160, 130), broken, 14, 0},
        {"escaped bars and accents, italic", CRect(20, 30, 200, 170), escaped, 14, 1},
        {"a large face", CRect(20, 30, 220, 330), Options(500, "Big"), 40, 0},
        {"a small face", CRect(20, 30, 140, 400), Options(2000, "Small"), 6, 0},
        {"a box lower than a line", CRect(20, 30, 160, 38), Options(50, "Low"), 14, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWebCombobox made(c.rect);
        made.SetListType(CWebCombobox::ListBox);
        made.SetItems(c.items);
        made.Look().size = c.size;
        made.Look().font.italic = c.italic;
        // Drawn as read back from its record, with the stored rectangle.
        CWebCombobox field;
        ASSERT_EQ(LoadRecord(field, StoreRecord(made), nullptr), StoreRecord(made).size());
        field.SetRectDirect(c.rect);
        ASSERT_EQ(field.GetItems().GetSize(), c.items.GetSize());
        EXPECT_TRUE(Drawn(field) == EveryOptionDrawn(field));
    }
}
