/*
 * Edits a private list of link styles and writes it to the document in one go. InitDialog copies
 * the page's styles into m_styles and makes one list row for each; from then on a row number
 * indexes both, and Add, Edit and Remove must change the two together. The selected row drives the
 * preview. Nothing reaches the document until accept, after which RunHyperLinkStyleSheet marks it
 * modified and takes the snapshot.
 */
#include "modeldlg/hyperlinkstylesheetdlg.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "canvasdlg/dialogbuttons.h"
#include "controls/colorlabel.h"
#include "controls/listcolumnfit.h"
#include "model/veltranodoc.h"
#include "modeldlg/addhyperlinkstyledlg.h"
#include "platform/cp1252.h"
#include "platform/syscolors.h"

CHyperLinkStyleSheetDlg::CHyperLinkStyleSheetDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("id_245"));
    setWindowTitle(tr("Hyperlink Style Sheet"));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("id_374"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHeaderLabels({tr("Styles")});

    auto* add = new QPushButton(tr("&Add..."), this);
    add->setObjectName(QStringLiteral("id_1239"));
    auto* edit = new QPushButton(tr("&Edit..."), this);
    edit->setObjectName(QStringLiteral("id_124"));
    auto* remove = new QPushButton(tr("&Remove"), this);
    remove->setObjectName(QStringLiteral("id_1347"));

    auto* group = new QGroupBox(tr("Preview"), this);
    m_preview = new CColorLabel(QStringLiteral("http://www.example.com"), group);
    m_preview->setObjectName(QStringLiteral("id_286"));
    m_preview->SetCursor(Qt::PointingHandCursor);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_preview);

    auto* side = new QVBoxLayout;
    side->addWidget(add);
    side->addWidget(edit);
    side->addWidget(remove);
    side->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(m_list, 1);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(group);
    layout->addWidget(MakeOkCancelButtons(this));
    resize(380, 340);

    connect(add, &QPushButton::clicked, this, &CHyperLinkStyleSheetDlg::OnAdd);
    connect(edit, &QPushButton::clicked, this, &CHyperLinkStyleSheetDlg::OnEdit);
    connect(remove, &QPushButton::clicked, this, &CHyperLinkStyleSheetDlg::OnRemove);
    // The lambda drops the item and column that the signal carries; OnEdit works from the
    // selection, which the click has already set.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { OnEdit(); });
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CHyperLinkStyleSheetDlg::UpdatePreview);
}

// Starts from an empty copy each time, so a second run does not keep edits that were cancelled.
// Without a document the list is empty and styles can still be added, but accept has nowhere to
// store them.
void CHyperLinkStyleSheetDlg::InitDialog()
{
    m_styles.clear();
    QList<QTreeWidgetItem*> rows;
    if (m_pDocument) {
        const CHyperLinkStyleArray& styles = m_pDocument->GetSettings().m_styles;
        m_styles.assign(styles.begin(), styles.end());
        rows.reserve(styles.GetSize());
        for (const CHyperLinkStyle& style : m_styles)
            rows << new QTreeWidgetItem({displayText(style.m_strName)});
    }
    CListColumnFit(m_list).Fill(rows);
    UpdatePreview();
}

int CHyperLinkStyleSheetDlg::DoModal()
{
    InitDialog();
    return exec();
}

// Appends to the vector and the list alike, so the new row's index matches its style. The new row
// is not selected, and the preview stays as it was.
void CHyperLinkStyleSheetDlg::AddRow(const CHyperLinkStyle& style)
{
    m_styles.push_back(style);
    m_list->addTopLevelItem(new QTreeWidgetItem({displayText(style.m_strName)}));
}

// Gives -1 when nothing is selected; callers must test for it before using the row as an index.
int CHyperLinkStyleSheetDlg::SelectedRow() const
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->indexOfTopLevelItem(selected.first());
}

void CHyperLinkStyleSheetDlg::UpdatePreview()
{
    const int row = SelectedRow();
    // With no selection the sample looks like a plain link: black, underlined, on the dialog's own
    // face colour, and the same under the mouse.
    if (row < 0) {
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        m_preview->SetTextColor(0);
        m_preview->SetBackColor(face);
        m_preview->SetBold(false);
        m_preview->SetItalic(false);
        m_preview->SetUnderline(true);
        m_preview->SetHoverStyle(0, face, false, false, true);
        return;
    }
    const CHyperLinkStyle& style = GetStyle(row);
    ShowLinkState(m_preview, style, CHyperLinkStyle::Link);
    const int hover = CHyperLinkStyle::Hover;
    // kNoBackground is a marker, not a colour to paint, so hovering falls back to the dialog face.
    const COLORREF back = style.m_crBackground[hover];
    m_preview->SetHoverStyle(style.m_crColor[hover],
                             back == CHyperLinkStyle::kNoBackground ? GetSysColor(COLOR_BTNFACE) : back,
                             style.m_bBold[hover], style.m_bItalic[hover], style.m_bUnderline[hover]);
}

// Names are compared in lower case: with "Style1" and "style3" listed, 1 is taken and the result
// is "style2". The loop ends because the set is finite; n styles need at most n + 1 tries.
CString CHyperLinkStyleSheetDlg::ProposeName() const
{
    // One pass over the styles into a set, so a page of many styles
    // proposes its next name in linear time.
    QSet<QString> taken;
    for (const CHyperLinkStyle& style : m_styles)
        taken.insert(toQString(style.m_strName).toLower());
    for (int n = 1;; ++n) {
        const CString candidate = CString::Formatted("style%d", n);
        if (!taken.contains(toQString(candidate).toLower()))
            return candidate;
    }
}

CString CHyperLinkStyleSheetDlg::CleanName(const CString& name)
{
    CString clean = name;
    clean.Replace(' ', '_');
    return clean;
}

int CHyperLinkStyleSheetDlg::RunStyleDialog(CAddHyperlinkStyleDlg& dialog)
{
    return dialog.DoModal();
}

void CHyperLinkStyleSheetDlg::OnAdd()
{
    CAddHyperlinkStyleDlg dialog(this);
    dialog.m_strTitle = "Add Hyperlink Style";
    dialog.m_strName = ProposeName();
    if (RunStyleDialog(dialog) != QDialog::Accepted)
        return;
    CHyperLinkStyle style = dialog.m_style;
    // The name is edited in a field of its own, so it is set after the style has been copied;
    // whatever name the copied style carried is replaced.
    style.m_strName = CleanName(dialog.m_strName);
    AddRow(style);
}

void CHyperLinkStyleSheetDlg::OnEdit()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    CAddHyperlinkStyleDlg dialog(this);
    dialog.m_strTitle = "Edit Hyperlink Style";
    dialog.m_strName = GetStyle(row).m_strName;
    dialog.m_style = GetStyle(row);
    if (RunStyleDialog(dialog) != QDialog::Accepted)
        return;
    // The reference is taken after the dialog closes and used before anything resizes m_styles,
    // which could leave it dangling.
    CHyperLinkStyle& style = m_styles[static_cast<size_t>(row)];
    style = dialog.m_style;
    style.m_strName = CleanName(dialog.m_strName);
    m_list->topLevelItem(row)->setText(0, displayText(style.m_strName));
    // Editing does not change the selection, so no signal refreshes the sample; it has to be asked
    // for here.
    UpdatePreview();
}

void CHyperLinkStyleSheetDlg::OnRemove()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    // takeTopLevelItem hands the item over to the caller, hence the delete. The matching style is
    // erased next, so later rows keep pointing at their own styles.
    delete m_list->takeTopLevelItem(row);
    m_styles.erase(m_styles.begin() + row);
    UpdatePreview();
}

void CHyperLinkStyleSheetDlg::accept()
{
    if (m_pDocument) {
        // Works on a full copy of the settings and swaps just the styles, leaving the page's other
        // settings as they are.
        CPageSettings settings = m_pDocument->GetSettings();
        settings.m_styles.RemoveAll();
        for (const CHyperLinkStyle& style : m_styles)
            settings.m_styles.Add(style);
        m_pDocument->SetSettings(settings);
    }
    QDialog::accept();
}

bool RunHyperLinkStyleSheet(CVeltranoDoc& doc, QWidget* parent)
{
    CHyperLinkStyleSheetDlg dialog(parent);
    dialog.m_pDocument = &doc;
    if (dialog.DoModal() != QDialog::Accepted)
        return false;
    // The dialog's accept has already stored the styles by now, so the snapshot includes them.
    doc.SetModifiedFlag();
    doc.TakeSnapshot();
    return true;
}
