/*
 * Builds the dialog pages on which a user edits a form field's name, value and further settings. A
 * page keeps its own copy of the values, shows that copy in its widgets from OnInitPage, and reads
 * the widgets back into it in OnApply, so the field itself is untouched until the sheet takes the
 * result. The combo box page also edits a list of options through a small item dialog. It fills
 * that list late, and m_listShown decides whether the rows or the options as given are the current
 * ones.
 */
#include "objects/forms/webfielddlgs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/numberedit.h"
#include "controls/widgetutils.h"
#include "model/listfield.h"
#include "platform/cp1252.h"

namespace {

// Sets the object name from a numeric id, so 142 gives "id_142", and hands the widget back with
// its own type, which lets the constructors name a widget inside their initializer lists.
template <typename W>
W* Named(W* widget, int id)
{
    widget->setObjectName(QStringLiteral("id_%1").arg(id));
    return widget;
}

// The group id of a button is its position in the list, not the number that names the widget. The
// state values are these positions, so reordering the entries changes what a stored state selects:
// with {178, 177} the button named id_178 is state 0 and id_177 is state 1.
QGroupBox* RadioGroup(QWidget* parent, const QString& title, QButtonGroup* group,
                      std::initializer_list<std::pair<int, QString>> buttons)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    int index = 0;
    for (const auto& [id, text] : buttons) {
        auto* radio = Named(new QRadioButton(text, box), id);
        // The explicit index matters: without one QButtonGroup hands out negative ids, and lookups
        // by state would find nothing.
        group->addButton(radio, index++);
        layout->addWidget(radio);
    }
    return box;
}

} // namespace

// ----------------------------------------------------------------- buttons

CWebButtonDlg::CWebButtonDlg(int kind, const ButtonValues& values, QWidget* parent)
    : CPropertyPage(QStringLiteral("General"), parent), m_values(values), m_kind(kind),
      m_name(Named(new QLineEdit(this), 142)), m_value(Named(new QLineEdit(this), 1205)),
      m_state(new QButtonGroup(this))
{
    auto* form = new QFormLayout;
    QGroupBox* states = nullptr;
    // The three kinds share the name and value edits; the captions, the object name of the page
    // and the set of states differ. Anything that is neither a check box nor a radio button is
    // treated as a push button.
    if (kind == CWebButton::Checkbox) {
        setObjectName("id_135");
        form->addRow(QStringLiteral("&Name:"), m_name);
        form->addRow(QStringLiteral("&Value:"), m_value);
        states = RadioGroup(this, QStringLiteral("Inital State:"), m_state,
                            {{175, QStringLiteral("N&ot checked")}, {176, QStringLiteral("&Checked")}});
    } else if (kind == CWebButton::Radio) {
        setObjectName("id_136");
        form->addRow(QStringLiteral("Group &Name:"), m_name);
        form->addRow(QStringLiteral("&Value:"), m_value);
        states = RadioGroup(this, QStringLiteral("Inital State:"), m_state,
                            {{178, QStringLiteral("N&ot selected")}, {177, QStringLiteral("&Selected")}});
    } else {
        setObjectName("id_184");
        form->addRow(QStringLiteral("&Name:"), m_name);
        form->addRow(QStringLiteral("&Value/Label:"), m_value);
        states = RadioGroup(this, QStringLiteral("Button type:"), m_state,
                            {{1222, QStringLiteral("N&ormal")}, {1220, QStringLiteral("&Submit")},
                             {1221, QStringLiteral("&Reset")}});
        // idClicked comes from a click and not from setChecked, so showing values never rewrites
        // the caption; a click by the user does.
        connect(m_state, &QButtonGroup::idClicked, this, &CWebButtonDlg::OnStateClicked);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(states);
    layout->addStretch(1);
    // Filling comes last because it looks up a radio button by state, and the group is empty until
    // RadioGroup has run.
    ShowValues(values);
}

// Used both by the constructor and by OnInitPage, so the page shows the same thing whether or not
// the sheet has initialized it yet.
void CWebButtonDlg::ShowValues(const ButtonValues& v)
{
    m_name->setText(displayText(v.name));
    m_value->setText(displayText(v.value));
    // A state without a button, such as 2 on a check box page, checks nothing; Values then leaves
    // that state as it was.
    if (QAbstractButton* b = m_state->button(v.state))
        b->setChecked(true);
}

// Works on the text now in the edit, not on the stored value, so a caption the user has just typed
// is what ButtonCaptionForState gets to judge.
void CWebButtonDlg::OnStateClicked(int state)
{
    m_value->setText(displayText(ButtonCaptionForState(fromQString(m_value->text()), state)));
}

void CWebButtonDlg::OnInitPage() { ShowValues(m_values); }

void CWebButtonDlg::OnApply() { m_values = Values(); }

ButtonValues CWebButtonDlg::Values() const
{
    // Starting from the stored copy keeps whatever the page has no widget for.
    ButtonValues v = m_values;
    v.name = fromQString(m_name->text());
    v.value = fromQString(m_value->text());
    // checkedId is -1 while no button is checked, and that must not replace the stored state.
    if (m_state->checkedId() >= 0)
        v.state = m_state->checkedId();
    return v;
}

// ------------------------------------------------------------- file upload

CWebFileUploadDlg::CWebFileUploadDlg(const CString& name, QWidget* parent)
    : CPropertyPage(QStringLiteral("General"), parent), m_name(name), m_edit(Named(new QLineEdit(this), 142))
{
    setObjectName("id_249");
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("&Name:"), m_edit);
    m_edit->setText(displayText(name));
}

// Shows the stored name again, dropping text typed since the last OnApply.
void CWebFileUploadDlg::OnInitPage() { m_edit->setText(displayText(m_name)); }

void CWebFileUploadDlg::OnApply() { m_name = fromQString(m_edit->text()); }

// ---------------------------------------------------------------- edit box

CWebEditboxDlg::CWebEditboxDlg(const EditboxValues& values, QWidget* parent)
    : CPropertyPage(QStringLiteral("General"), parent), m_values(values), m_name(Named(new QLineEdit(this), 142)),
      m_value(Named(new QLineEdit(this), 1205)), m_maxLength(Named(new CNumberEdit(this), 419)),
      m_password(Named(new QComboBox(this), 1012))
{
    setObjectName("id_179");
    // The member is declared as a plain QSpinBox; the cast holds because the constructor created
    // it as a CNumberEdit.
    static_cast<CNumberEdit*>(m_maxLength)->SetArrowRange(0, 9999);
    // The order is relied on: index 0 is no and index 1 is yes, both when showing and when reading
    // back.
    m_password->addItems({"No", "Yes"});
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("&Name:"), m_name);
    form->addRow(QStringLiteral("Initial &Value:"), m_value);
    auto* maxRow = new QHBoxLayout;
    maxRow->addWidget(m_maxLength);
    maxRow->addWidget(new QLabel(QStringLiteral("(0 = unlimited)"), this));
    form->addRow(QStringLiteral("&Max. Length:"), maxRow);
    form->addRow(QStringLiteral("Password Field:"), m_password);
    ShowValues(values);
}

void CWebEditboxDlg::ShowValues(const EditboxValues& v)
{
    m_name->setText(displayText(v.fieldName));
    m_value->setText(displayText(v.value));
    m_maxLength->setValue(v.maxLength);
    // Any nonzero flag shows as "Yes", and Values turns it back into exactly 1.
    m_password->setCurrentIndex(v.password ? 1 : 0);
}

void CWebEditboxDlg::OnInitPage() { ShowValues(m_values); }

void CWebEditboxDlg::OnApply() { m_values = Values(); }

// Reads the widgets over a copy of m_values, so members without a widget here pass through
// unchanged; OnApply makes the result the new stored copy.
EditboxValues CWebEditboxDlg::Values() const
{
    EditboxValues v = m_values;
    v.fieldName = fromQString(m_name->text());
    v.value = fromQString(m_value->text());
    v.maxLength = m_maxLength->value();
    v.password = m_password->currentIndex() == 1 ? 1 : 0;
    return v;
}

// --------------------------------------------------------------- text area

CWebTextAreaPage1::CWebTextAreaPage1(const TextAreaValues& values, QWidget* parent)
    : CPropertyPage(QStringLiteral("General"), parent), m_values(values), m_name(Named(new QLineEdit(this), 142)),
      m_value(Named(new QPlainTextEdit(this), 1205))
{
    setObjectName("id_27254");
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("&Name:"), m_name);
    form->addRow(QStringLiteral("Initial &Value:"), m_value);
    ShowValues(values);
}

void CWebTextAreaPage1::ShowValues(const TextAreaValues& v)
{
    m_name->setText(displayText(v.fieldName));
    QString text = displayText(v.value);
    // The editor hands its text back with bare LF line ends, so the text is brought to that form
    // first; Values does the same to the stored value before comparing the two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_value->setPlainText(text);
}

void CWebTextAreaPage1::OnInitPage() { ShowValues(m_values); }

void CWebTextAreaPage1::OnApply() { m_values = Values(); }

// The value is replaced only if its text differs from the stored one once line ends are evened
// out. A stored "a\r\nb" shows as "a\nb" and, left alone, is returned as stored; typing a "c" at
// the end gives "a\nbc", which is stored as "a\r\nbc".
TextAreaValues CWebTextAreaPage1::Values() const
{
    TextAreaValues v = m_values;
    v.fieldName = fromQString(m_name->text());
    QString text = m_value->toPlainText();
    QString given = displayText(m_values.value);
    given.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // An untouched value keeps its own line ends; edited lines end in CR LF.
    if (text != given) {
        // This touches every line of an edited value, so one that held bare LF ends comes out with
        // CR LF throughout.
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        v.value = fromQString(text);
    }
    return v;
}

// ---------------------------------------------------------------- item dialog

CAddItemDlg::CAddItemDlg(QWidget* parent)
    : QDialog(parent), m_textEdit(Named(new QLineEdit(this), 1580)), m_valueEdit(Named(new QLineEdit(this), 1205)),
      m_stateGroup(new QButtonGroup(this))
{
    setObjectName("id_191");
    setWindowTitle(QStringLiteral("Add Item"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Item text:"), m_textEdit);
    form->addRow(QStringLiteral("Value:"), m_valueEdit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("id_1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("id_2");
    // The connection names the base slot, but accept is virtual, so OK still runs the override
    // below, which reads the widgets.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(RadioGroup(this, QStringLiteral("Initial State:"), m_stateGroup,
                                 {{178, QStringLiteral("&Not selected")}, {177, QStringLiteral("&Selected")}}));
    layout->addWidget(buttons);
}

// Call this after setting the members and before running the dialog: the constructor fills no edit
// and checks no radio button.
void CAddItemDlg::ShowValues()
{
    if (!m_isNew)
        setWindowTitle(QStringLiteral("Edit Item"));
    m_textEdit->setText(displayText(m_text));
    m_valueEdit->setText(displayText(m_value));
    // Both ids 0 and 1 exist from the constructor, so the lookup needs no null check; a state
    // other than 1 counts as not selected.
    m_stateGroup->button(m_state == 1 ? 1 : 0)->setChecked(true);
}

// Runs on OK only, so after Cancel the members still hold what the caller put there. They are read
// before the base call ends the dialog.
void CAddItemDlg::accept()
{
    m_text = fromQString(m_textEdit->text());
    m_value = fromQString(m_valueEdit->text());
    m_state = m_stateGroup->checkedId() == 1 ? 1 : 0;
    QDialog::accept();
}

// --------------------------------------------------------------- combo box

CWebComboboxPage1::CWebComboboxPage1(const ComboboxValues& values, QWidget* parent)
    : CPropertyPage(QStringLiteral("General"), parent), m_values(values), m_name(Named(new QLineEdit(this), 142)),
      m_type(Named(new QComboBox(this), 148)), m_multiple(Named(new QCheckBox(this), 180)),
      m_list(Named(new QTreeWidget(this), 179)), m_fit(m_list)
{
    // m_fit was built on m_list in the initializer list, which works because the class declares
    // m_list before it; keep that order.
    setObjectName("id_27253");
    m_type->addItems({"Combobox", "Listbox"});
    m_multiple->setText(QStringLiteral("Allow &multiple selections"));
    m_list->setHeaderLabels({"Item name", "Value", "Selected"});
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The default shows the dialog modally. OnAdd and OnEdit go through this member, so whoever
    // replaces it must return QDialog::Accepted for a change to be taken.
    runDialog = [](CAddItemDlg& dlg) { return dlg.exec(); };

    auto* add = Named(new QPushButton(QStringLiteral("&Add..."), this), 1239);
    auto* edit = Named(new QPushButton(QStringLiteral("&Edit..."), this), 124);
    auto* remove = Named(new QPushButton(QStringLiteral("&Remove"), this), 1347);
    auto* up = Named(new QPushButton(QStringLiteral("Move &Up"), this), 1240);
    auto* down = Named(new QPushButton(QStringLiteral("Move &Down"), this), 1241);
    connect(add, &QPushButton::clicked, this, &CWebComboboxPage1::OnAdd);
    connect(edit, &QPushButton::clicked, this, &CWebComboboxPage1::OnEdit);
    connect(remove, &QPushButton::clicked, this, &CWebComboboxPage1::OnRemove);
    connect(up, &QPushButton::clicked, this, &CWebComboboxPage1::OnMoveUp);
    connect(down, &QPushButton::clicked, this, &CWebComboboxPage1::OnMoveDown);
    // A double click is the same as Edit; the slot ignores the signal's arguments and uses the
    // current row.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &CWebComboboxPage1::OnEdit);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Name:"), m_name);
    form->addRow(QStringLiteral("&Type:"), m_type);
    form->addRow(m_multiple);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {add, edit, remove, up, down})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(m_list, 1);
    listRow->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(listRow, 1);
    // The options are listed when the page opens (OnInitPage), not twice.
    ShowFields(values);
}

// Writes the three visible columns and leaves the option stored under Qt::UserRole alone, so after
// an edit Values can still compare the row with its origin.
void CWebComboboxPage1::SetRow(QTreeWidgetItem* item, const CString& text, const CString& value, const CString& state)
{
    item->setText(0, displayText(text));
    item->setText(1, displayText(value));
    item->setText(2, displayText(state));
}

namespace {

// A stored option as its row shows it: text, value and state, a '|' kept as
// "&#124;" in the text or value shown as the character.
void SplitOption(const CString& entry, CString& text, CString& value, CString& state)
{
    // The entry is split before it is unescaped, as the other order would turn a kept '|' into a
    // separator. "a&#124;b|1|No" gives text "a|b", value "1" and state "No". Fields count from 1.
    text = listfield::Unescape(entry.Field('|', 1));
    value = listfield::Unescape(entry.Field('|', 2));
    state = entry.Field('|', 3);
}

} // namespace

// Everything but the options. The constructor calls this alone, which leaves m_listShown false
// until the rows exist.
void CWebComboboxPage1::ShowFields(const ComboboxValues& v)
{
    m_name->setText(displayText(v.fieldName));
    m_type->setCurrentIndex(v.listType == CWebCombobox::ListBox ? 1 : 0);
    m_multiple->setChecked(v.multiple != 0);
}

void CWebComboboxPage1::ShowValues(const ComboboxValues& v)
{
    ShowFields(v);
    QList<QTreeWidgetItem*> rows;
    rows.reserve(v.items.GetSize());
    for (const CString& entry : v.items) {
        CString text, value, state;
        SplitOption(entry, text, value, state);
        // The rows are created without a parent and handed to m_fit together, which puts them in
        // the list.
        auto* item = new QTreeWidgetItem;
        SetRow(item, text, value, state);
        // The option as stored, handed back while its row shows it unchanged.
        item->setData(0, Qt::UserRole, toQString(entry));
        rows << item;
    }
    m_fit.Fill(rows);
    // From here on the rows are the truth, and Values reads them instead of m_values.items.
    m_listShown = true;
}

// Goes through Values and not m_values, so a name or type changed before the list was filled
// survives. The options come along as given, because the flag is still false at that point. Later
// calls do nothing.
void CWebComboboxPage1::ShowListOnce()
{
    if (!m_listShown)
        ShowValues(Values());
}

// Shows m_values and replaces what the widgets held, rows included.
void CWebComboboxPage1::OnInitPage() { ShowValues(m_values); }

void CWebComboboxPage1::OnApply() { m_values = Values(); }

// Collects the page in its current state without changing it. Until the list is filled, an empty
// tree means "not listed yet" and not "no options", so the options as given are returned then.
ComboboxValues CWebComboboxPage1::Values() const
{
    ComboboxValues v = m_values;
    v.fieldName = fromQString(m_name->text());
    v.listType = m_type->currentIndex() == 1 ? CWebCombobox::ListBox : CWebCombobox::DropDown;
    v.multiple = m_multiple->isChecked() ? 1 : 0;
    if (!m_listShown)
        return v;   // the options as given
    v.items.RemoveAll();
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_list->topLevelItem(i);
        const CString text = fromQString(item->text(0)), value = fromQString(item->text(1)),
                      state = fromQString(item->text(2));
        const QVariant stored = item->data(0, Qt::UserRole);
        // Rows made by OnAdd carry no stored option and are always put together from their
        // columns.
        if (stored.isValid()) {
            const CString entry = fromQString(stored.toString());
            CString storedText, storedValue, storedState;
            SplitOption(entry, storedText, storedValue, storedState);
            // All three parts must match for the stored form to be returned. That keeps details
            // the columns do not show: "Red|r|Yes|x" displays as Red, r, Yes and would lose its
            // fourth field if it were rebuilt. A row edited and then changed back also matches
            // again.
            if (storedText == text && storedValue == value && storedState == state) {
                v.items.Add(entry);
                continue;
            }
        }
        // Text and value are escaped so that a '|' inside them cannot split the entry: text "a|b"
        // with value "1" and state "No" is stored as "a&#124;b|1|No".
        v.items.Add(listfield::Escape(text) + "|" + listfield::Escape(value) + "|" + state);
    }
    return v;
}

void CWebComboboxPage1::OnAdd()
{
    // The given options must be listed before a row is added; with the flag still false, Values
    // would return the old options without the new one.
    ShowListOnce();
    CAddItemDlg dlg(this);
    // Needed for a new item too, as it checks "Not selected", which the constructor leaves open.
    dlg.ShowValues();
    if (runDialog(dlg) != QDialog::Accepted)
        return;
    auto* item = new QTreeWidgetItem;
    SetRow(item, dlg.m_text, dlg.m_value, dlg.m_state ? "Yes" : "No");
    m_fit.Append(item);
    SetModified();
}

void CWebComboboxPage1::OnEdit()
{
    ShowListOnce();
    QTreeWidgetItem* item = m_list->currentItem();
    // A row can be current without being selected; the command then does nothing, so it acts just
    // on a row the user sees marked.
    if (!item || !item->isSelected())
        return;
    CAddItemDlg dlg(this);
    dlg.m_isNew = 0;
    dlg.m_text = fromQString(item->text(0));
    dlg.m_value = fromQString(item->text(1));
    // A state starting with 'Y' counts as selected. After OK the column holds "Yes" or "No", so a
    // stored "Y" becomes "Yes" even if nothing else was changed.
    dlg.m_state = item->text(2).startsWith(QLatin1Char('Y')) ? 1 : 0;
    dlg.ShowValues();
    if (runDialog(dlg) != QDialog::Accepted)
        return;
    // The order matters: the column fit drops the row while it still has its old texts, and counts
    // it again once the new ones are in.
    m_fit.Forget(item);
    SetRow(item, dlg.m_text, dlg.m_value, dlg.m_state ? "Yes" : "No");
    m_fit.Count(item);
    m_fit.Fit();
    SetModified();
}

void CWebComboboxPage1::OnRemove()
{
    ShowListOnce();
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item || !item->isSelected())
        return;
    // The fit has to let go of the row while it still exists. Deleting the item also takes it out
    // of the tree.
    m_fit.Forget(item);
    delete item;
    SetModified();
}

// Shared by Move Up and Move Down. A move past either end is ignored and does not mark the page
// modified.
void CWebComboboxPage1::MoveSelected(int by)
{
    ShowListOnce();
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item || !item->isSelected())
        return;
    const int row = m_list->indexOfTopLevelItem(item);
    // The target is an index in the full list and stays right after the row is taken out: moving
    // row 2 of 4 down gives 3, which is the end of the remaining three.
    const int to = row + by;
    if (to < 0 || to >= m_list->topLevelItemCount())
        return;
    m_list->takeTopLevelItem(row);
    m_list->insertTopLevelItem(to, item);
    // Taking the row out loses its current and selected state. Both are restored so that pressing
    // the button again moves the same row, since the check above requires them.
    m_list->setCurrentItem(item);
    item->setSelected(true);
    SetModified();
}

void CWebComboboxPage1::OnMoveUp() { MoveSelected(-1); }

void CWebComboboxPage1::OnMoveDown() { MoveSelected(1); }
