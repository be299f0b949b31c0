/*
 * Shows and edits the properties of five kinds of media object through dialogs built on one base.
 * The base lays out the file row; each derived constructor adds its own rows and then calls Finish
 * for the buttons. SetValues fills the controls before the dialog runs and GetValues reads them
 * back after OK, with the controls as the only state in between. Text goes through Q on the way in
 * and C on the way out, while flags become ticks and return as 0 or 1.
 */
#include "objects/media/mediadlgs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "controls/numberedit.h"
#include "controls/namevaluedlg.h"
#include "objects/images/picturefile.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "shell/shellui.h"

namespace {

// Stored text is Windows-1252; the project's table converts it both ways.
QString Q(const CString& s) { return displayText(s); }
CString C(const QString& s) { return fromQString(s); }
// Flags are ints in the value structs: any nonzero value ticks a box, and a ticked box reads back
// as 1.
int Checked(const QCheckBox* box) { return box->isChecked() ? 1 : 0; }

// An editable, sorted drop-down of the given entries.
QComboBox* MakeCombo(QWidget* parent, const QStringList& entries)
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    // Sorting ignores case and frees callers from listing entries in order: "ShowAll", "NoBorder",
    // "ExactFit" appear as ExactFit, NoBorder, ShowAll.
    QStringList sorted = entries;
    sorted.sort(Qt::CaseInsensitive);
    combo->addItems(sorted);
    return combo;
}

// A stored value selects the entry it equals; any other value stays in the
// field exactly as stored ("window" is not made "Window"), so an untouched
// OK hands back what it was given.
void SetComboText(QComboBox* combo, const CString& value)
{
    const QString text = Q(value);
    // MatchFixedString compares whole strings and by itself ignores case, so the case flag is what
    // keeps "window" from selecting "Window".
    const int index = combo->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index >= 0)
        combo->setCurrentIndex(index);
    // Runs in both cases: without a match the index stays where it was and only the text changes,
    // and GetValues reads that text, not the index.
    combo->setEditText(text);
}

} // namespace

// ------------------------------------------------------------------ shared

CMediaFileDlg::CMediaFileDlg(const QString& title, const QString& fileLabel, const QString& browseLabel,
                             const char* filter, QWidget* parent)
    : QDialog(parent), m_filter(filter)
{
    setWindowTitle(title);
    // Derived constructors go on adding to this form, so the file row comes first in all of the
    // dialogs.
    m_form = new QFormLayout(this);
    auto* row = new QHBoxLayout;
    m_file = new QLineEdit(this);
    auto* browse = new QPushButton(browseLabel, this);
    connect(browse, &QPushButton::clicked, this, &CMediaFileDlg::OnBrowse);
    row->addWidget(m_file);
    row->addWidget(browse);
    // The label's shortcut goes to the file field, not the row around it.
    auto* label = new QLabel(fileLabel, this);
    label->setBuddy(m_file);
    m_form->addRow(label, row);
}

QCheckBox* CMediaFileDlg::AddCheck(const QString& label)
{
    auto* box = new QCheckBox(label, this);
    m_form->addRow(box);
    return box;
}

// Call it last in a derived constructor: the buttons are simply the next row, and a row added
// later would sit beneath them. OK only closes the dialog, so the values have to be read while it
// still exists.
void CMediaFileDlg::Finish()
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_form->addRow(buttons);
}

void CMediaFileDlg::OnBrowse()
{
    // The picker is given the field's present text. An empty result means no file was chosen, and
    // the field keeps what it had.
    const QString path = ShellUi().OpenFileName(this, QString(), m_file->text(), ToQtNameFilters(m_filter));
    if (!path.isEmpty())
        m_file->setText(Q(paths::FromDiskPath(path)));
}

// ------------------------------------------------------------------ Flash

CWebFlashDlg::CWebFlashDlg(QWidget* parent)
    : CMediaFileDlg("Flash Ptoperties", "&Movie:", "&Browse...", "Flash Files (*.swf)|*.swf|All Files (*.*)|*.*||",
                    parent)
{
    m_version = new QLineEdit(this);
    m_form->addRow("&Version:", m_version);
    // The drop-downs only suggest; other typed text is accepted as it stands.
    m_quality = MakeCombo(this, {"AutoLow", "AutoHigh", "Low", "Medium", "High", "Best"});
    m_form->addRow("Q&uality:", m_quality);
    m_scale = MakeCombo(this, {"ShowAll", "NoBorder", "ExactFit"});
    m_form->addRow("&Scale:", m_scale);
    m_windowMode = MakeCombo(this, {"Window", "Opaque", "Transparent"});
    m_form->addRow("&Window Mode:", m_windowMode);
    m_play = AddCheck("&Autostart");
    m_loop = AddCheck("&Loop");
    m_menu = AddCheck("Display Full Me&nu");
    Finish();
}

void CWebFlashDlg::SetValues(const CWebFlash::Values& v)
{
    m_file->setText(Q(v.movie));
    m_version->setText(Q(v.version));
    SetComboText(m_quality, v.quality);
    SetComboText(m_scale, v.scale);
    SetComboText(m_windowMode, v.windowMode);
    m_play->setChecked(v.play != 0);
    m_loop->setChecked(v.loop != 0);
    m_menu->setChecked(v.menu != 0);
}

CWebFlash::Values CWebFlashDlg::GetValues() const
{
    // Starts from a default Values; a field added to the struct needs a line here and in
    // SetValues, or it comes back as its default after OK.
    CWebFlash::Values v;
    v.movie = C(m_file->text());
    v.version = C(m_version->text());
    v.quality = C(m_quality->currentText());
    v.scale = C(m_scale->currentText());
    v.windowMode = C(m_windowMode->currentText());
    v.play = Checked(m_play);
    v.loop = Checked(m_loop);
    v.menu = Checked(m_menu);
    return v;
}

// ------------------------------------------------------------------ plug-in

CWebPluginDlg::CWebPluginDlg(QWidget* parent)
    : CMediaFileDlg("Plugin Properties", "&Filename:", "&Browse...",
                    "Adobe Acrobat Files (*.pdf)|*.pdf|Real Audio Files (*.ra,*.ram,*.rm)|*.ra;*.ram;*.rm|All Files "
                    "(*.*)|*.*||",
                    parent)
{
    m_pluginsPage = new QLineEdit(this);
    m_form->addRow("&Plugin Space:", m_pluginsPage);
    m_autostart = AddCheck("Auto&start");
    m_hidden = AddCheck("&Hide");
    m_loop = AddCheck("&Loop");
    // The parameters are edited inside this widget and pass as one list through SetEntries and
    // GetEntries, so they are read back together with the other fields.
    m_parameters = new CNameValueList("Add Parameter", "Edit Parameter", this);
    m_form->addRow("Parameters", m_parameters);
    Finish();
}

void CWebPluginDlg::SetValues(const CWebPlugin::Values& v)
{
    m_file->setText(Q(v.file));
    m_pluginsPage->setText(Q(v.pluginsPage));
    m_autostart->setChecked(v.autostart != 0);
    m_hidden->setChecked(v.hidden != 0);
    m_loop->setChecked(v.loop != 0);
    m_parameters->SetEntries(v.parameters);
}

CWebPlugin::Values CWebPluginDlg::GetValues() const
{
    CWebPlugin::Values v;
    v.file = C(m_file->text());
    v.pluginsPage = C(m_pluginsPage->text());
    v.autostart = Checked(m_autostart);
    v.hidden = Checked(m_hidden);
    v.loop = Checked(m_loop);
    v.parameters = m_parameters->GetEntries();
    return v;
}

// ------------------------------------------------------------------ QuickTime

CWebQuickTimeDlg::CWebQuickTimeDlg(QWidget* parent)
    : CMediaFileDlg("QuickTime Properties", "&File:", "..",
                    "QuickTime Files (*.mov,*.qt)|*.mov;*.qt|All Files (*.*)|*.*||", parent)
{
    auto* volume = new CNumberEdit(this);
    // Bounds only the arrows; a stored or typed volume outside 0 to 256 is kept as it is, so that
    // an untouched OK does not alter it.
    volume->SetArrowRange(0, 256);
    m_volume = volume;
    m_form->addRow("&Volume:", m_volume);
    m_cache = AddCheck("Keep movie in user's cache");
    m_hidden = AddCheck("Hide all");
    m_controller = AddCheck("Controller");
    m_autoplay = AddCheck("Auto start");
    m_loop = AddCheck("Loop");
    // clicked fires for the user's clicks but not for setChecked, which is why SetValues calls
    // UpdateController itself.
    connect(m_hidden, &QCheckBox::clicked, this, &CWebQuickTimeDlg::UpdateController);
    Finish();
}

// Hiding everything greys the controller box without clearing it. With hidden and controller both
// 1, the box is greyed but still ticked, and GetValues returns 1 for both; unticking "Hide all"
// makes the old choice editable again.
void CWebQuickTimeDlg::UpdateController() { m_controller->setEnabled(!m_hidden->isChecked()); }

void CWebQuickTimeDlg::SetValues(const CWebQuickTime::Values& v)
{
    m_file->setText(Q(v.file));
    m_volume->setValue(v.volume);
    m_cache->setChecked(v.cache != 0);
    m_hidden->setChecked(v.hidden != 0);
    m_controller->setChecked(v.controller != 0);
    m_autoplay->setChecked(v.autoplay != 0);
    m_loop->setChecked(v.loop != 0);
    // Must follow the setChecked on m_hidden, or the box would keep the enabled state of the
    // earlier values.
    UpdateController();
}

CWebQuickTime::Values CWebQuickTimeDlg::GetValues() const
{
    CWebQuickTime::Values v;
    v.file = C(m_file->text());
    v.volume = m_volume->value();
    v.cache = Checked(m_cache);
    v.hidden = Checked(m_hidden);
    v.controller = Checked(m_controller);
    v.autoplay = Checked(m_autoplay);
    v.loop = Checked(m_loop);
    return v;
}

// ------------------------------------------------------------------ RealPlayer

CWebRealPlayerDlg::CWebRealPlayerDlg(QWidget* parent)
    : CMediaFileDlg("RealPlayer Properties", "&Filename:", "&Browse...",
                    "RealAudio and RealVideo Files "
                    "(*.ra,*.rm,*.rv,*.rmvb,*.rmj,*.rms,*.ram,*.rmm,*.rax,*.rvx,*.rp,*.rtx,*.rt,*.rmx)|*.ra;*.rm;*.rv;*."
                    "rmvb;*.rmj;*.rms;*.ram;*.rmm;*.rax;*.rvx;*.rp;*.rtx;*.rt;*.rmx|All Files (*.*)|*.*||",
                    parent)
{
    m_controls = MakeCombo(this, {"ImageWindow", "All", "ControlPanel", "PlayButton", "PlayOnlyButton", "PauseButton",
                                  "StopButton", "FFCtrl", "RWCtrl", "MuteCtrl", "MuteVolume", "VolumeSlider",
                                  "PositionSlider", "TACCtrl", "HomeCtrl", "InfoVolumePanel", "InfoPanel",
                                  "StatusBar", "StatusField", "PositionField"});
    m_form->addRow("&Controls:", m_controls);
    m_console = new QLineEdit(this);
    m_form->addRow("Co&nsole:", m_console);
    m_autostart = AddCheck("&Auto start");
    m_loop = AddCheck("&Loop");
    Finish();
}

void CWebRealPlayerDlg::SetValues(const CWebRealPlayer::Values& v)
{
    m_file->setText(Q(v.file));
    // The typed value stays exactly as stored.
    const int index = m_controls->findText(Q(v.controls), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    // Either branch leaves the stored text in the field: a match such as "StatusBar" is picked by
    // index, while "statusbar" finds no entry and is written in as typed text.
    if (index >= 0)
        m_controls->setCurrentIndex(index);
    else
        m_controls->setEditText(Q(v.controls));
    m_console->setText(Q(v.console));
    m_autostart->setChecked(v.autostart != 0);
    m_loop->setChecked(v.loop != 0);
}

CWebRealPlayer::Values CWebRealPlayerDlg::GetValues() const
{
    CWebRealPlayer::Values v;
    v.file = C(m_file->text());
    // currentText is the text in the field, so a typed name comes back even when no entry has it.
    v.controls = C(m_controls->currentText());
    v.console = C(m_console->text());
    v.autostart = Checked(m_autostart);
    v.loop = Checked(m_loop);
    return v;
}

// ------------------------------------------------------------------ Windows Media

CWebWinMediaDlg::CWebWinMediaDlg(QWidget* parent)
    : CMediaFileDlg(
          "Windows Media Player Properties", "&Filename:", "&Browse...",
          "Audio Files (*.wav,*.snd,*.mp3,*.wma,*.au,*.aifc,*.aiff)|*.wav;*.snd;*.mp3;*.wma;*.au;*.aifc;*.aiff|Midi "
          "Files (*.mid,*.midi)|*.mid;*.midi|Movie Files "
          "(*.mpg,*.mpeg,*.m1v,*.mp2,*.mpa,*.mpe,*.mpv2)|*.mpg;*.mpeg;*.m1v;*.mp2;*.mpa;*.mpe;*.mpv2|Video Files "
          "(*.avi,*.wmv)|*.avi;*.wmv|Windows Media Files "
          "(*.wm,*.wmv,*.asf,*.asx,*.wax,*.wma)|*.wm;*.wmv;*.asf;*.asx;*.wax;*.wma|All Files (*.*)|*.*||",
          parent)
{
    // This kind has only the file and three flags; Finish still comes last to put the buttons
    // beneath them.
    m_autostart = AddCheck("&Autostart");
    m_hidden = AddCheck("&Hide");
    m_loop = AddCheck("&Loop");
    Finish();
}

// Sets the same four controls that GetValues reads. Keep the two in step: a control left out here
// would show its initial state and hand that back on OK.
void CWebWinMediaDlg::SetValues(const CWebWinMedia::Values& v)
{
    m_file->setText(Q(v.file));
    m_autostart->setChecked(v.autostart != 0);
    m_hidden->setChecked(v.hidden != 0);
    m_loop->setChecked(v.loop != 0);
}

CWebWinMedia::Values CWebWinMediaDlg::GetValues() const
{
    CWebWinMedia::Values v;
    v.file = C(m_file->text());
    v.autostart = Checked(m_autostart);
    v.hidden = Checked(m_hidden);
    v.loop = Checked(m_loop);
    return v;
}
