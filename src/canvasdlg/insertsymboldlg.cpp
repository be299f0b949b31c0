#include "canvasdlg/insertsymboldlg.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "canvasdlg/dialogbuttons.h"
#include "canvasdlg/symbollistbox.h"
#include "controls/fontcombobox.h"
#include "platform/cp1252.h"

CInsertSymbolDlg::CInsertSymbolDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("id_27246"));
    setWindowTitle(tr("Insert Symbol"));
    m_fonts = new CFontComboBox(this);
    m_fonts->setObjectName(QStringLiteral("id_1005"));
    m_fonts->SetShowAllFonts(true);
    // Symbols come from a font the list offers; nothing is typed here.
    m_fonts->setEditable(false);
    m_grid = new CSymbolListBox(this);
    m_grid->setObjectName(QStringLiteral("id_1003"));

    QDialogButtonBox* buttons = MakeOkCancelButtons(this, tr("Insert"));
    m_insert = OkButton(buttons);
    // Nothing to insert until a cell is chosen.
    m_insert->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fonts);
    layout->addWidget(m_grid, 1);
    layout->addWidget(buttons);

    connect(m_fonts, &QComboBox::activated, this, &CInsertSymbolDlg::OnFontChange);
    connect(m_grid, &CSymbolListBox::chosenChanged, this, [this](int cell) { m_insert->setEnabled(cell >= 0); });
}

int CInsertSymbolDlg::DoModal()
{
    SelectFont(displayText(m_strFontName));
    return exec();
}

void CInsertSymbolDlg::SelectFont(const QString& name)
{
    // The first entry that begins with the name, tried from the second entry
    // on and the first one last, as the list box's prefix search does.
    const int count = m_fonts->count();
    int found = -1;
    for (int i = 1; i <= count && found < 0 && !name.isEmpty(); ++i) {
        const int index = i % count;
        if (m_fonts->itemText(index).startsWith(name, Qt::CaseInsensitive))
            found = index;
    }
    m_fonts->setCurrentIndex(found >= 0 ? found : (count > 0 ? 0 : -1));
    OnFontChange();
}

void CInsertSymbolDlg::OnFontChange()
{
    const QString face = m_fonts->currentText();
    m_strFontName = fromQString(face);
    m_grid->SetSymbolFont(face);
}

void CInsertSymbolDlg::accept()
{
    if (m_grid->GetChosenIndex() < 0)
        return;
    m_chCharacter = CSymbolListBox::GetCharacter(m_grid->GetChosenIndex());
    QDialog::accept();
}
