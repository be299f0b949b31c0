/*
 * Lets the user edit one event entry of a page object: the event, the action, its target and the
 * parameters that action takes. The values pass through member fields that stand between the entry
 * and the controls. ShowEntry fills the fields, DoModal copies them into the controls and runs the
 * dialog, accept copies the controls back, and StoreEntry writes the fields to an entry. The
 * document, the event names and the new-entry flag must be set before DoModal, because the lists
 * and the title are built from them there. Cancelling leaves the fields as they were loaded.
 */
#include "modeldlg/addeventdlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "canvasdlg/dialogbuttons.h"
#include "model/event.h"
#include "controls/numberedit.h"
#include "model/event.h"
#include "model/veltranodoc.h"
#include "modeldlg/filechooser.h"
#include "modeldlg/objectkinds.h"
#include "platform/cp1252.h"

namespace {

// An editable combo box would by default add typed text to its list on Enter; NoInsert keeps the
// list to the entries given in code.
QComboBox* MakeCombo(QWidget* parent, const char* name, bool editable)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(editable);
    if (editable)
        combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

} // namespace

CAddEventDlg::CAddEventDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("id_344"));
    setWindowTitle(tr("Add Event"));

    m_event = MakeCombo(this, "id_391", false);
    m_action = MakeCombo(this, "id_183", false);
    // The index of an entry is its action number.
    m_action->addItems({tr("Show"), tr("Hide"), tr("Move"), tr("Set Image"), tr("Javascript Function"), tr("Play"),
                        tr("Pause"), tr("Stop")});
    m_target = MakeCombo(this, "id_150", false);
    m_left = new CNumberEdit(this);
    m_left->setObjectName(QStringLiteral("id_474"));
    m_left->SetArrowRange(0, 32767);
    m_top = new CNumberEdit(this);
    m_top->setObjectName(QStringLiteral("id_473"));
    m_top->SetArrowRange(0, 32767);
    m_image = new QLineEdit(this);
    m_image->setObjectName(QStringLiteral("id_127"));
    m_browse = new QPushButton(tr("&Browse..."), this);
    m_browse->setObjectName(QStringLiteral("id_128"));
    m_script = MakeCombo(this, "id_200", true);
    // These are only starting points: the box is editable, and accept reads its text rather than
    // its index.
    m_script->addItems(ScriptSuggestions());
    m_label1 = new QLabel(this);
    m_label1->setObjectName(QStringLiteral("id_246"));
    m_label2 = new QLabel(this);
    m_label2->setObjectName(QStringLiteral("id_247"));

    auto* eventLabel = new QLabel(tr("&Event:"), this);
    eventLabel->setBuddy(m_event);
    auto* actionLabel = new QLabel(tr("&Action:"), this);
    actionLabel->setBuddy(m_action);
    auto* targetLabel = new QLabel(tr("&Target:"), this);
    targetLabel->setBuddy(m_target);

    // The first parameter row holds whichever of Left, the image or the
    // script the action needs; the second holds Top.
    auto* first = new QHBoxLayout;
    // Hidden widgets take no room in a Qt layout, so the controls that OnActionChange leaves
    // visible share the whole row.
    first->addWidget(m_left);
    first->addWidget(m_image, 1);
    first->addWidget(m_browse);
    first->addWidget(m_script, 1);

    auto* grid = new QGridLayout;
    grid->addWidget(eventLabel, 0, 0);
    grid->addWidget(m_event, 0, 1);
    grid->addWidget(actionLabel, 1, 0);
    grid->addWidget(m_action, 1, 1);
    grid->addWidget(targetLabel, 2, 0);
    grid->addWidget(m_target, 2, 1);
    grid->addWidget(m_label1, 3, 0);
    grid->addLayout(first, 3, 1);
    grid->addWidget(m_label2, 4, 0);
    grid->addWidget(m_top, 4, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addWidget(MakeOkCancelButtons(this));
    setMinimumWidth(440);

    // Connected after the actions were added, so filling the list does not trigger the handler;
    // InitDialog makes the first call itself.
    connect(m_action, &QComboBox::currentIndexChanged, this, &CAddEventDlg::OnActionChange);
    connect(m_browse, &QPushButton::clicked, this, &CAddEventDlg::OnBrowse);
}

QStringList CAddEventDlg::ScriptSuggestions()
{
    // These strings are script code, not interface text, so they are not passed through tr().
    return {QStringLiteral("alert('enter your message');"), QStringLiteral("history.back();"),
            QStringLiteral("window.close();"), QStringLiteral("window.open('http://www.example.com');"),
            QStringLiteral("window.print();"), QStringLiteral("window.reload(true);")};
}

void CAddEventDlg::InitDialog()
{
    if (!m_bNew)
        setWindowTitle(tr("Edit Event"));

    // An action number outside the list falls back to the first entry: with eight actions, both -1
    // and 8 select Show.
    m_action->setCurrentIndex(m_nAction >= 0 && m_nAction < m_action->count() ? m_nAction : 0);
    m_left->setValue(m_nX);
    m_top->setValue(m_nY);
    m_image->setText(displayText(m_strImage));
    m_script->setEditText(displayText(m_strScript));

    QStringList targets;
    // Without a document the target list stays empty, and accept then keeps the target that was
    // loaded.
    if (m_pDocument) {
        for (const auto& obj : m_pDocument->GetObjects()) {
            if (IsObjectOfClass(obj.get(), "CWebBookmark") || IsObjectOfClass(obj.get(), "CWebFilePublisher"))
                continue;
            targets << displayText(obj->GetName());
        }
    }
    targets.sort(Qt::CaseInsensitive);
    m_target->clear();
    m_target->addItems(targets);
    // The match ignores case. A name that is not found gives -1, which leaves the box without a
    // selection; accept relies on that to tell an unknown target from a chosen one.
    m_target->setCurrentIndex(m_target->findText(displayText(m_strTarget), Qt::MatchFixedString));

    // Sorting works on a copy, so m_eventNames keeps the order it was given in.
    QStringList events = m_eventNames;
    events.sort(Qt::CaseInsensitive);
    m_event->clear();
    m_event->addItems(events);
    const int current = m_event->findText(displayText(m_strEvent), Qt::MatchFixedString);
    // Unlike the target, an unknown event name selects the first event; -1 remains only when there
    // are no events at all.
    m_event->setCurrentIndex(current >= 0 ? current : (events.isEmpty() ? -1 : 0));

    // Needed even though the combo box is connected: setCurrentIndex emits nothing when the index
    // stays the same, so an entry with action 0 would otherwise open with every parameter control
    // showing.
    OnActionChange();
}

int CAddEventDlg::DoModal()
{
    InitDialog();
    return exec();
}

void CAddEventDlg::OnActionChange()
{
    // The cast holds only while the order of the list matches the EventAction values, so a new
    // action must be added at the same position in both.
    const auto action = static_cast<EventAction>(m_action->currentIndex());
    const bool move = action == EventAction::Move;
    const bool image = action == EventAction::SetImage;
    const bool script = action == EventAction::Javascript;
    // Controls are only hidden, not cleared, so a value typed for one action is still there when
    // the user switches away and back.
    m_left->setVisible(move);
    m_top->setVisible(move);
    m_image->setVisible(image);
    m_browse->setVisible(image);
    m_script->setVisible(script);
    m_label1->setVisible(move || image || script);
    m_label2->setVisible(move);
    if (move) {
        m_label1->setText(tr("Left:"));
        m_label2->setText(tr("Top:"));
    } else if (image) {
        m_label1->setText(tr("Filename:"));
    } else if (script) {
        m_label1->setText(tr("Javascript:"));
    }
    // A script action is written out as the script alone, without a target. The disabled box keeps
    // its selection, which accept still stores.
    m_target->setEnabled(!script);
}

void CAddEventDlg::OnBrowse()
{
    const QString path = ChooseOpenFile(this, kWebImageFilter);
    // An empty path means that no file was chosen, and the present file name stays.
    if (!path.isEmpty())
        m_image->setText(path);
}

void CAddEventDlg::accept()
{
    // With an empty event list the index is -1, and the event name loaded earlier is kept.
    if (m_event->currentIndex() >= 0)
        m_strEvent = fromQString(m_event->currentText());
    m_nAction = m_action->currentIndex();
    // The parameters are stored whatever the action is, including those whose controls are hidden.
    m_nX = m_left->value();
    m_nY = m_top->value();
    // A target that is not in the list (an object since renamed or deleted)
    // is kept rather than silently emptied.
    if (m_target->currentIndex() >= 0)
        m_strTarget = fromQString(m_target->currentText());
    m_strImage = fromQString(m_image->text());
    m_strScript = fromQString(m_script->currentText());
    // Comes last because it ends exec with the accepted result; the fields must be complete by
    // then.
    QDialog::accept();
}

// Touches only the fields, so it has to run before DoModal for the values to reach the controls.
void CAddEventDlg::ShowEntry(const CEventEx& entry)
{
    m_strEvent = entry.m_strEvent;
    m_nAction = entry.m_nAction;
    m_nX = entry.m_nX;
    m_nY = entry.m_nY;
    m_strTarget = entry.m_strTarget;
    m_strImage = entry.m_strImage;
    m_strScript = entry.m_strScript;
}

// Reads the fields, not the controls, so edits appear here only after accept has run.
void CAddEventDlg::StoreEntry(CEventEx& entry) const
{
    entry.m_strEvent = m_strEvent;
    entry.m_nAction = m_nAction;
    entry.m_nX = m_nX;
    entry.m_nY = m_nY;
    entry.m_strTarget = m_strTarget;
    entry.m_strImage = m_strImage;
    entry.m_strScript = m_strScript;
}
