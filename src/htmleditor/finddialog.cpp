/*
 * Searches text without regard to case, and builds one dialog class that serves as either the find
 * or the replace window, depending on the mode given at construction. The dialog does no searching
 * itself: its action buttons emit signals, and the receiver reads the typed texts through the
 * getters and does the work.
 */
#include "finddialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace textsearch {

qsizetype FindNext(const QString& text, const QString& needle, qsizetype from)
{
    // indexOf would report an empty needle as found at the start position, so it is turned away
    // first.
    if (needle.isEmpty())
        return -1;
    // A negative start would make indexOf count from the end of the text. A start equal to the
    // size is kept: nothing lies ahead, so the search wraps.
    from = qBound<qsizetype>(0, from, text.size());
    // In "abcabc" with needle "BC", from 2 finds 4 here; from 5 finds nothing ahead and wraps to
    // 1.
    const qsizetype ahead = text.indexOf(needle, from, Qt::CaseInsensitive);
    if (ahead >= 0)
        return ahead;
    // Wrap: an occurrence that starts before from may still end after it,
    // so the search from the start covers the whole text once.
    return text.indexOf(needle, 0, Qt::CaseInsensitive);
}

} // namespace textsearch

FindReplaceDialog::FindReplaceDialog(Mode mode, QWidget* parent) : QDialog(parent), m_mode(mode)
{
    const bool replace = mode == Mode::Replace;
    setObjectName(replace ? QStringLiteral("ReplaceDialog1") : QStringLiteral("FindDialog1"));
    setWindowTitle(replace ? QStringLiteral("Nahradit") : QStringLiteral("Najít"));
    setModal(false);

    auto* form = new QFormLayout;
    m_find = new QLineEdit(this);
    m_find->setObjectName(QStringLiteral("FindText"));
    form->addRow(QStringLiteral("&Najít:"), m_find);
    // In find mode m_replace stays null, which ReplaceText has to allow for.
    if (replace) {
        m_replace = new QLineEdit(this);
        m_replace->setObjectName(QStringLiteral("ReplaceText"));
        form->addRow(QStringLiteral("Nahradit &čím:"), m_replace);
    }

    auto* buttons = new QDialogButtonBox(Qt::Horizontal, this);
    // The action role neither accepts nor rejects the dialog, so it stays open for repeated
    // clicks.
    auto* findNext = buttons->addButton(QStringLiteral("Najít &další"), QDialogButtonBox::ActionRole);
    findNext->setObjectName(QStringLiteral("FindNext"));
    // Enter in a text field then triggers this button.
    findNext->setDefault(true);
    connect(findNext, &QPushButton::clicked, this, &FindReplaceDialog::FindRequested);
    if (replace) {
        auto* one = buttons->addButton(QStringLiteral("Nah&radit"), QDialogButtonBox::ActionRole);
        one->setObjectName(QStringLiteral("Replace"));
        connect(one, &QPushButton::clicked, this, &FindReplaceDialog::ReplaceRequested);
        auto* all = buttons->addButton(QStringLiteral("Nahradit &vše"), QDialogButtonBox::ActionRole);
        all->setObjectName(QStringLiteral("ReplaceAll"));
        connect(all, &QPushButton::clicked, this, &FindReplaceDialog::ReplaceAllRequested);
    }
    auto* cancel = buttons->addButton(QStringLiteral("Storno"), QDialogButtonBox::RejectRole);
    // reject hides the dialog without deleting it, so the typed texts are still there when it is
    // shown again.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    // The form layout had no parent until now; addLayout hands it to the outer layout.
    layout->addLayout(form);
    layout->addWidget(buttons);
}

QString FindReplaceDialog::FindText() const { return m_find->text(); }
void FindReplaceDialog::SetFindText(const QString& text) { m_find->setText(text); }
// An empty result can mean find mode or an empty replacement; GetMode tells them apart.
QString FindReplaceDialog::ReplaceText() const { return m_replace ? m_replace->text() : QString(); }
