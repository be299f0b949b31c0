/*
 * Shows custom HTML in a plain-text editor and gives it back without disturbing text the user did
 * not touch. SetText remembers both the original string and the editor's own reading of it, and
 * GetText compares against that reading to decide which one to return. Import goes through SetText
 * as well, so an imported file that is not edited afterwards also comes back with its own line
 * ends.
 */
#include "objects/text/webhtmldlg.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/cp1252.h"
#include "shell/shellui.h"

namespace {

QPushButton* Button(QWidget* parent, const QString& text, int id)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QStringLiteral("id_%1").arg(id));
    return b;
}

} // namespace

CWebHtmlDlg::CWebHtmlDlg(QWidget* parent) : CResizableDlg(parent)
{
    setObjectName(QStringLiteral("id_154"));
    setWindowTitle(QStringLiteral("HTML Properties"));
    m_edit = new QPlainTextEdit(this);
    m_edit->setObjectName(QStringLiteral("id_193"));
    m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont mono(QStringLiteral("Courier New"));
    mono.setPixelSize(14);
    // The hint lets Qt pick another typewriter face where Courier New is not installed.
    mono.setStyleHint(QFont::TypeWriter);
    m_edit->setFont(mono);

    QPushButton* ok = Button(this, QStringLiteral("OK"), 196);
    QPushButton* cancel = Button(this, QStringLiteral("Cancel"), 2);
    QPushButton* import = Button(this, QStringLiteral("&Import"), 431);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(import, &QPushButton::clicked, this, &CWebHtmlDlg::OnImport);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(import);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Custom HTML:"), this));
    layout->addWidget(m_edit, 1);
    layout->addLayout(buttons);
    resize(620, 400);
    InitResizing();
}

void CWebHtmlDlg::SetText(const CString& text)
{
    m_original = text;
    m_edit->setPlainText(displayText(text));
    // Read back from the editor rather than taken from the input, because the editor turns line
    // ends into single line feeds: "a\r\nb" reads back as "a\nb". Comparing with the input would
    // make such a text look edited.
    m_shown = m_edit->toPlainText();
}

CString CWebHtmlDlg::GetText() const
{
    const QString now = m_edit->toPlainText();
    // The editor holds lines, not line-end bytes: an untouched text comes
    // back exactly as it was given, an edited one with CR LF line ends.
    if (now == m_shown)
        return m_original;
    QString text = now;
    // Every line feed is expanded, so "a\nb" becomes "a\r\nb"; a text that mixed line ends before
    // the edit leaves with one kind.
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return fromQString(text);
}

bool CWebHtmlDlg::ImportFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    // readAll returns whatever it got before a failure, so the error state must be checked before
    // the editor's text is replaced.
    if (file.error() != QFileDevice::NoError)
        return false;
    // Five bytes with a NUL at index 3 are cut to the first three; a file that starts with NUL
    // gives an empty text.
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0)
        bytes.truncate(nul);
    SetText(CString(bytes.constData(), static_cast<int>(bytes.size())));
    return true;
}

void CWebHtmlDlg::OnImport()
{
    const QString path = ShellUi().OpenFileName(
        this, QString(), QString(), QStringLiteral("Text Files (*.txt);;HTML Files (*.htm *.html);;All Files (*)"));
    // An empty path means the file dialog was cancelled, and the text stays.
    if (!path.isEmpty())
        ImportFile(path);
}
