#pragma once
// The editor's main window: one HTML file edited as plain text, a preview
// tab, the menus, the tool bar and the status bar. It owns the four small
// windows (options, about, what's new, readme), made once at start.
#include <QMainWindow>
#include <QString>
#include <memory>

#include "textfile.h"

namespace previewcopy {
class PreviewFile;
}
namespace previewscheme {
class Server;
}

class FindReplaceDialog;
class QAction;
class QColorDialog;
class QFileDialog;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QTabWidget;
class QThreadPool;
class QToolBar;
class QTimer;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;
class Tfrmnew;
class Tfrmopt;
class Tfrmoprg;
class Tfrmread;

class TfrmHlavni : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfrmHlavni(QWidget* parent = nullptr);
    ~TfrmHlavni() override;

    // Full path of the edited file; empty for a text never saved.
    QString CurrentFileName;

    QPlainTextEdit* Editor() const { return m_richEdit; }
    // The preview's browser view; null until the engine was started.
    QWebEngineView* Browser() const { return m_browser; }
    // Starts the preview's browser engine (its profile and page) and makes
    // the preview's view, hidden in its tab, once nobody has typed, clicked
    // or scrolled for idleMs. Starting the engine holds the window for a few
    // tenths of a second whenever it happens; done while the user reads or
    // thinks, the first switch to the preview no longer waits for it, nor
    // for the view.
    void StartEngineWhenIdle(int idleMs = 400);
    // True once the engine was started, ahead of time or by the preview.
    bool EngineStarted() const { return m_page != nullptr; }
    QTabWidget* Pages() const { return m_pages; }
    QLabel* StatusPanel() const { return m_statusPanel; }
    QColorDialog* ColorDialog() const { return m_colorDialog; }
    FindReplaceDialog* FindDialog() const { return m_findDialog; }
    FindReplaceDialog* ReplaceDialog() const { return m_replaceDialog; }
    QPrinter* Printer() const { return m_printer.get(); }
    Tfrmopt* OptionsForm() const { return m_frmopt; }
    Tfrmoprg* AboutForm() const { return m_frmoprg; }
    Tfrmnew* WhatsNewForm() const { return m_frmnew; }
    Tfrmread* ReadmeForm() const { return m_frmread; }

    // The editor's look, as the options window reads and sets it.
    QColor EditorBackground() const;
    QColor EditorTextColor() const;
    void SetEditorColors(const QColor& background, const QColor& text);
    void SetEditorTextColor(const QColor& text);
    bool WordWrap() const;
    void SetWordWrap(bool wrap);
    bool StatusBarShown() const;
    void SetStatusBarShown(bool shown);
    bool ToolBarShown() const;
    void SetToolBarShown(bool shown);

    // The private file the preview writes the text to; empty until the tab
    // was opened.
    QString PreviewFilePath() const { return m_previewPath; }
    // Names this editor among all running editors: in its preview file's
    // folder and in the preview's addresses.
    QString EditorName() const { return m_editorName; }
    // The editor's text as it is written to the file: lines joined by '\n',
    // every character kept (QPlainTextEdit::toPlainText turns non-breaking
    // spaces into plain ones).
    QString EditorText() const;
    // The file as read or last saved: its encoding, line ends and bytes.
    const TextFile& File() const { return m_file; }

    // Loads a file into the editor and the preview; false (after telling
    // the user) when it cannot be read.
    bool OpenFile(const QString& path);
    // Prints the editor's text on printer.
    void PrintTo(QPrinter* printer);
    // The status panel shows the hint of the menu item or button under the mouse.
    void DisplayHint(const QString& hint);

public slots:
    void Nov1Click();
    void Otevt1Click();
    bool Uloit1Click();
    bool UloitJako1Click();
    void NastavenTisku1Click();
    void Tisk1Click();
    void Konec1Click();
    // The Edit commands act on what the window shows: the source text, or
    // the page in the preview, as a browser acts on it (copy and select all
    // on the page; cut, paste and undo only in a field of the page).
    void Zpt1Click();
    void Vyjmout1Click();
    void Koprovat1Click();
    void Vloit1Click();
    void Vybratvs1Click();
    void Najt1Click();
    void Nahradit1Click();
    void InformlistaClick(bool checked);
    void Panelnstroj1Click(bool checked);
    void Konfigurovat1Click();
    void Readme1Click();
    void Cojenovho1Click();
    void Oprogramu1Click();
    void PageControl1Change(int index);
    void FindDialog1Find();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildActions();
    void BuildMenus();
    void BuildToolBar();
    void BuildPages();
    // Starts the browser engine with this editor's profile and page, once;
    // false when the engine cannot be started.
    bool StartEngine();
    // Makes the preview tab's browser view, once; false when the engine
    // cannot be started.
    bool CreateBrowser();
    void BuildDialogs();
    void FormCreate();
    // True when the program may end; writes the settings and removes the
    // preview file (when the options say so) only then.
    bool FormClose();
    // Asks whether a modified text is to be saved; false when the user
    // cancels or the text could not be saved.
    bool AskToSaveModified();
    bool UlozSoubor(const QString& path);
    void Otevri();
    void SetCaption(const QString& fileName);
    QString StartFolder() const;
    // Writes the text to this editor's preview file and shows it in the
    // preview; false (after telling the user) when it cannot be written.
    bool WritePreviewFile();
    void ReportPreviewNotWritten(const QString& path, const QString& error);
    // The editor's text from the document's raw text, whose paragraphs are
    // separated by U+2029.
    static QString TextOfRaw(QString raw);
    // The preview's page when the preview tab is shown, else null.
    QWebEnginePage* ShownPage() const;
    bool FindFrom(FindReplaceDialog* dialog, qsizetype from);
    void ReplaceOne();
    void ReplaceAll();

    QAction* Action(const char* name, const QString& caption, const QString& hint);

    QPlainTextEdit* m_richEdit = nullptr;
    QWebEngineView* m_browser = nullptr;
    QTabWidget* m_pages = nullptr;
    QToolBar* m_toolBar = nullptr;
    QLabel* m_statusPanel = nullptr;
    QMenu* m_popup = nullptr;
    QAction* m_statusBarItem = nullptr;
    QAction* m_toolBarItem = nullptr;
    QColorDialog* m_colorDialog = nullptr;
    FindReplaceDialog* m_findDialog = nullptr;
    FindReplaceDialog* m_replaceDialog = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    Tfrmopt* m_frmopt = nullptr;
    Tfrmoprg* m_frmoprg = nullptr;
    Tfrmnew* m_frmnew = nullptr;
    Tfrmread* m_frmread = nullptr;
    TextFile m_file;
    // Characters the user was told are written as references.
    QStringList m_toldReferenced;
    QString m_editorName;
    std::unique_ptr<previewcopy::PreviewFile> m_previewFile;
    QString m_previewPath;
    // Makes and writes the preview's bytes, one text after the other.
    std::unique_ptr<QThreadPool> m_previewWriter;
    // The preview's engine profile of its own, which serves the preview's
    // addresses of this editor alone.
    QWebEngineProfile* m_profile = nullptr;
    previewscheme::Server* m_previewServer = nullptr;
    // The preview's page, made with the engine and shown by m_browser.
    QWebEnginePage* m_page = nullptr;
    // Runs out when the user has left the window alone long enough to start
    // the engine ahead of time; null when nothing waits.
    QTimer* m_engineIdle = nullptr;
    bool m_ended = false;
};
