/*
 * Edits rows of name and value text and converts them to and from entries of the form name|value.
 * SetEntries splits the entries into rows and keeps each original string on its row; GetEntries
 * returns that string while the row still matches it and otherwise builds a new one. Adding and
 * editing use a short-lived dialog whose members carry the texts in and out: ShowValues runs
 * before the dialog is shown, and accept copies the controls back. Each change the user makes also
 * updates the width counts in m_fit, sets m_edited and emits changed().
 */
#include "controls/namevaluedlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/widgetutils.h"
#include "model/listfield.h"
#include "platform/cp1252.h"

CAddHiddenFieldDlg::CAddHiddenFieldDlg(QWidget* parent)
    : QDialog(parent), m_nameEdit(new QLineEdit(this)), m_valueEdit(new QLineEdit(this))
{
    setObjectName(QStringLiteral("id_144"));
    setWindowTitle(QStringLiteral("Add Hidden Field"));
    m_nameEdit->setObjectName(QStringLiteral("id_142"));
    m_valueEdit->setObjectName(QStringLiteral("id_1205"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Name:"), m_nameEdit);
    form->addRow(QStringLiteral("Value:"), m_valueEdit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("id_1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("id_2"));
    // accept is virtual, so OK arrives in the override below, which takes the texts over before
    // the dialog closes; Cancel leaves the members as they were.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void CAddHiddenFieldDlg::ShowValues()
{
    if (!m_caption.IsEmpty())
        setWindowTitle(displayText(m_caption));
    m_nameEdit->setText(displayText(m_name));
    m_valueEdit->setText(displayText(m_value));
}

void CAddHiddenFieldDlg::TakeValues()
{
    m_name = fromQString(m_nameEdit->text());
    m_value = fromQString(m_valueEdit->text());
}

void CAddHiddenFieldDlg::accept()
{
    TakeValues();
    QDialog::accept();
}

// ------------------------------------------------------------------ list

CNameValueList::CNameValueList(const QString& addCaption, const QString& editCaption, QWidget* parent)
    : QWidget(parent), m_addCaption(addCaption), m_editCaption(editCaption), m_list(new QTreeWidget(this)),
      m_fit(m_list)
{
    m_list->setObjectName(QStringLiteral("id_188"));
    m_list->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Value")});
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* add = new QPushButton(QStringLiteral("&Add..."), this);
    auto* edit = new QPushButton(QStringLiteral("&Edit..."), this);
    auto* remove = new QPushButton(QStringLiteral("&Delete"), this);
    add->setObjectName(QStringLiteral("id_1239"));
    edit->setObjectName(QStringLiteral("id_124"));
    remove->setObjectName(QStringLiteral("id_191"));
    connect(add, &QPushButton::clicked, this, &CNameValueList::OnAdd);
    connect(edit, &QPushButton::clicked, this, &CNameValueList::OnEdit);
    connect(remove, &QPushButton::clicked, this, &CNameValueList::OnDelete);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &CNameValueList::OnEdit);
    // OnAdd and OnEdit open their dialog through this function object and take the texts only when
    // it returns QDialog::Accepted.
    runDialog = [](CAddHiddenFieldDlg& dlg) { return dlg.exec(); };

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(edit);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
}

void CNameValueList::SetRow(QTreeWidgetItem* item, const CString& name, const CString& value)
{
    item->setText(0, displayText(name));
    item->setText(1, displayText(value));
}

namespace {

// A stored entry as its row shows it: the name before the first '|', the
// value after it, a '|' kept as "&#124;" shown as the character.
void SplitEntry(const CString& e, CString& name, CString& value)
{
    // Only the first bar separates: "a|b|c" gives the name "a" and the value "b|c", while "flag"
    // gives the name "flag" and an empty value. The split comes before the unescaping, since a bar
    // restored in the name would otherwise be taken for the separator.
    const int bar = e.Find('|');
    name = listfield::Unescape(bar < 0 ? e : e.Left(bar));
    value = listfield::Unescape(bar < 0 ? CString() : e.Mid(bar + 1));
}

} // namespace

void CNameValueList::SetEntries(const CStringArray& entries)
{
    // A page shows its entries when it is made and again when it opens:
    // the same entries on untouched rows are not listed twice.
    if (!m_edited && entries == m_listed)
        return;
    QList<QTreeWidgetItem*> rows;
    rows.reserve(entries.GetSize());
    for (const CString& e : entries) {
        CString name, value;
        SplitEntry(e, name, value);
        auto* item = new QTreeWidgetItem;
        SetRow(item, name, value);
        // The entry as stored, handed back while its row shows it unchanged
        // (a name without '|' stays without one).
        item->setData(0, Qt::UserRole, toQString(e));
        rows << item;
    }
    // Fill takes ownership of the new rows, which have no parent until then. Their texts are set
    // beforehand because Fill measures them.
    m_fit.Fill(rows);
    // These two make the next call with equal entries return early, until a row is added, edited
    // or deleted.
    m_listed = entries;
    m_edited = false;
}

CStringArray CNameValueList::GetEntries() const
{
    CStringArray entries;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_list->topLevelItem(i);
        const CString name = fromQString(item->text(0)), value = fromQString(item->text(1));
        const QVariant stored = item->data(0, Qt::UserRole);
        if (stored.isValid()) {
            const CString e = fromQString(stored.toString());
            CString storedName, storedValue;
            SplitEntry(e, storedName, storedValue);
            // The unescaped parts are compared, so an untouched entry comes back in its own
            // spelling: "flag" does not become "flag|", and "a|b|c" keeps its second bar as it is.
            // A row edited back to its first texts matches again.
            if (storedName == name && storedValue == value) {
                entries.Add(e);
                continue;
            }
        }
        // A '|' typed into either part would split the row when it is read.
        entries.Add(listfield::Escape(name) + "|" + listfield::Escape(value));
    }
    return entries;
}

void CNameValueList::OnAdd()
{
    CAddHiddenFieldDlg dlg(this);
    dlg.m_caption = fromQString(m_addCaption);
    dlg.ShowValues();
    if (runDialog(dlg) != QDialog::Accepted)
        return;
    auto* item = new QTreeWidgetItem;
    SetRow(item, dlg.m_name, dlg.m_value);
    m_fit.Append(item);
    m_edited = true;
    emit changed();
}

// Does nothing without a current row or when that row is not selected, because an item can stay
// current after its selection is gone.
void CNameValueList::OnEdit()
{
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item || !item->isSelected())
        return;
    CAddHiddenFieldDlg dlg(this);
    dlg.m_caption = fromQString(m_editCaption);
    dlg.m_name = fromQString(item->text(0));
    dlg.m_value = fromQString(item->text(1));
    dlg.ShowValues();
    if (runDialog(dlg) != QDialog::Accepted)
        return;
    // Forget finds the counts by the texts the row shows, so it has to run before SetRow, and
    // Count after it. The entry stored under UserRole stays; GetEntries notices by comparison that
    // the texts differ.
    m_fit.Forget(item);
    SetRow(item, dlg.m_name, dlg.m_value);
    m_fit.Count(item);
    m_fit.Fit();
    m_edited = true;
    emit changed();
}

void CNameValueList::OnDelete()
{
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item || !item->isSelected())
        return;
    // The row's texts are needed to lower the counts, so this precedes the delete, which also
    // takes the item out of the tree.
    m_fit.Forget(item);
    delete item;
    m_edited = true;
    emit changed();
}
