/*
 * Edits a font choice on a working copy and shows it in a live sample. SetValues stores the given
 * values in both m_values and m_pending and sets the controls to match; the handlers then change
 * only m_pending and call UpdateSample, which draws from it. OK reads the remaining control values
 * and copies m_pending to m_values, while Cancel leaves m_values as it was given.
 */
#include "controls/textfontdlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/colorcombobox.h"
#include "controls/screenfonts.h"
#include "controls/widgetutils.h"
#include "platform/cp1252.h"
#include "platform/textmetrics.h"

namespace {

// The order is fixed by StyleIndex and by the row tests in OnStyleChanged: bold adds 2 and italic
// adds 1, so "Bold Italic" is row 3.
const char* const kStyles[] = {"Regular", "Italic", "Bold", "Bold Italic"};

int StyleIndex(bool bold, bool italic)
{
    return (bold ? 2 : 0) + (italic ? 1 : 0);
}

// The first entry whose text begins with prefix, ignoring case; -1 when none.
int FindPrefix(const QListWidget* list, const QString& prefix, bool exact = false)
{
    for (int i = 0; i < list->count(); ++i) {
        const QString text = list->item(i)->text();
        // With exact set the whole text must match, still ignoring case. Without it an empty
        // prefix would match row 0, so SelectFace fills in a name before searching.
        if (exact ? text.compare(prefix, Qt::CaseInsensitive) == 0 : text.startsWith(prefix, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

QListWidget* MakeList(QWidget* parent, int id)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QStringLiteral("id_%1").arg(id));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// The buddy receives the focus when the label's Alt shortcut is pressed. The label has no parent
// yet; the dialog becomes its parent once the layout holding it is installed there.
QLabel* MakeBuddyLabel(const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

} // namespace

const std::vector<int>& CTextFontDlg::SizeTable()
{
    static const std::vector<int> sizes = {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    return sizes;
}

CTextFontDlg::CTextFontDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Font"));
    setObjectName(QStringLiteral("id_27249"));
    BuildLayout();

    // The web faces are offered whether installed or not: the page keeps the
    // name and drawing uses the font system's stand-in.
    m_faces->addItems(OfferedFaceNames(false));
    for (const char* style : kStyles)
        m_styles->addItem(QString::fromLatin1(style));
    for (int size : SizeTable())
        m_sizes->addItem(QString::number(size));
    // Entry 0 must stay the automatic one: SetValues recolours it by index and OnHighlightChanged
    // reads index 0 as no highlight.
    m_highlight->InsertColor(0, QStringLiteral("Automatic"), m_values.automaticColor);

    // currentRowChanged also fires when code moves the row, which is why SetValues blocks the
    // three lists. The edit, combo box and check box signals used below come from user actions
    // alone and need no blocking.
    connect(m_styles, &QListWidget::currentRowChanged, this, &CTextFontDlg::OnStyleChanged);
    connect(m_sizes, &QListWidget::currentRowChanged, this, &CTextFontDlg::OnSizeChanged);
    connect(m_faces, &QListWidget::currentRowChanged, this, &CTextFontDlg::OnFaceChanged);
    connect(m_faceEdit, &QLineEdit::textEdited, this, &CTextFontDlg::OnFaceTyped);
    connect(m_color, &QComboBox::activated, this, &CTextFontDlg::OnColorChanged);
    connect(m_highlight, &QComboBox::activated, this, &CTextFontDlg::OnHighlightChanged);
    connect(m_underline, &QCheckBox::clicked, this, [this] {
        TakeControlValues();
        UpdateSample();
    });
    // Comes last because it selects rows, which must already be in the lists.
    SetValues(m_values);
}

void CTextFontDlg::BuildLayout()
{
    m_faces = MakeList(this, 170);
    m_faceEdit = new QLineEdit(this);
    m_faceEdit->setObjectName(QStringLiteral("id_170_edit"));
    m_styles = MakeList(this, 322);
    m_sizes = MakeList(this, 146);
    m_color = new CColorComboBox(this);
    m_color->setObjectName(QStringLiteral("id_324"));
    m_highlight = new CColorComboBox(this);
    m_highlight->setObjectName(QStringLiteral("id_139"));
    m_underline = new QCheckBox(QStringLiteral("&Underline"), this);
    m_underline->setObjectName(QStringLiteral("id_145"));
    m_sample = new QLabel(QStringLiteral("AzBbYyZz"), this);
    m_sample->setObjectName(QStringLiteral("id_320"));
    m_sample->setAlignment(Qt::AlignCenter);
    // A fixed size keeps the label as large as its text, so a highlight colours the area behind
    // the sample and not the whole group box.
    m_sample->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto* lists = new QGridLayout;
    lists->addWidget(MakeBuddyLabel(QStringLiteral("&Font:"), m_faceEdit), 0, 0);
    lists->addWidget(MakeBuddyLabel(QStringLiteral("Font st&yle:"), m_styles), 0, 1);
    lists->addWidget(MakeBuddyLabel(QStringLiteral("&Size:"), m_sizes), 0, 2);
    lists->addWidget(m_faceEdit, 1, 0);
    lists->addWidget(m_faces, 2, 0);
    // The style and size lists span two rows, so they stand beside both the face edit and the face
    // list under it.
    lists->addWidget(m_styles, 1, 1, 2, 1);
    lists->addWidget(m_sizes, 1, 2, 2, 1);
    lists->setColumnStretch(0, 3);
    lists->setColumnStretch(1, 2);
    lists->setColumnStretch(2, 1);

    auto* colours = new QGridLayout;
    colours->addWidget(MakeBuddyLabel(QStringLiteral("&Color:"), m_color), 0, 0);
    colours->addWidget(m_color, 0, 1);
    colours->addWidget(MakeBuddyLabel(QStringLiteral("&Highlight:"), m_highlight), 1, 0);
    colours->addWidget(m_highlight, 1, 1);
    colours->addWidget(m_underline, 2, 0, 1, 2);
    colours->setRowStretch(3, 1);

    auto* sampleBox = new QGroupBox(QStringLiteral("Sample"), this);
    auto* sampleLayout = new QVBoxLayout(sampleBox);
    sampleLayout->addWidget(m_sample, 0, Qt::AlignCenter);
    sampleBox->setMinimumHeight(80);

    auto* lower = new QHBoxLayout;
    lower->addLayout(colours, 1);
    lower->addWidget(sampleBox, 2);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("id_1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("id_2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CTextFontDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CTextFontDlg::reject);

    auto* main = new QVBoxLayout(this);
    main->addLayout(lists, 1);
    main->addLayout(lower);
    main->addWidget(buttons);
    resize(430, 330);
}

void CTextFontDlg::SetValues(const Values& values)
{
    m_values = values;
    // The working copy starts complete, so a value that no control can show survives until the
    // user changes it.
    m_pending = values;
    // Filling the controls fires their handlers; the values are set here.
    const QSignalBlocker b1(m_faces), b2(m_styles), b3(m_sizes);
    SelectFace(values.face);
    m_styles->setCurrentRow(StyleIndex(values.bold, values.italic));
    // OnStyleChanged is blocked here and does not store the name anyway. The current item exists
    // because StyleIndex gives 0 to 3 and the constructor added four styles.
    m_pending.style = fromQString(m_styles->currentItem()->text());
    // Clearing the row first leaves nothing selected for a size outside the table: 13 shows no
    // row, yet m_pending.size stays 13 and OK returns it.
    m_sizes->setCurrentRow(-1);
    for (int i = 0; i < static_cast<int>(SizeTable().size()); ++i) {
        if (SizeTable()[static_cast<size_t>(i)] == values.size)
            m_sizes->setCurrentRow(i);
    }
    m_underline->setChecked(values.underline);
    m_highlight->SetItemColor(0, values.automaticColor);
    m_highlight->SetAutomaticColor(values.automaticColor);
    m_color->SetColor(values.color);
    // A highlight of -1 means none. The box then shows the automatic colour, but
    // m_pending.highlight remains -1.
    if (values.highlight == static_cast<COLORREF>(-1))
        m_highlight->SetColor(values.automaticColor);
    else
        m_highlight->SetColor(values.highlight);
    UpdateSample();
}

void CTextFontDlg::SelectFace(const CString& face)
{
    // The page's face is kept as it stands, listed or not; only a page
    // without one starts at Arial.
    QString wanted = displayText(face).trimmed();
    if (wanted.isEmpty())
        wanted = QStringLiteral("Arial");
    int row = FindPrefix(m_faces, wanted, true);
    if (row < 0)
        row = FindPrefix(m_faces, wanted);
    // Relies on SetValues having blocked m_faces, or OnFaceChanged would redraw the sample halfway
    // through the filling. A row of -1 deselects everything, and the edit then holds the wanted
    // name itself.
    m_faces->setCurrentRow(row);
    m_faceEdit->setText(row >= 0 ? m_faces->item(row)->text() : wanted);
    m_pending.face = fromQString(m_faceEdit->text());
}

void CTextFontDlg::OnFaceTyped(const QString& text)
{
    // The list follows what is typed without changing it.
    const QSignalBlocker block(m_faces);
    // Only a whole name selects a row: "Ari" selects none, while "arial" selects "Arial". Without
    // the block, OnFaceChanged would overwrite the typed spelling with the listed one.
    m_faces->setCurrentRow(FindPrefix(m_faces, text.trimmed(), true));
    m_pending.face = fromQString(text.trimmed());
    UpdateSample();
}

void CTextFontDlg::OnStyleChanged()
{
    const int row = m_styles->currentRow();
    // Reverses StyleIndex: rows 1 and 3 are italic, 2 and 3 are bold, and no row (-1) gives
    // neither. The style name is left to TakeControlValues.
    m_pending.italic = row == 1 || row == 3;
    m_pending.bold = row == 2 || row == 3;
    UpdateSample();
}

void CTextFontDlg::OnSizeChanged()
{
    // With no row selected there is no item, and the size held so far is kept.
    if (const QListWidgetItem* item = m_sizes->currentItem())
        m_pending.size = item->text().toInt();
    UpdateSample();
}

void CTextFontDlg::OnFaceChanged()
{
    if (const QListWidgetItem* item = m_faces->currentItem()) {
        // Setting the text from code does not emit textEdited, so this does not run OnFaceTyped in
        // turn.
        m_faceEdit->setText(item->text());
        m_pending.face = fromQString(item->text());
    }
    UpdateSample();
}

void CTextFontDlg::OnColorChanged()
{
    m_pending.color = m_color->GetColor();
    UpdateSample();
}

void CTextFontDlg::OnHighlightChanged()
{
    // Entry 0 is stored as -1 and not as its colour, so choosing automatic stays distinct from
    // picking that same colour elsewhere in the list.
    m_pending.highlight = m_highlight->currentIndex() == 0 ? static_cast<COLORREF>(-1) : m_highlight->GetColor();
    UpdateSample();
}

// Collects what the other handlers leave out, namely the style name and the underline state. It
// runs when the underline box is clicked and again on OK, since a style picked in between has
// changed only the bold and italic flags.
void CTextFontDlg::TakeControlValues()
{
    if (!m_faceEdit->text().trimmed().isEmpty())
        m_pending.face = fromQString(m_faceEdit->text().trimmed());
    if (const QListWidgetItem* item = m_styles->currentItem())
        m_pending.style = fromQString(item->text());
    m_pending.underline = m_underline->isChecked();
}

QFont CTextFontDlg::SampleFont() const
{
    QFont font = QApplication::font();
    font.setFamily(toQString(m_pending.face));
    font.setItalic(m_pending.italic);
    font.setUnderline(m_pending.underline);
    font.setWeight(m_pending.bold ? QFont::Bold : QFont::Normal);
    // Qt accepts only pixel sizes above zero, so a size of 0 or less is raised to 1.
    font.setPixelSize(std::max(1, PointsToPixels(m_pending.size)));
    return font;
}

void CTextFontDlg::UpdateSample()
{
    m_sample->setFont(SampleFont());
    QPalette pal = m_sample->palette();
    pal.setColor(QPalette::WindowText, ToQColor(m_pending.color));
    const bool highlighted = m_pending.highlight != static_cast<COLORREF>(-1);
    if (highlighted)
        pal.setColor(QPalette::Window, ToQColor(m_pending.highlight));
    // Switching the fill off is enough to remove a highlight: the palette may still hold the
    // earlier background colour, but it is no longer painted.
    m_sample->setAutoFillBackground(highlighted);
    m_sample->setPalette(pal);
    // The font may have changed, so the label is resized to fit its text again.
    m_sample->adjustSize();
    m_sample->update();
}

// The control values must be taken before the copy, or the result would lack the latest style
// name. The base call comes last because it closes the dialog, and by then m_values must be final.
void CTextFontDlg::accept()
{
    TakeControlValues();
    m_values = m_pending;
    QDialog::accept();
}
