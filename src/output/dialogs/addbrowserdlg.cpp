/*
 * Lets the user type one browser's name and command, or pick the command as a file. The two line
 * edits hold the state, and the setters and getters convert between CString and their Qt text.
 * Every text change, whether typed, preset or browsed, signals UpdateOkButton, so OK follows the
 * fields without the callers' help.
 */
#include "output/dialogs/addbrowserdlg.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/cp1252.h"

CAddBrowserDlg::CAddBrowserDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("id_347"));
    setWindowTitle(tr("Add Browser"));

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("id_142"));
    m_command = new QLineEdit(this);
    m_command->setObjectName(QStringLiteral("id_591"));
    auto* browse = new QPushButton(tr("&Browse..."), this);
    browse->setObjectName(QStringLiteral("id_128"));
    auto* nameLabel = new QLabel(tr("&Name:"), this);
    nameLabel->setBuddy(m_name);
    auto* commandLabel = new QLabel(tr("&Command:"), this);
    commandLabel->setBuddy(m_command);

    auto* commandRow = new QHBoxLayout;
    commandRow->addWidget(m_command, 1);
    commandRow->addWidget(browse);
    auto* form = new QFormLayout;
    form->addRow(nameLabel, m_name);
    form->addRow(commandLabel, commandRow);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName(QStringLiteral("id_1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("id_2"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(420);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(browse, &QPushButton::clicked, this, &CAddBrowserDlg::OnBrowse);
    connect(m_name, &QLineEdit::textChanged, this, &CAddBrowserDlg::UpdateOkButton);
    connect(m_command, &QLineEdit::textChanged, this, &CAddBrowserDlg::UpdateOkButton);
    // No textChanged has come yet while both fields are empty, so OK has to be disabled by hand
    // here.
    UpdateOkButton();
}

void CAddBrowserDlg::SetName(const CString& name)
{
    m_name->setText(displayText(name));
}

void CAddBrowserDlg::SetCommand(const CString& command)
{
    m_command->setText(displayText(command));
}

void CAddBrowserDlg::SetTitle(const CString& title)
{
    // An empty title brings the standard caption back even after another one was set.
    setWindowTitle(title.IsEmpty() ? tr("Add Browser") : displayText(title));
}

CString CAddBrowserDlg::GetName() const
{
    return fromQString(m_name->text());
}

CString CAddBrowserDlg::GetCommand() const
{
    return fromQString(m_command->text());
}

// The current command is the starting path; when it names a file, the file dialog opens in its
// folder with that file selected.
QString CAddBrowserDlg::ChooseProgram(const QString& current)
{
    // Programs here carry no extension, so every file is offered.
    return QFileDialog::getOpenFileName(this, tr("Browse"), current, tr("All Files (*)"));
}

void CAddBrowserDlg::OnBrowse()
{
    const QString chosen = ChooseProgram(m_command->text());
    // Cancel gives an empty string, which must not wipe out the command already typed.
    if (!chosen.isEmpty())
        m_command->setText(chosen);
    UpdateOkButton();
}

void CAddBrowserDlg::UpdateOkButton()
{
    // A name alone leaves OK disabled; the first character of the command enables it, and clearing
    // either field disables it again.
    m_ok->setEnabled(!m_name->text().isEmpty() && !m_command->text().isEmpty());
}
