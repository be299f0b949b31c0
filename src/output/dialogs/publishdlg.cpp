#include "output/dialogs/publishdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/linklabel.h"
#include "output/publishsecrets.h"
#include "platform/cp1252.h"
#include "platform/profile.h"

namespace {

const char* const kSection = "Publish";

QLabel* BuddyLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

CPublishDlg::CPublishDlg(const CString& servers, const CString& signUpAddress, CSecretStore& secrets,
                         QWidget* parent)
    : QDialog(parent), m_secrets(secrets)
{
    setObjectName(QStringLiteral("id_172"));
    setWindowTitle(tr("Publish Web Page"));
    BuildLayout();
    AddServers(servers);
    m_signUp->SetLink(signUpAddress);

    const ProfileStore& profile = AppProfile();
    const RememberedAccount account = LoadRememberedAccount(m_secrets);
    m_storeAvailable = account.storeAvailable;
    m_remember->setChecked(account.remember);
    m_user->setText(toQString(account.user));
    m_password->setText(toQString(account.password));
    m_passwordNote->setVisible(!m_storeAvailable);
    m_folder->setText(toQString(profile.GetProfileString(kSection, "Folder", "public_html")));
    m_passive = profile.GetProfileInt(kSection, "Passive", 1);
    SelectServer(toQString(profile.GetProfileString(kSection, "IPAddress")));
}

void CPublishDlg::BuildLayout()
{
    m_server = new QComboBox(this);
    m_server->setObjectName(QStringLiteral("id_337"));
    m_server->setEditable(false);
    m_server->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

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
    for (const QString& piece : toQString(servers).split(QLatin1Char('|'))) {
        const QString name = piece.trimmed();
        if (name.isEmpty())
            continue;
        int at = 0;
        while (at < m_server->count() && m_server->itemText(at).compare(name, Qt::CaseInsensitive) <= 0)
            ++at;
        m_server->insertItem(at, name);
    }
}

// The first server whose name starts with the remembered text, ignoring
// case; the first server when none does.
void CPublishDlg::SelectServer(const QString& remembered)
{
    int index = 0;
    for (int i = 0; i < m_server->count(); ++i) {
        if (m_server->itemText(i).startsWith(remembered, Qt::CaseInsensitive)) {
            index = i;
            break;
        }
    }
    m_server->setCurrentIndex(m_server->count() ? index : -1);
}

void CPublishDlg::SetHtmlOnly(BOOL htmlOnly)
{
    m_htmlOnly->setChecked(htmlOnly);
}

BOOL CPublishDlg::GetHtmlOnly() const
{
    return m_htmlOnly->isChecked();
}

void CPublishDlg::accept()
{
    if (m_server->currentIndex() < 0)
        return;
    ProfileStore& profile = AppProfile();
    const CString host = fromQString(m_server->currentText());
    profile.WriteProfileString(kSection, "IPAddress", host);

    m_location = CPublishLocation();
    m_location.m_nKind = CPublishLocation::kRemoteFtp;
    m_location.m_strHost = host;
    m_location.m_strUser = fromQString(m_user->text());
    m_location.m_strPassword = fromQString(m_password->text());
    m_location.m_bPassive = m_passive;
    m_location.m_nPort = 21;
    m_location.m_strFolder = fromQString(m_folder->text());

    profile.WriteProfileString(kSection, "Folder", m_location.m_strFolder);
    profile.WriteProfileInt(kSection, "Passive", m_passive);
    SaveRememberedAccount(m_secrets, m_remember->isChecked(), m_location.m_strUser, m_location.m_strPassword);
    QDialog::accept();
}
