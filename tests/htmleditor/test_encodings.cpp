// Pages in the encodings a Czech user meets, opened, searched, edited and
// saved through the main window.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "editor_fixture.h"
#include "finddialog.h"

using namespace editortest;

namespace {

// "Příliš žluťoučký kůň úpěl ďábelské ódy." + a non-breaking space + "Čeněk".
const QString kSample = QString::fromUtf8("Příliš žluťoučký kůň úpěl ďábelské ódy.\u00A0Čeněk");
// The same in Windows-1250 and in ISO-8859-2 (š, ž and ť differ).
const QByteArray kSample1250("P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2 \xFAp\xECl \xEF\xE1\x62\x65lsk\xE9 \xF3\x64y.\xA0\xC8\x65n\xECk");
const QByteArray kSample88592("P\xF8\xEDli\xB9 \xBElu\xBBou\xE8k\xFD k\xF9\xF2 \xFAp\xECl \xEF\xE1\x62\x65lsk\xE9 \xF3\x64y.\xA0\xC8\x65n\xECk");

QByteArray Utf16(const QString& text, bool little)
{
    QByteArray bytes;
    for (const QChar c : text) {
        const char low = char(c.unicode() & 0xFF), high = char(c.unicode() >> 8);
        bytes.append(little ? low : high).append(little ? high : low);
    }
    return bytes;
}

QAction* Item(TfrmHlavni* form, const char* name)
{
    auto* action = form->findChild<QAction*>(name);
    EXPECT_NE(action, nullptr) << name;
    return action;
}

// Counts (and closes) message boxes that come up while it lives.
class BoxWatch
{
public:
    BoxWatch()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++m_count;
                m_texts += box->text();
                if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                    ok->click();
                else
                    box->close();
            }
        });
        m_timer.start(10);
    }
    int Count() const { return m_count; }
    QString Texts() const { return m_texts; }

private:
    QTimer m_timer;
    int m_count = 0;
    QString m_texts;
};

} // namespace

TEST_F(EditorTest, PagesInEachEncodingShowSearchAndSaveInTheirOwnEncoding)
{
    const QByteArray metaCharset("<meta charset=\"windows-1250\">");
    const QByteArray metaHttpEquiv("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1250\">");
    const QByteArray metaLatin2("<meta http-equiv='content-type' content='text/html;charset=ISO-8859-2'>");
    const QString p = QStringLiteral("<p>"), ep = QStringLiteral("</p>");
    const struct {
        const char* name;
        QByteArray head;     // the file without its final line end
        QByteArray end;      // the final line end
        QString shown;       // the editor's text
        QByteArray typedE;   // "ě" typed at the end of the text, as saved
    } cases[] = {
        {"utf-8", ("<p>" + kSample + "</p>\n<p>x</p>").toUtf8(), "\n", p + kSample + ep + "\n<p>x</p>", "\xC4\x9B"},
        {"utf-8 with mark", "\xEF\xBB\xBF" + ("<p>" + kSample + "</p>").toUtf8(), "\r\n", p + kSample + ep, "\xC4\x9B"},
        {"utf-16le with mark", "\xFF\xFE" + Utf16(p + kSample + ep, true), Utf16("\r\n", true), p + kSample + ep,
         QByteArray("\x1B\x01", 2)},
        {"utf-16be with mark", "\xFE\xFF" + Utf16(p + kSample + ep, false), Utf16("\r\n", false), p + kSample + ep,
         QByteArray("\x01\x1B", 2)},
        {"windows-1250 undeclared", "<p>" + kSample1250 + "</p>", "\r\n", p + kSample + ep, "\xEC"},
        {"windows-1250 meta charset", metaCharset + "\r\n<p>" + kSample1250 + "</p>", "\r\n",
         QString::fromLatin1(metaCharset) + "\n" + p + kSample + ep, "\xEC"},
        {"windows-1250 http-equiv", metaHttpEquiv + "\n<p>" + kSample1250 + "</p>", "\n",
         QString::fromLatin1(metaHttpEquiv) + "\n" + p + kSample + ep, "\xEC"},
        {"iso-8859-2 declared", metaLatin2 + "\r\n<p>" + kSample88592 + "</p>", "\r\n",
         QString::fromLatin1(metaLatin2) + "\n" + p + kSample + ep, "\xEC"},
        // Plain ASCII is valid UTF-8, but the page says what it is written in.
        {"ascii declaring windows-1250", metaCharset + "\r\n<p>Cenek</p>", "\r\n",
         QString::fromLatin1(metaCharset) + "\n<p>Cenek</p>", "\xEC"},
    };
    const QString folder = NewFolder("encodings");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        const QString path = folder + "/" + c.name + ".html";
        const QByteArray original = c.head + c.end;
        ASSERT_TRUE(WriteBytes(path, original));
        ASSERT_TRUE(m_form->OpenFile(path));
        EXPECT_EQ(m_form->EditorText(), c.shown);

        // Find (case ignored) selects the Czech word.
        if (c.shown.contains(QString::fromUtf8("Čeněk"))) {
            BoxWatch notFound;
            m_form->Najt1Click();
            m_form->FindDialog()->SetFindText(QString::fromUtf8("čeněk"));
            m_form->FindDialog()->findChild<QPushButton*>("FindNext")->click();
            EXPECT_EQ(notFound.Count(), 0) << notFound.Texts().toStdString();
            EXPECT_EQ(Editor()->textCursor().selectedText(), QString::fromUtf8("Čeněk"));
        }

        // Saved untouched: every byte as it was.
        Item(m_form.get(), "Uloit1")->trigger();
        EXPECT_EQ(ReadBytes(path), original);

        // A typed letter is written in the file's encoding, the rest unchanged.
        Type(QString::fromUtf8("ě"));
        Item(m_form.get(), "Uloit1")->trigger();
        EXPECT_EQ(ReadBytes(path), c.head + c.typedE + c.end);
    }
}

TEST_F(EditorTest, BinaryFileSavedUntouchedKeepsEveryByte)
{
    QByteArray bytes("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));
    bytes.append("\r\r\n\n\xC3");
    const QString path = NewFolder("binary") + "/picture.html";
    ASSERT_TRUE(WriteBytes(path, bytes));
    ASSERT_TRUE(m_form->OpenFile(path));
    EXPECT_TRUE(m_form->EditorText().contains(QChar(0)));
    Item(m_form.get(), "Uloit1")->trigger();
    EXPECT_EQ(ReadBytes(path), bytes);
}

TEST_F(EditorTest, CharactersTheEncodingLacksBecomeReferencesAndTheUserIsToldOnce)
{
    const QString path = NewFolder("references") + "/page.html";
    ASSERT_TRUE(WriteBytes(path, "<p>\xC8\x65n\xECk</p>\r\n"));
    ASSERT_TRUE(m_form->OpenFile(path));
    {
        BoxWatch boxes;
        Type(QString::fromUtf8(" € ☃ 😀"));
        Item(m_form.get(), "Uloit1")->trigger();
        EXPECT_EQ(boxes.Count(), 1);
        EXPECT_TRUE(boxes.Texts().contains(QString::fromUtf8("☃"))) << boxes.Texts().toStdString();
        EXPECT_TRUE(boxes.Texts().contains(QString::fromUtf8("😀"))) << boxes.Texts().toStdString();
        EXPECT_FALSE(boxes.Texts().contains(QString::fromUtf8("€"))) << boxes.Texts().toStdString();
    }
    EXPECT_EQ(ReadBytes(path), "<p>\xC8\x65n\xECk</p> \x80 &#9731; &#128512;\r\n");

    // The same characters again: written so, nothing more said.
    BoxWatch boxes;
    Type(QString::fromUtf8("☃"));
    Item(m_form.get(), "Uloit1")->trigger();
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().toStdString();
    EXPECT_EQ(ReadBytes(path), "<p>\xC8\x65n\xECk</p> \x80 &#9731; &#128512;&#9731;\r\n");
}
