/*
 * Collects what an FTP upload needs and checks the typed server before the dialog may close.
 * ParsePublishServer splits the text into host and port with the helpers above it and gives either
 * both or an error text. The constructor builds the widgets first, then fills them from the server
 * list, the settings and the secret store, and selects the remembered server last, when the list
 * is complete. accept() parses the server again, and only if that succeeds writes the settings,
 * fills m_location and closes.
 */
#include "output/dialogs/publishdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/linklabel.h"
#include "output/publishsecrets.h"
#include "platform/cp1252.h"
#include "platform/profile.h"

namespace {

// Settings section of IPAddress, Folder and Passive, which the constructor reads and accept()
// writes.
const char* const kSection = "Publish";

// The buddy lets the letter after '&' in the text move the focus to the field; parent owns the
// label.
QLabel* BuddyLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// A plain range test, because QChar::isDigit also accepts the digits of other scripts.
bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool IsAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// A host name or IPv4 address: letters, digits, '.', '-', '_'. Nothing that
// could end the name inside an address or a command line gets through.
bool IsPlainHost(const QString& host)
{
    // An empty host passes this loop, so the caller has to refuse it beforehand.
    for (const QChar c : host)
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != QLatin1Char('.') && c != QLatin1Char('-') &&
            c != QLatin1Char('_'))
            return false;
    return true;
}

bool IsIpv6Text(const QString& host)
{
    // Without this test "[face]" would pass, as all its letters are hexadecimal digits.
    if (!host.contains(QLatin1Char(':')))
        return false;
    // The dot is allowed for addresses that end in a dotted IPv4 part.
    for (const QChar c : host)
        if (!IsAsciiDigit(c) && !(c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')) &&
            c != QLatin1Char(':') && c != QLatin1Char('.'))
            return false;
    return true;
}

// "host", "host:port", "[v6]" or "[v6]:port" taken apart; false when the
// brackets or the colons do not fit any of these.
struct ServerParts
{
    QString host;
    QString port;
    // Tells "host:" from "host": port is empty in both, but the first is refused for its missing
    // number and the second gets the default port.
    bool hasPort = false;
    bool bracketed = false;
};

bool SplitServer(const QString& typed, ServerParts& parts)
{
    parts.bracketed = typed.startsWith(QLatin1Char('['));
    // Stays -1 without brackets, so the colon search below starts at 0. With brackets it starts
    // after the ']' and skips the colons of the address itself.
    const int close = parts.bracketed ? typed.indexOf(QLatin1Char(']')) : -1;
    if (parts.bracketed && close < 0)
        return false;
    const int colon = typed.indexOf(QLatin1Char(':'), close + 1);
    // After the ']' only a colon may follow directly: in "[::1]x:21" close is 4 and the colon is
    // at 6 instead of 5.
    if (parts.bracketed && colon != -1 && colon != close + 1)
        return false;
    // With no colon the ']' has to be the last character, which refuses "[::1]x".
    if (parts.bracketed && colon == -1 && close + 1 != typed.size())
        return false;
    if (!parts.bracketed && colon >= 0 && typed.indexOf(QLatin1Char(':'), colon + 1) >= 0)
        return false;   // several colons: an IPv6 address without its brackets
    // "[::1]:21" has close 4, so mid(1, 3) gives "::1" and the port text starts at 6. "host:2121"
    // has its colon at 4, so left(4) gives "host".
    parts.host = parts.bracketed ? typed.mid(1, close - 1) : typed.left(colon < 0 ? typed.size() : colon);
    parts.hasPort = colon >= 0;
    parts.port = parts.hasPort ? typed.mid(colon + 1) : QString();
    return true;
}

// One to five ASCII digits with a value from 1 to 65535.
bool ParsePort(const QString& text, int& port)
{
    // The length limit keeps the value at 99999 or less, so toInt cannot overflow. Leading zeros
    // are accepted: "00021" is 21.
    if (text.isEmpty() || text.size() > 5 || !std::all_of(text.begin(), text.end(), IsAsciiDigit))
        return false;
    const int value = text.toInt();
    if (value < 1 || value > 65535)
        return false;
    // Written only on success, so the caller's default survives a refused text.
    port = value;
    return true;
}

} // namespace

// The checks run from the general to the particular, and the first that fails decides the message.
// On failure server is left as it was; on success error is.
bool ParsePublishServer(const QString& text, PublishServer& server, QString& error)
{
    const QString typed = text.trimmed();
    // Returns false so that a check can set the message and leave in one statement. The
    // translation context is the class name, the one that tr() uses in the dialog's methods.
    // showForm is off where the hint about host:port would not help, as with IPv6 addresses and
    // port numbers.
    const auto fail = [&error](const char* what, bool showForm = true) {
        error = QCoreApplication::translate("CPublishDlg", what);
        if (showForm)
            error += QLatin1Char(' ') + QCoreApplication::translate("CPublishDlg",
                                                                    "Type the server as host or host:port, "
                                                                    "for example ftp.example.com:2121.");
        return false;
    };
    if (typed.isEmpty())
        return fail("The server is empty.");
    // The ends are already trimmed, so this finds only white space inside the text.
    if (std::any_of(typed.begin(), typed.end(), [](QChar c) { return c.isSpace(); }))
        return fail("The server may not contain spaces.");
    if (typed.contains(QLatin1String("://")))
        return fail("Leave out the \"ftp://\".");

    ServerParts parts;
    if (!SplitServer(typed, parts))
        return fail("An IPv6 address is written in square brackets, as [2001:db8::1] or [2001:db8::1]:2121.", false);
    // Reached with ":2121" and also with "[]".
    if (parts.host.isEmpty())
        return fail("The server has no host before the port.");
    if (parts.bracketed && !IsIpv6Text(parts.host))
        return fail("The address in square brackets is not an IPv6 address.", false);
    if (!parts.bracketed && !IsPlainHost(parts.host))
        return fail("A host name may contain only letters, digits, '.', '-' and '_'.");
    // The standard FTP control port, used when none is typed.
    int port = 21;
    if (parts.hasPort && !ParsePort(parts.port, port))
        return fail("The port must be a number from 1 to 65535.", false);
    server.host = parts.host;
    server.port = port;
    return true;
}

CPublishDlg::CPublishDlg(const CString& servers, const CString& signUpAddress, CSecretStore& secrets,
                         QWidget* parent)
    : QDialog(parent), m_secrets(secrets)
{
    setObjectName(QStringLiteral("id_172"));
    setWindowTitle(tr("Publish Web Page"));
    // Creates the widgets that the rest of the constructor fills, so it has to run first.
    BuildLayout();
    AddServers(servers);
    m_signUp->SetLink(signUpAddress);

    const ProfileStore& profile = AppProfile();
    const RememberedAccount account = LoadRememberedAccount(m_secrets);
    m_storeAvailable = account.storeAvailable;
    m_remember->setChecked(account.remember);
    m_user->setText(displayText(account.user));
    m_password->setText(displayText(account.password));
    m_passwordNote->setVisible(!m_storeAvailable);
    m_folder->setText(displayText(profile.GetProfileString(kSection, "Folder", "public_html")));
    // The dialog has no control for this; accept() writes the value back and passes it on in
    // m_location.
    m_passive = profile.GetProfileInt(kSection, "Passive", 1);
    // Needs the list from AddServers, in which it looks for the remembered text.
    SelectServer(displayText(profile.GetProfileString(kSection, "IPAddress")));
}

void CPublishDlg::BuildLayout()
{
    m_server = new QComboBox(this);
    m_server->setObjectName(QStringLiteral("id_337"));
    // A server of the list is chosen, or the user's own typed in; what is
    // typed does not become a list entry until it has been used.
    m_server->setEditable(true);
    m_server->setInsertPolicy(QComboBox::NoInsert);
    m_server->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_server->lineEdit()->setPlaceholderText(tr("host or host:port"));

    auto* intro = new QLabel(tr("You will need a Username and Password in order to publish your website. "
                                "If you do not have a webhosting account yet, "),
                             this);
    intro->setWordWrap(true);
    m_signUp = new CLinkLabel(tr("Click Here"), this);
    m_signUp->setObjectName(QStringLiteral("id_319"));
    auto* linkRow = new QHBoxLayout;
    linkRow->addWidget(m_signUp);
    linkRow->addWidget(new QLabel(tr("to get one now."), this));
    linkRow->addStretch(1);

    m_user = new QLineEdit(this);
    m_user->setObjectName(QStringLiteral("id_1011"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("id_1012"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setTextMargins(0, 0, 0, 0);
    m_remember = new QCheckBox(tr("&Remember my username and password."), this);
    m_remember->setObjectName(QStringLiteral("id_335"));
    m_passwordNote = new QLabel(tr("No secret store is available on this system, so the password will not be "
                                   "remembered; the user name is."),
                                this);
    m_passwordNote->setObjectName(QStringLiteral("passwordNote"));
    m_passwordNote->setWordWrap(true);
    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("id_1024"));
    m_htmlOnly = new QCheckBox(tr("Only publish &HTML files."), this);
    m_htmlOnly->setObjectName(QStringLiteral("id_237"));
    m_htmlOnly->hide();   // the user never changes it; the setting is kept as it is

    auto* form = new QFormLayout;
    form->addRow(BuddyLabel(tr("Server IP:"), m_server, this), m_server);
    form->addRow(BuddyLabel(tr("&Username:"), m_user, this), m_user);
    form->addRow(BuddyLabel(tr("Pass&word:"), m_password, this), m_password);
    form->addRow(QString(), m_remember);
    form->addRow(QString(), m_passwordNote);
    form->addRow(BuddyLabel(tr("Remote &folder:"), m_folder, this), m_folder);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* publish = buttons->addButton(tr("&Publish"), QDialogButtonBox::AcceptRole);
    publish->setObjectName(QStringLiteral("id_1"));
    publish->setDefault(true);
    QPushButton* cancel = buttons->addButton(tr("&Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("id_2"));
    // Leads to the accept() of this class, which may refuse and keep the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &CPublishDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(linkRow);
    layout->addLayout(form);
    layout->addWidget(m_htmlOnly);
    layout->addStretch(1);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

// '|'-separated, each piece trimmed, empty pieces skipped; the list is
// sorted ignoring case, as a sorted drop-down list keeps it.
void CPublishDlg::AddServers(const CString& servers)
{
    // " b.com | |A.com" becomes the entries "A.com" and "b.com".
    for (const QString& piece : displayText(servers).split(QLatin1Char('|'))) {
        const QString name = piece.trimmed();
        if (!name.isEmpty())
            AddServer(name);
    }
}

// Inserts name at its sorted place; returns its index.
int CPublishDlg::AddServer(const QString& name)
{
    int at = 0;
    // Relies on the list being sorted already, so servers should be added only through here. With
    // "a" and "c" listed, "b" stops at index 1. Because of the <=, a name equal to a listed one
    // goes in after it; duplicates are not dropped.
    while (at < m_server->count() && m_server->itemText(at).compare(name, Qt::CaseInsensitive) <= 0)
        ++at;
    m_server->insertItem(at, name);
    return at;
}

// The listed server that is the remembered text, ignoring case. A remembered
// server of the user's own is offered as one more entry, provided it is still
// a usable host or host:port (the settings file may have been edited); with
// none of these the first listed server is chosen.
void CPublishDlg::SelectServer(const QString& remembered)
{
    const QString text = remembered.trimmed();
    // MatchFixedString compares the whole text and ignores case unless MatchCaseSensitive is
    // added.
    int index = text.isEmpty() ? -1 : m_server->findText(text, Qt::MatchFixedString);
    PublishServer parsed;
    QString error;
    // Only the verdict counts here: parsed and error are dropped, and the entry is the full text
    // with its port.
    if (index < 0 && !text.isEmpty() && ParsePublishServer(text, parsed, error))
        index = AddServer(text);
    // An index of -1 becomes 0, the first server; an empty list keeps -1, which means no
    // selection.
    m_server->setCurrentIndex(m_server->count() ? std::max(index, 0) : -1);
}

void CPublishDlg::ShowServerError(const QString& error)
{
    QMessageBox::warning(this, windowTitle(), error);
    // Runs once the message box is closed; with the whole text selected, typing replaces it.
    m_server->setFocus();
    m_server->lineEdit()->selectAll();
}

void CPublishDlg::SetHtmlOnly(BOOL htmlOnly)
{
    // The hidden check box is merely the place where the setting is kept between this call and
    // GetHtmlOnly.
    m_htmlOnly->setChecked(htmlOnly);
}

BOOL CPublishDlg::GetHtmlOnly() const
{
    return m_htmlOnly->isChecked();
}

void CPublishDlg::accept()
{
    // Takes the text and not the current index, since a typed server need not be a list entry.
    const QString typed = m_server->currentText().trimmed();
    PublishServer server;
    QString error;
    // Tested before anything is written, so a refused server leaves the settings, the stored
    // account and m_location unchanged.
    if (!ParsePublishServer(typed, server, error)) {
        ShowServerError(error);
        return;
    }
    ProfileStore& profile = AppProfile();
    // Kept as typed, port and all, so the same text is offered next time.
    profile.WriteProfileString(kSection, "IPAddress", fromQString(typed));

    // Starts from a fresh location, so no field keeps a value from an earlier call.
    m_location = CPublishLocation();
    m_location.m_nKind = CPublishLocation::kRemoteFtp;
    // Host and port go in separately and without brackets: a typed "host:2121" is remembered whole
    // in the settings but arrives here as "host" and 2121.
    m_location.m_strHost = fromQString(server.host);
    m_location.m_strUser = fromQString(m_user->text());
    m_location.m_strPassword = fromQString(m_password->text());
    m_location.m_bPassive = m_passive;
    m_location.m_nPort = server.port;
    m_location.m_strFolder = fromQString(m_folder->text());

    profile.WriteProfileString(kSection, "Folder", m_location.m_strFolder);
    profile.WriteProfileInt(kSection, "Passive", m_passive);
    // Called whether or not the box is checked, so that clearing it also reaches the function that
    // keeps the account.
    SaveRememberedAccount(m_secrets, m_remember->isChecked(), m_location.m_strUser, m_location.m_strPassword);
    QDialog::accept();
}
