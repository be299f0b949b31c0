/*
 * Edits an applet's values in a property page. OnInitPage copies m_values into the controls and
 * OnApply copies the controls back, so m_values does not change while the user types or browses.
 * RunJavaSheet wraps the page in a sheet and passes the result to the caller only after OK.
 */
#include "objects/scripts/webjavadlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/namevaluedlg.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "shell/shellui.h"

namespace {

// Qt's filter syntax: ";;" separates the choices, and the brackets hold the pattern each one
// shows.
constexpr const char* kJavaFilter = "Java Files (*.class);;Java Files (*.jar);;All Files (*)";

} // namespace

CWebJavaDlg::CWebJavaDlg(const CWebJava::Values& values, QWidget* parent)
    : CPropertyPage(tr("General"), parent), m_values(values), m_file(new QLineEdit(this)),
      m_codeBase(new QLineEdit(this)), m_message(new QLineEdit(this)),
      m_parameters(new CNameValueList(tr("Add Parameter"), tr("Edit Parameter"), this))
{
    setObjectName("id_160");
    m_file->setObjectName("id_127");
    m_codeBase->setObjectName("id_216");
    m_message->setObjectName("id_150");
    m_parameters->List()->setObjectName("id_215");
    auto* browse = new QPushButton(tr(".."), this);
    browse->setObjectName("id_128");
    connect(browse, &QPushButton::clicked, this, &CWebJavaDlg::OnBrowse);

    auto* fileLabel = new QLabel(tr("&File:"), this);
    // The buddy is the field that gets the focus when the label's "&" shortcut is pressed.
    fileLabel->setBuddy(m_file);
    auto* codeBaseLabel = new QLabel(tr("&Codebase:"), this);
    codeBaseLabel->setBuddy(m_codeBase);
    auto* messageLabel = new QLabel(tr("&Message for browsers without Java support:"), this);
    messageLabel->setBuddy(m_message);

    auto* group = new QGroupBox(tr("Applet Parameters"), this);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_parameters);

    auto* grid = new QGridLayout(this);
    grid->addWidget(fileLabel, 0, 0);
    grid->addWidget(m_file, 0, 1);
    grid->addWidget(browse, 0, 2);
    grid->addWidget(codeBaseLabel, 1, 0);
    grid->addWidget(m_codeBase, 1, 1, 1, 2);
    grid->addWidget(messageLabel, 2, 0, 1, 3);
    grid->addWidget(m_message, 3, 0, 1, 3);
    grid->addWidget(group, 4, 0, 1, 3);
    // Spare height goes to the parameter group, so the single-line fields above keep their size.
    grid->setRowStretch(4, 1);
    OnInitPage();
}

// Overwrites the controls each time it is called, so edits not yet taken over by OnApply are lost.
void CWebJavaDlg::OnInitPage()
{
    m_file->setText(displayText(m_values.file));
    m_codeBase->setText(displayText(m_values.codeBase));
    m_message->setText(displayText(m_values.message));
    m_parameters->SetEntries(m_values.parameters);
}

// Takes the fields as they stand, without checks. An empty code base is valid: CWebJava::GetHTML
// then writes no codebase attribute.
void CWebJavaDlg::OnApply()
{
    m_values.file = fromQString(m_file->text());
    m_values.codeBase = fromQString(m_codeBase->text());
    m_values.message = fromQString(m_message->text());
    m_values.parameters = m_parameters->GetEntries();
}

void CWebJavaDlg::OnBrowse()
{
    const QString chosen = ShellUi().OpenFileName(this, QString(), m_file->text(), QString::fromLatin1(kJavaFilter));
    // An empty result means nothing was chosen: the field keeps its text and the page is not
    // marked modified.
    if (chosen.isEmpty())
        return;
    // Converted the same way as in OnInitPage, so OnApply can read a browsed path and a loaded one
    // alike.
    m_file->setText(displayText(paths::FromDiskPath(chosen)));
    SetModified();
}

bool RunJavaSheet(CWebJava::Values& values)
{
    CPropertySheet sheet(QStringLiteral("Java Applet Properties"));
    auto* general = new CWebJavaDlg(values);
    sheet.AddPage(general);
    sheet.InitPages();
    if (ShellUi().Exec(&sheet) != QDialog::Accepted)
        return false;
    // Relies on OnApply having run by the time Exec returns Accepted. On any other result the
    // caller's values stay untouched.
    values = general->m_values;
    return true;
}
