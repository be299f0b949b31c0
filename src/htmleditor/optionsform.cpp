/*
 * Lets the user change the main window's look and editor colours, holding the choices in the
 * dialog until it closes. The same dialog can be opened again and again: the constructor loads the
 * colours and the box about the temporary file, each show reloads the other check boxes from the
 * main window, and done either hands the choices over or puts old values back. A colour is kept in
 * a member and shown as the background of the field beside its button. The temporary file box is
 * not handed over at all: DeletePreview reads its tick directly.
 */
#include "optionsform.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "editorsettings.h"
#include "mainform.h"
#include "messages.h"

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

QCheckBox* CheckBox(const char* name, const char* caption, QWidget* parent)
{
    auto* box = new QCheckBox(Text(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QPushButton* Button(const char* name, const char* caption, QWidget* parent)
{
    auto* button = new QPushButton(Text(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter would press the
    // one with the focus. With this off, Enter goes to the default button, OK.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The main window must already be able to tell its editor colours, because the last step here
// reads them.
Tfrmopt::Tfrmopt(TfrmHlavni* main) : QDialog(main), m_main(main)
{
    setObjectName(QStringLiteral("frmopt"));
    setWindowTitle(Text("Nastavení"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    auto* pages = new QTabWidget(this);
    auto* general = new QWidget;
    pages->addTab(general, Text("Obecné"));

    auto* look = new QGroupBox(Text("Nastavení vzhledu"), general);
    m_chbinli = CheckBox("Chbinli", "Informační lišta", look);
    m_chbpn = CheckBox("Chbpn", "Panel nástrojů", look);
    auto* lookLayout = new QVBoxLayout(look);
    lookLayout->addWidget(m_chbinli);
    lookLayout->addWidget(m_chbpn);

    auto* text = new QGroupBox(Text("Text"), general);
    m_chbzara = CheckBox("Chbzara", "Zalamovat řádky", text);
    (new QVBoxLayout(text))->addWidget(m_chbzara);

    auto* colours = new QGroupBox(Text("Barvy"), general);
    m_edit1 = new QLineEdit(colours);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    // The field takes no typing; it serves as a colour sample that SetField paints.
    m_edit1->setReadOnly(true);
    m_edit2 = new QLineEdit(colours);
    m_edit2->setObjectName(QStringLiteral("Edit2"));
    m_edit2->setReadOnly(true);
    auto* button1 = Button("Button1", "Změň", colours);
    auto* button2 = Button("Button2", "Změň", colours);
    auto* colourLayout = new QGridLayout(colours);
    colourLayout->addWidget(new QLabel(Text("Barva pozadí"), colours), 0, 0, 1, 2);
    colourLayout->addWidget(m_edit1, 1, 0);
    colourLayout->addWidget(button1, 1, 1);
    colourLayout->addWidget(new QLabel(Text("Barva textu (neovlivní \nbarvu textu ve webové stránce\n"
                                            "a při tisku dukumentu!)"),
                                       colours),
                            2, 0, 1, 2);
    colourLayout->addWidget(m_edit2, 3, 0);
    colourLayout->addWidget(button2, 3, 1);

    auto* temp = new QGroupBox(Text("Dočasný soubor"), general);
    m_chbtemp = CheckBox("Chbtemp", "Po ukončení programu smazat dočasný soubor", temp);
    auto* tempLayout = new QVBoxLayout(temp);
    tempLayout->addWidget(m_chbtemp);
    tempLayout->addWidget(new QLabel(Text("(temp.html)"), temp));

    auto* generalLayout = new QVBoxLayout(general);
    for (QWidget* group : {static_cast<QWidget*>(look), static_cast<QWidget*>(text),
                           static_cast<QWidget*>(colours), static_cast<QWidget*>(temp)})
        generalLayout->addWidget(group);
    generalLayout->addStretch();

    auto* ok = Button("BitBtn1", "OK", this);
    ok->setDefault(true);
    auto* cancel = Button("BitBtn2", "Storno", this);
    auto* defaults = Button("Button3", "Původní nastavení", this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    buttons->addWidget(defaults);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addLayout(buttons);
    // The dialog stays at the size its contents need and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(button1, &QPushButton::clicked, this, &Tfrmopt::Button1Click);
    connect(button2, &QPushButton::clicked, this, &Tfrmopt::Button2Click);
    connect(defaults, &QPushButton::clicked, this, &Tfrmopt::Button3Click);
    // Comes last, since it fills in widgets created above.
    FormCreate();
}

void Tfrmopt::FormCreate()
{
    SetField(m_edit1, m_backgroundColor, m_main->EditorBackground());
    SetField(m_edit2, m_textColor, m_main->EditorTextColor());
    // This tick comes from the stored settings, not from the main window: from here on the box
    // itself holds the choice.
    m_chbtemp->setChecked(editorsettings::Read().deletePreview);
}

void Tfrmopt::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

// The colours are not reloaded here: FormCreate sets them, and done resets them after a cancel.
void Tfrmopt::FormShow()
{
    m_chbinli->setChecked(m_main->StatusBarShown());
    m_chbpn->setChecked(m_main->ToolBarShown());
    m_chbzara->setChecked(m_main->WordWrap());
    // Remembered so that a cancel can bring back the tick as it stood on opening.
    m_tempDeleteSaved = m_chbtemp->isChecked();
}

// Gives the right answer even if the dialog was never shown, because FormCreate has already set
// the box.
bool Tfrmopt::DeletePreview() const
{
    return m_chbtemp->isChecked();
}

// Changes the member and the sample together. Setting only one would let OK apply a colour other
// than the one the user sees. The rest of the field's palette stays as it was.
void Tfrmopt::SetField(QLineEdit* field, QColor& store, const QColor& color)
{
    store = color;
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, color);
    field->setPalette(palette);
}

// Takes the starting colour in and gives the chosen one back through the same argument. On a
// cancel it returns false and leaves the argument alone.
bool Tfrmopt::ChooseColor(QColor& color)
{
    QColorDialog* dialog = m_main->ColorDialog();
    dialog->setCurrentColor(color);
    if (dialog->exec() != QDialog::Accepted)
        return false;
    color = dialog->selectedColor();
    return color.isValid();
}

void Tfrmopt::Button1Click()
{
    // Works on a copy, so a cancelled choice touches neither the member nor the field.
    QColor color = m_backgroundColor;
    if (ChooseColor(color))
        SetField(m_edit1, m_backgroundColor, color);
}

void Tfrmopt::Button2Click()
{
    QColor color = m_textColor;
    if (ChooseColor(color))
        SetField(m_edit2, m_textColor, color);
}

void Tfrmopt::Button3Click()
{
    // Only an explicit Yes goes on; Escape and the close box count as No.
    if (messages::Ask(this, QMessageBox::Warning,
                      Text("Současné nastavení bude nahrazeno, opravdu chcete obnovit původní nastavení?"),
                      QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    // These change the dialog alone. The main window follows on OK, and Storno still undoes them.
    m_chbinli->setChecked(true);
    m_chbpn->setChecked(true);
    m_chbzara->setChecked(true);
    SetField(m_edit1, m_backgroundColor, Qt::white);
    SetField(m_edit2, m_textColor, Qt::black);
    m_chbtemp->setChecked(false);
}

// OK, Storno, Escape and the close box all end here, so the choices are applied or dropped in one
// place. Any result other than Accepted counts as a cancel.
void Tfrmopt::done(int result)
{
    if (result == QDialog::Accepted) {
        m_main->SetStatusBarShown(m_chbinli->isChecked());
        m_main->SetToolBarShown(m_chbpn->isChecked());
        m_main->SetWordWrap(m_chbzara->isChecked());
        m_main->SetEditorColors(m_backgroundColor, m_textColor);
    } else {
        // The colours and the temporary file box must be put back now, as FormShow does not reload
        // them; the other three boxes can wait for the next show. For example, a box ticked on
        // opening and then unticked is ticked again after Storno.
        SetField(m_edit1, m_backgroundColor, m_main->EditorBackground());
        SetField(m_edit2, m_textColor, m_main->EditorTextColor());
        m_chbtemp->setChecked(m_tempDeleteSaved);
    }
    // Called last because it hides the dialog and ends exec, so the caller finds the choices
    // already applied.
    QDialog::done(result);
}
