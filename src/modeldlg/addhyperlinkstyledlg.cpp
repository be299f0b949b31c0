/*
 * Edits a hyperlink style in place: InitDialog paints one sample label per state from m_style, and
 * a left click on a sample goes through eventFilter to OnStateClicked, which lends that state's
 * values to a CFormatStyleDlg and copies them back on OK. Each accepted format changes m_style at
 * once, while the name is read from its field only in accept(). Cancelling this dialog does not
 * take back formats already accepted, so a caller should use m_style only when DoModal returns
 * Accepted.
 */
#include "modeldlg/addhyperlinkstyledlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "canvasdlg/dialogbuttons.h"
#include "controls/colorlabel.h"
#include "modeldlg/formatstyledlg.h"
#include "platform/cp1252.h"
#include "platform/syscolors.h"

void ShowLinkState(CColorLabel* label, const CHyperLinkStyle& style, int state)
{
    // The marker for "no background" is replaced for display only; the style itself keeps the
    // marker.
    const COLORREF back = style.m_crBackground[state];
    label->SetTextColor(style.m_crColor[state]);
    label->SetBackColor(back == CHyperLinkStyle::kNoBackground ? GetSysColor(COLOR_BTNFACE) : back);
    label->SetBold(style.m_bBold[state]);
    label->SetItalic(style.m_bItalic[state]);
    label->SetUnderline(style.m_bUnderline[state]);
}

CAddHyperlinkStyleDlg::CAddHyperlinkStyleDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("id_246"));
    setWindowTitle(tr("Add Hyperlink Style"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("id_142"));

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(tr("&Style Name:"), m_name);
    layout->addLayout(form);
    layout->addWidget(new QLabel(tr("Click on the link to change formatting:"), this));
    static const char* const kTexts[] = {"Linked", "Visited Link", "Active Link", "Hover Link"};
    // The texts stand in the order of the state numbers that index the style's arrays, and the
    // object names follow the same numbers: state 2 is "Active Link" and "id_372".
    for (int state = 0; state < CHyperLinkStyle::StateCount; ++state) {
        m_states[state] = new CColorLabel(tr(kTexts[state]), this);
        m_states[state]->setObjectName(QStringLiteral("id_%1").arg(370 + state));
        m_states[state]->SetCursor(Qt::PointingHandCursor);
        m_states[state]->installEventFilter(this);
        layout->addWidget(m_states[state]);
    }
    layout->addStretch(1);
    layout->addWidget(MakeOkCancelButtons(this));
    setMinimumWidth(320);
}

void CAddHyperlinkStyleDlg::InitDialog()
{
    if (!m_strTitle.IsEmpty())
        setWindowTitle(displayText(m_strTitle));
    m_name->setText(displayText(m_strName));
    for (int state = 0; state < CHyperLinkStyle::StateCount; ++state)
        ShowLinkState(m_states[state], m_style, state);
}

int CAddHyperlinkStyleDlg::DoModal()
{
    InitDialog();
    return exec();
}

int CAddHyperlinkStyleDlg::RunFormatDialog(CFormatStyleDlg& dialog)
{
    return dialog.DoModal();
}

void CAddHyperlinkStyleDlg::OnStateClicked(int state)
{
    CFormatStyleDlg dialog(this);
    dialog.m_crColor = m_style.m_crColor[state];
    dialog.m_crBackground = m_style.m_crBackground[state];
    dialog.m_bBold = m_style.m_bBold[state];
    dialog.m_bItalic = m_style.m_bItalic[state];
    dialog.m_bUnderline = m_style.m_bUnderline[state];
    // On Cancel nothing is copied, so the state and its sample stay as they were.
    if (RunFormatDialog(dialog) != QDialog::Accepted)
        return;
    m_style.m_crColor[state] = dialog.m_crColor;
    m_style.m_crBackground[state] = dialog.m_crBackground;
    m_style.m_bBold[state] = dialog.m_bBold;
    m_style.m_bItalic[state] = dialog.m_bItalic;
    m_style.m_bUnderline[state] = dialog.m_bUnderline;
    ShowLinkState(m_states[state], m_style, state);
}

bool CAddHyperlinkStyleDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested first because only a mouse event may be cast to QMouseEvent. A match
    // returns true, which ends the event here, before the label handles it; everything else takes
    // the normal path.
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int state = 0; state < CHyperLinkStyle::StateCount; ++state) {
            if (watched == m_states[state]) {
                OnStateClicked(state);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CAddHyperlinkStyleDlg::accept()
{
    m_strName = fromQString(m_name->text());
    QDialog::accept();
}
