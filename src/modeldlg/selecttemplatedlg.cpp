/*
 * Shows the templates folder as page thumbnails and returns the path of the chosen one. InitDialog
 * loads and draws each template before the dialog opens, storing its path with its thumbnail, and
 * accept reads that path back from the selected item.
 */
#include "modeldlg/selecttemplatedlg.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QVBoxLayout>

#include "canvasdlg/dialogbuttons.h"
#include "canvasdlg/thumbnaillistctrl.h"
#include "model/veltranodoc.h"
#include "platform/cp1252.h"
#include "platform/paths.h"

CSelectTemplateDlg::CSelectTemplateDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("id_223"));
    setWindowTitle(tr("Select Template"));
    m_list = new CThumbnailListCtrl(this);
    m_list->setObjectName(QStringLiteral("id_323"));
    auto* note = new QLabel(tr("Click the \"Templates\" button in the toolbar below to learn how to download and "
                               "install templates into Veltrano."),
                            this);
    note->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(note);
    layout->addWidget(MakeOkCancelButtons(this));
    resize(520, 440);

    // A double click takes the same route as OK, so m_strPath is filled in both cases.
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CSelectTemplateDlg::accept);
}

void CSelectTemplateDlg::InitDialog()
{
    // The dialog is not shown yet, so the layout is applied now to give the list its real size
    // before the thumbnail size is computed from it.
    layout()->activate();
    m_list->clear();
    const int side = m_list->FittingThumbnailSize();
    m_list->SetThumbnailSize(side);

    const QDir dir(paths::ToDiskPath(CVeltranoDoc::GetTemplatesFolder()));
    for (const QFileInfo& info : dir.entryInfoList({QStringLiteral("*.kvt")}, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        // Each template is opened as a page without a window, drawn and closed.
        CVeltranoDoc doc;
        // A template that does not load is left out of the list and the others still appear.
        if (!doc.LoadTemplate(paths::FromDiskPath(info.filePath())))
            continue;
        // The picture is requested at the side length given to the list, so both must use the same
        // value.
        const QImage picture = doc.RenderThumbnail(side, side);
        m_list->AddThumbnail(info.completeBaseName(), picture, info.filePath());
    }
}

int CSelectTemplateDlg::DoModal()
{
    InitDialog();
    return exec();
}

void CSelectTemplateDlg::accept()
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    // OK with nothing selected still closes the dialog as accepted, with an empty path; callers of
    // RunSelectTemplateDialog cannot tell that from Cancel.
    m_strPath = selected.isEmpty() ? CString() : fromQString(m_list->ItemData(m_list->row(selected.first())));
    QDialog::accept();
}

CString RunSelectTemplateDialog(QWidget* parent)
{
    CSelectTemplateDlg dialog(parent);
    if (dialog.DoModal() != QDialog::Accepted)
        return CString();
    return dialog.m_strPath;
}
