/*
 * Asks for a template name, offering the names already present in the templates folder. DoModal
 * fills the list before the dialog runs, accept reduces the typed text to a bare file name in
 * m_strName, and RunSaveAsTemplate hands that name to the document.
 */
#include "modeldlg/savetemplatedlg.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "canvasdlg/dialogbuttons.h"
#include "model/veltranodoc.h"
#include "platform/cp1252.h"
#include "platform/paths.h"

CSaveTemplateDlg::CSaveTemplateDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("id_224"));
    setWindowTitle(tr("Save As Template"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("id_323"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("id_142"));
    auto* nameLabel = new QLabel(tr("Template filename:"), this);
    nameLabel->setBuddy(m_name);

    QDialogButtonBox* buttons = MakeOkCancelButtons(this);
    m_ok = OkButton(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(nameLabel);
    layout->addWidget(m_name);
    layout->addWidget(buttons);
    resize(320, 360);

    // Signals run one way, from list to name field to OK button: choosing an entry fills the
    // field, and the field's own change then enables OK. Typing does not move the list's
    // selection.
    connect(m_list, &QListWidget::currentTextChanged, m_name, &QLineEdit::setText);
    // A template needs a name to be found again.
    connect(m_name, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_ok->setEnabled(!text.trimmed().isEmpty()); });
    // The field starts empty and has sent no change signal yet, so the button's first state is set
    // by hand.
    m_ok->setEnabled(false);
}

QStringList CSaveTemplateDlg::TemplateNames(const CString& folder)
{
    QStringList names;
    const QDir dir(paths::ToDiskPath(folder));
    // Only the last suffix is dropped, so "shop.old.kvt" is listed as "shop.old".
    for (const QFileInfo& info : dir.entryInfoList({QStringLiteral("*.kvt")}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        names << info.completeBaseName();
    return names;
}

void CSaveTemplateDlg::InitDialog()
{
    m_list->clear();
    m_list->addItems(TemplateNames(CVeltranoDoc::GetTemplatesFolder()));
}

int CSaveTemplateDlg::DoModal()
{
    InitDialog();
    return exec();
}

void CSaveTemplateDlg::accept()
{
    // The name picks a file inside the templates folder, never another folder.
    const CString name = paths::BareFileName(fromQString(m_name->text().trimmed()));
    // The button's test looked at the typed text, this one looks at the reduced name; if that is
    // empty, the dialog stays open.
    if (name.IsEmpty())
        return;
    m_strName = name;
    QDialog::accept();
}

bool RunSaveAsTemplate(CVeltranoDoc& doc, QWidget* parent)
{
    CSaveTemplateDlg dialog(parent);
    if (dialog.DoModal() != QDialog::Accepted)
        return false;
    return doc.OnSaveAsTemplate(dialog.m_strName);
}
