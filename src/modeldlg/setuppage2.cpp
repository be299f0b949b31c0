/*
 * Edits the page's background picture, its colours and its sound with a loop count. OnInitPage
 * loads the controls from the fields and OnApply reads them back on OK, while the browse buttons
 * change only the text boxes. The loop count and the Forever box describe one setting: -1 means
 * endless play, and the count field is disabled while the box is checked. OnForever keeps the two
 * in step during editing, and OnApply settles them once more.
 */
#include "modeldlg/setuppage2.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "controls/numberedit.h"
#include "controls/colorcombobox.h"
#include "controls/widgetutils.h"
#include "modeldlg/filechooser.h"
#include "platform/cp1252.h"

namespace {

// Each entry is a description and its patterns, parted by a bar; semicolons separate the patterns
// and a double bar ends the list.
constexpr const char* kSoundFilter =
    "All Audio Files (*.wav,*.mid,*.ram,*.ra,*.aif,*aifc,*.au,*.snd)|*.wav;*.mid;*.ram;*.ra;*.aif;*aifc;*.au;*.snd|"
    "Wave Files (*.wav)|*.wav|Midi Sequencer Files (*.mid)|*.mid|RealAudio Files (*.ram,*.ra)|*.ram;*.ra|"
    "AIFF Sound Files (*.aif,*.aifc,*.aiff)|*.aif;*.aifc;*.aiff|AU Sound Files (*.au,*.snd)|*.au;*.snd|"
    "All Files (*.*)|*.*||";

CColorComboBox* MakeColor(QWidget* parent, const char* name)
{
    auto* combo = new CColorComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    return combo;
}

QPushButton* MakeDots(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(QStringLiteral(".."), parent);
    FitBrowseButton(button);
    button->setObjectName(QLatin1String(name));
    // The width is measured for three dots plus 16 pixels although the label has two. It is set
    // after FitBrowseButton, so this fixed width is the one that holds.
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    return button;
}

} // namespace

CSetupPage2::CSetupPage2(QWidget* parent) : CPropertyPage(tr("Background"), parent)
{
    setObjectName(QStringLiteral("id_112"));
    m_image = new QLineEdit(this);
    m_image->setObjectName(QStringLiteral("id_127"));
    QPushButton* browseImage = MakeDots(this, "id_128");
    m_background = MakeColor(this, "id_148");
    m_text = MakeColor(this, "id_1580");
    m_link = MakeColor(this, "id_319");
    m_visited = MakeColor(this, "id_138");
    m_active = MakeColor(this, "id_139");
    m_sound = new QLineEdit(this);
    m_sound->setObjectName(QStringLiteral("id_129"));
    QPushButton* browseSound = MakeDots(this, "id_130");
    m_loop = new CNumberEdit(this);
    m_loop->setObjectName(QStringLiteral("id_1588"));
    // The range reaches down to -1 because the field shows that value while Forever is checked.
    m_loop->SetArrowRange(-1, 99);
    m_forever = new QCheckBox(tr("&Forever"), this);
    m_forever->setObjectName(QStringLiteral("id_347"));

    auto* imageRow = new QHBoxLayout;
    imageRow->addWidget(m_image, 1);
    imageRow->addWidget(browseImage);
    auto* soundRow = new QHBoxLayout;
    soundRow->addWidget(m_sound, 1);
    soundRow->addWidget(browseSound);
    auto* loopRow = new QHBoxLayout;
    loopRow->addWidget(m_loop);
    loopRow->addWidget(m_forever);
    loopRow->addStretch(1);

    auto* form = new QFormLayout(this);
    form->addRow(tr("&Image:"), imageRow);
    form->addRow(tr("Ba&ckground:"), m_background);
    form->addRow(tr("&Text:"), m_text);
    form->addRow(tr("&Link:"), m_link);
    form->addRow(tr("&Visited Link:"), m_visited);
    form->addRow(tr("&Active Link:"), m_active);
    form->addRow(tr("&Sound:"), soundRow);
    form->addRow(tr("Loop:"), loopRow);

    connect(browseImage, &QPushButton::clicked, this, &CSetupPage2::OnBrowseImage);
    connect(browseSound, &QPushButton::clicked, this, &CSetupPage2::OnBrowseSound);
    // The clicked signal is sent for the user's clicks but not by setChecked, so loading the page
    // does not run OnForever and mark the page modified.
    connect(m_forever, &QCheckBox::clicked, this, &CSetupPage2::OnForever);
}

void CSetupPage2::OnInitPage()
{
    m_image->setText(displayText(m_strImage));
    m_background->SetColor(m_crBackground);
    m_text->SetColor(m_crText);
    m_link->SetColor(m_crLink);
    m_visited->SetColor(m_crVisited);
    m_active->SetColor(m_crActive);
    m_sound->setText(displayText(m_strSound));
    m_loop->setValue(m_nLoop);
    m_forever->setChecked(m_bForever);
    // The field has to be disabled here as well, since OnForever does not run while the page
    // loads.
    m_loop->setEnabled(!m_bForever);
}

void CSetupPage2::OnBrowseImage()
{
    const QString path = ChooseOpenFile(this, kWebImageFilter);
    // An empty path means no file was chosen, and the present text stays.
    if (path.isEmpty())
        return;
    // Only the text box changes now; m_strImage follows in OnApply, so Cancel drops the choice.
    m_image->setText(path);
    SetModified();
}

void CSetupPage2::OnBrowseSound()
{
    const QString path = ChooseOpenFile(this, kSoundFilter);
    if (!path.isEmpty())
        m_sound->setText(path);
}

void CSetupPage2::OnForever()
{
    m_bForever = m_forever->isChecked() ? TRUE : FALSE;
    // Unchecking starts again at one play, not at the count before.
    m_nLoop = m_bForever ? -1 : 1;
    // Starting from a count of 5, checking the box shows -1 in the disabled field, and unchecking
    // it shows 1 and enables the field again.
    m_loop->setValue(m_nLoop);
    m_loop->setEnabled(!m_bForever);
    SetModified();
}

void CSetupPage2::OnApply()
{
    m_strImage = fromQString(m_image->text());
    m_crBackground = m_background->GetColor();
    m_crText = m_text->GetColor();
    m_crLink = m_link->GetColor();
    m_crVisited = m_visited->GetColor();
    m_crActive = m_active->GetColor();
    m_strSound = fromQString(m_sound->text());
    m_bForever = m_forever->isChecked() ? TRUE : FALSE;
    // The box decides first, and the number counts only while it is clear. A -1 in the field with
    // the box clear is stored as it is, and ReadSettings will take it as Forever when the sheet is
    // next opened.
    m_nLoop = m_bForever ? -1 : m_loop->value();
}
