/*
 * Edits the general page settings through fields that the sheet's owner fills beforehand and reads
 * afterwards. OnInitPage copies the fields to the controls and OnApply copies them back on OK.
 * Font and size are the exception: their signals write the fields as the user changes them, so
 * OnApply does not read those two controls.
 */
#include "modeldlg/setuppage1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "controls/numberedit.h"
#include "controls/fontcombobox.h"
#include "controls/historycombobox.h"
#include "platform/cp1252.h"

const int CSetupPage1::kFontSizes[18] = {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

CSetupPage1::CSetupPage1(QWidget* parent) : CPropertyPage(tr("General"), parent)
{
    setObjectName(QStringLiteral("id_111"));
    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("id_108"));
    m_font = new CFontComboBox(this);
    m_font->setObjectName(QStringLiteral("id_122"));
    m_size = new QComboBox(this);
    m_size->setObjectName(QStringLiteral("id_123"));
    // The entries are bare numbers because OnInitPage looks a size up by its text and the
    // selection handler converts that text back with toInt.
    for (int size : kFontSizes)
        m_size->addItem(QString::number(size));
    m_width = new CNumberEdit(this);
    m_width->setObjectName(QStringLiteral("id_130"));
    m_width->SetArrowRange(0, 32767);
    m_height = new CNumberEdit(this);
    m_height->setObjectName(QStringLiteral("id_131"));
    m_height->SetArrowRange(0, 32767);
    m_extension = new QComboBox(this);
    m_extension->setObjectName(QStringLiteral("id_341"));
    m_extension->setEditable(true);
    // Text typed into the box is not added to its list, but currentText still returns it, so
    // extensions other than the two listed can be used.
    m_extension->setInsertPolicy(QComboBox::NoInsert);
    m_extension->addItems({QStringLiteral("html"), QStringLiteral("php")});
    m_center = new QCheckBox(tr("&Center in Browser"), this);
    m_center->setObjectName(QStringLiteral("id_363"));
    m_charset = new CHistoryComboBox(this);
    m_charset->setObjectName(QStringLiteral("id_124"));
    m_charset->SetDataPart(false);

    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(m_font, 1);
    fontRow->addWidget(new QLabel(tr("Size:"), this));
    fontRow->addWidget(m_size);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(m_width);
    auto* heightLabel = new QLabel(tr("Page &Height:"), this);
    // This label sits inside the row rather than in the form's label column, so the form does not
    // link it to its field and the Alt shortcut needs an explicit buddy.
    heightLabel->setBuddy(m_height);
    sizeRow->addWidget(heightLabel);
    sizeRow->addWidget(m_height);
    sizeRow->addStretch(1);
    auto* extensionRow = new QHBoxLayout;
    extensionRow->addWidget(m_extension);
    extensionRow->addWidget(new QLabel(tr("(used when this page is published)"), this), 1);

    auto* form = new QFormLayout(this);
    form->addRow(tr("&Title:"), m_title);
    form->addRow(tr("Default &font:"), fontRow);
    form->addRow(tr("Page &Width:"), sizeRow);
    form->addRow(tr("File extension:"), extensionRow);
    form->addRow(QString(), m_center);
    form->addRow(tr("&Character Set:"), m_charset);

    // The face is the page's: listed or typed, installed or not.
    connect(m_font, &QComboBox::editTextChanged, this, [this] { m_strFontName = fromQString(m_font->Face()); });
    // The activated signal comes only from a choice by the user, not from setCurrentIndex, so
    // loading the page cannot change the stored size.
    connect(m_size, &QComboBox::activated, this, [this] { m_nFontSize = m_size->currentText().toInt(); });
}

void CSetupPage1::OnInitPage()
{
    m_title->setText(displayText(m_strTitle));
    m_font->SetFace(displayText(m_strFontName));
    // A size that is not in the list is kept, with nothing selected.
    m_size->setCurrentIndex(m_size->findText(QString::number(m_nFontSize), Qt::MatchExactly));
    m_width->setValue(m_nWidth);
    m_height->setValue(m_nHeight);
    m_extension->setEditText(displayText(m_strExtension));
    m_center->setChecked(m_bCenter);
    m_charset->LoadHistory("CharacterSet");
    // The three starter names are used only when the history gave no entries.
    if (m_charset->count() == 0)
        m_charset->addItems({QStringLiteral("ISO-8859-1"), QStringLiteral("ISO-8859-2"), QStringLiteral("UTF-8")});
    // The text is set after the list is filled, because adding the first item to an empty combo
    // box selects it and would replace the page's own character set.
    m_charset->setEditText(displayText(m_strCharset));
}

void CSetupPage1::OnApply()
{
    m_strTitle = fromQString(m_title->text());
    m_nWidth = m_width->value();
    m_nHeight = m_height->value();
    m_strExtension = fromQString(m_extension->currentText());
    m_bCenter = m_center->isChecked() ? TRUE : FALSE;
    m_strCharset = fromQString(m_charset->currentText());
    // OnApply runs only after every page has passed its check, so a name typed before Cancel is
    // not added here.
    m_charset->AddToHistory();
}
