// The page as a whole: printing it to a PDF file, the bytes of a clipboard
// block, and what the view takes from changed page settings.
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "canvas/clipboard.h"
#include "canvas_fixture.h"
#include "platform/cp1252.h"
#include "objects/text/webhtml.h"
#include "objects/text/webtext.h"
#include "support/requiretool.h"

namespace {

using PageTest = CanvasTest;

TEST_F(PageTest, PrintsThePageToAPdfFile)
{
    AddHtml(CRect(100, 150, 200, 190));
    auto* text = new CWebText(CRect(20, 20, 400, 80));
    doc.AddObject(text);
    text->SetHTML("<font style=\"font-size:16px\" color=\"#000000\" face=\"Arial\">Printed page text</font>");

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    ASSERT_TRUE(view->PrintTo(&printer));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
    EXPECT_GT(bytes.size(), 2000);

    // The text object's words are text in the PDF, on one page.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        SKIP_OR_FAIL_IN_CI("pdftotext is not installed; the PDF's text was not read back");
    QProcess process;
    process.start(pdftotext, {path, QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QStringLiteral("Printed page text"))) << out.toStdString();
    EXPECT_EQ(out.count(QLatin1Char('\f')), 1);
}

std::vector<uint8_t> Le32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

// A short archive string: its one-byte length, then its characters.
std::vector<uint8_t> Str(std::string_view s)
{
    std::vector<uint8_t> b;
    b.push_back(uint8_t(s.size()));
    for (char c : s)
        b.push_back(uint8_t(c));
    return b;
}

// The record of a custom HTML object as the base and the kind write it.
std::vector<uint8_t> HtmlRecord(int id, int group, CRect r, const char* name, const char* html)
{
    std::vector<uint8_t> b;
    auto add = [&b](const std::vector<uint8_t>& more) { b.insert(b.end(), more.begin(), more.end()); };
    add(Le32(id));
    add(Le32(0xFFFFFFFF));                    // no container
    add(Le32(static_cast<uint32_t>(group)));
    for (int v : {r.left, r.top, r.right, r.bottom})
        add(Le32(static_cast<uint32_t>(v)));
    add(Le32(0xFFFFFF));                      // background colour
    add(Le32(1));                             // inherits it
    add(Le32(0));                             // horizontal and vertical alignment
    add(Le32(0));
    add({0, 0, 0});                           // HTML after, inside, before
    add(Le32(0));                             // not locked
    add(Str(name));
    add(Le32(1));                             // visible
    add({0, 0});                              // no events
    add(Str(html));
    return b;
}

TEST_F(PageTest, ClipboardBlockOfTwoObjectsOfOneKind)
{
    CWebHtml first(CRect(10, 20, 110, 70));
    first.SetId(1);
    first.SetName("Html1");
    first.SetCustomHtml("<b>x</b>");
    CWebHtml second(CRect(200, 30, 260, 90));
    second.SetId(2);
    second.SetGroupId(3);
    second.SetName("Html2");

    std::vector<uint8_t> golden = {2, 0,                         // two objects
                                   0xFF, 0xFF, 0, 0, 8, 0};      // new class, schema 0, name length
    const std::string_view className = "CWebHtml";
    golden.insert(golden.end(), className.begin(), className.end());
    const auto a = HtmlRecord(1, -1, CRect(10, 20, 110, 70), "Html1", "<b>x</b>");
    golden.insert(golden.end(), a.begin(), a.end());
    golden.insert(golden.end(), {0x01, 0x80});                   // class index 1 (the object took 2)
    const auto b = HtmlRecord(2, 3, CRect(200, 30, 260, 90), "Html2", "");
    golden.insert(golden.end(), b.begin(), b.end());

    const QByteArray block = webpagedata::Write({&first, &second}, &doc);
    EXPECT_EQ(block, QByteArray(reinterpret_cast<const char*>(golden.data()), qsizetype(golden.size())));

    // Read back: both objects, the second through its class index.
    CString error;
    const auto objects = webpagedata::Read(block, &doc, &error);
    ASSERT_EQ(objects.size(), 2u) << error.c_str();
    EXPECT_EQ(objects[1]->GetRect(), CRect(200, 30, 260, 90));
    EXPECT_EQ(objects[1]->GetGroupId(), 3);
    EXPECT_EQ(static_cast<CWebHtml*>(objects[0].get())->GetCustomHtml(), CString("<b>x</b>"));
}

bool WritePicture(const QString& path, int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    return img.save(path, "PNG");
}

TEST_F(PageTest, SettingsChangesTakeTheNewSizeAndPicture)
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.png"));
    const QString second = dir.filePath(QStringLiteral("second.png"));
    ASSERT_TRUE(WritePicture(first, 16, 8) && WritePicture(second, 24, 12));

    // A new size and a picture, as the Page Properties sheet's OK applies them.
    CPageSettings settings = doc.GetSettings();
    settings.m_nPageWidth = 1500;
    settings.m_nPageHeight = 1200;
    settings.m_strBackgroundImage = fromQString(first);
    doc.SetSettings(settings);
    EXPECT_EQ(view->GetScrollSize(), CVeltranoView::ScrollSizeFor(CSize(1500, 1200)));
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), view->GetScrollSize().cx - view->viewport()->width());
    EXPECT_EQ(view->verticalScrollBar()->maximum(), view->GetScrollSize().cy - view->viewport()->height());
    EXPECT_EQ(view->BackgroundPicture().size(), QSize(16, 8));

    // Only the colour changes: the picture is not loaded again, the scroll
    // position stays.
    view->ScrollTo(300, 200);
    const qint64 loaded = view->BackgroundPicture().cacheKey();
    settings.m_crBackground = RGB(10, 20, 30);
    doc.SetSettings(settings);
    EXPECT_EQ(view->BackgroundPicture().cacheKey(), loaded);
    EXPECT_EQ(view->ScrollPosition(), QPoint(300, 200));

    // A smaller page and another picture.
    settings.m_nPageWidth = 640;
    settings.m_nPageHeight = 480;
    settings.m_strBackgroundImage = fromQString(second);
    doc.SetSettings(settings);
    EXPECT_EQ(view->GetScrollSize(), CVeltranoView::ScrollSizeFor(CSize(640, 480)));
    EXPECT_EQ(view->BackgroundPicture().size(), QSize(24, 12));

    // No picture any more.
    settings.m_strBackgroundImage.Empty();
    doc.SetSettings(settings);
    EXPECT_TRUE(view->BackgroundPicture().isNull());
}

} // namespace
