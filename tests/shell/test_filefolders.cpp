// Where the file dialogs open: Open and Save As beside the page in front,
// else in the folder last used (kept across starts), else in the documents
// folder; Insert Image and the gallery's Select Images likewise for
// pictures; and Select Images is the program's one file dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "canvas/drawtool.h"
#include "canvas/veltranoview.h"
#include "model/veltranodoc.h"
#include "modeldlg/filechooser.h"
#include "objects/galleries/gallerypages.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/userfolders.h"
#include "shell/childframe.h"
#include "shell/commandids.h"
#include "shell/commandrouter.h"
#include "shell/mainframe.h"
#include "shell/pageplaceholderview.h"
#include "shell/veltranoapp.h"
#include "shell_env.h"

namespace {

using shell_test::FakeShellUi;
using shell_test::TempHome;

class FileFolders : public testing::Test
{
protected:
    void SetUp() override
    {
        CDrawTool::ResetState();
        CVeltranoView::InstallAsPageView();
        AppProfile().WriteProfileInt(kSettingsSection, "ShowNewPage", 0);
    }
    void TearDown() override
    {
        SetPageViewFactory(nullptr);
        CDrawTool::ResetState();
    }
    QString Folder(const QString& name)
    {
        const QString folder = m_home.Path() + QLatin1Char('/') + name;
        EXPECT_TRUE(QDir().mkpath(folder));
        return folder;
    }
    static QString MakePage(const QString& folder, const QString& name)
    {
        CVeltranoDoc doc;
        const QString path = folder + QLatin1Char('/') + name;
        EXPECT_TRUE(doc.SaveToFile(paths::FromDiskPath(path)));
        return path;
    }
    static QString MakePicture(const QString& folder, const QString& name)
    {
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const QString path = folder + QLatin1Char('/') + name;
        EXPECT_TRUE(picture.save(path, "PNG"));
        return path;
    }
    // Runs the command, cancelling the dialog it shows; the folder that dialog was given.
    QString FolderAskedBy(CVeltranoApp& app, int command)
    {
        const int before = m_ui.fileDialogFolders.size();
        app.MainFrame()->Router()->Execute(command);
        EXPECT_EQ(m_ui.fileDialogFolders.size(), before + 1);
        return m_ui.fileDialogFolders.value(before);
    }
    QString Documents() const { return m_home.Documents() + QStringLiteral("/Veltrano"); }

    TempHome m_home;
    FakeShellUi m_ui;
};

TEST_F(FileFolders, OpenAndSaveAsStartBesideThePageInFrontElseWhereTheLastPageWent)
{
    const QString a = Folder(QStringLiteral("a")), b = Folder(QStringLiteral("b"));
    const QString first = MakePage(a, QStringLiteral("first.wzq"));
    {
        CVeltranoApp app;
        ASSERT_TRUE(app.InitInstance({}));
        // Nothing open, nothing chosen yet: the documents folder.
        EXPECT_EQ(FolderAskedBy(app, cmd::Open), Documents());

        m_ui.fileAnswers.push_back(first);
        app.MainFrame()->Router()->Execute(cmd::Open);
        ASSERT_EQ(app.PageFrames().size(), 1u);
        EXPECT_EQ(FolderAskedBy(app, cmd::Open), a) << "beside the page in front";

        // A new page has no folder of its own: Save As offers its name in the folder last used.
        app.MainFrame()->Router()->Execute(cmd::NewBlankPage);
        m_ui.fileAnswers.push_back(b + QStringLiteral("/second.wzq"));
        app.MainFrame()->Router()->Execute(cmd::SaveAs);
        EXPECT_EQ(m_ui.fileDialogFolders.last(), a + QStringLiteral("/Untitled1"));
        ASSERT_TRUE(QFile::exists(b + QStringLiteral("/second.wzq")));
        EXPECT_EQ(FolderAskedBy(app, cmd::SaveAs), b + QStringLiteral("/second.wzq"));

        // The page in front decides, whichever was chosen last.
        app.MainFrame()->ActivatePageFrame(app.PageFrames()[0]);
        EXPECT_EQ(FolderAskedBy(app, cmd::Open), a);
        for (CChildFrame* frame : app.PageFrames())
            frame->SetSkipSavePrompt(true);
        app.MainFrame()->close();
    }
    // The next start remembers the folder last chosen, while it exists.
    {
        CVeltranoApp app;
        ASSERT_TRUE(app.InitInstance({}));
        EXPECT_EQ(FolderAskedBy(app, cmd::Open), b);
        ASSERT_TRUE(QDir(b).removeRecursively());
        EXPECT_EQ(FolderAskedBy(app, cmd::Open), Documents());
        app.MainFrame()->close();
    }
}

TEST_F(FileFolders, InsertImageStartsBesideThePageInFrontElseWhereTheLastPictureCameFrom)
{
    const QString pages = Folder(QStringLiteral("site")), shots = Folder(QStringLiteral("shots"));
    const QString page = MakePage(pages, QStringLiteral("page.wzq"));
    const QString picture = MakePicture(shots, QStringLiteral("shot.png"));
    CVeltranoApp app;
    ASSERT_TRUE(app.InitInstance({}));
    ASSERT_NE(app.OpenDocumentFile(page), nullptr);
    auto* view = dynamic_cast<CVeltranoView*>(app.MainFrame()->ActivePageFrame()->GetView());
    ASSERT_NE(view, nullptr);

    m_ui.fileAnswers.push_back(picture);
    view->OnToolCommand(5003);
    EXPECT_EQ(m_ui.fileDialogFolders.last(), pages);
    EXPECT_EQ(view->GetDocument()->GetObjectCount(), 1);

    // An unsaved page in front: the folder the last picture came from.
    app.MainFrame()->Router()->Execute(cmd::NewBlankPage);
    auto* fresh = dynamic_cast<CVeltranoView*>(app.MainFrame()->ActivePageFrame()->GetView());
    ASSERT_NE(fresh, nullptr);
    fresh->OnToolCommand(5003);
    EXPECT_EQ(m_ui.fileDialogFolders.last(), shots);

    // That folder gone: the user's pictures folder, or the documents folder
    // without one; never the program's working folder.
    ASSERT_TRUE(QDir(shots).removeRecursively());
    fresh->OnToolCommand(5003);
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString start = m_ui.fileDialogFolders.last();
    EXPECT_TRUE(start == pictures || start == userfolders::MyDocumentsFolder()) << start.toStdString();
    EXPECT_NE(start, QDir::currentPath());
    EXPECT_NE(start, QString());
    for (CChildFrame* frame : app.PageFrames())
        frame->SetSkipSavePrompt(true);
    app.MainFrame()->close();
}

// The gallery's Select Images is the dialog Open shows (the same kind, the
// same remembered size) but takes several files, and opens where pictures do.
TEST_F(FileFolders, SelectImagesIsTheProgramsFileDialogWithSeveralFiles)
{
    const QString shots = Folder(QStringLiteral("shots"));
    MakePicture(shots, QStringLiteral("one.png"));
    MakePicture(shots, QStringLiteral("two.png"));
    RememberFolder(FileKind::Pictures, shots + QStringLiteral("/one.png"));

    struct Seen
    {
        QString name, directory;
        QFileDialog::FileMode mode = QFileDialog::AnyFile;
        QSize size;
    };
    std::vector<Seen> seen;
    m_ui.dialogAnswer = [&seen, &shots](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if (!files)
            return int(QDialog::Rejected);
        seen.push_back({dialog->objectName(), files->directory().absolutePath(), files->fileMode(), dialog->size()});
        if (files->fileMode() != QFileDialog::ExistingFiles)
            return int(QDialog::Rejected);
        files->selectFile(QStringLiteral("\"%1/one.png\" \"%1/two.png\"").arg(shots));
        static_cast<QDialog*>(files)->accept();   // the dialog checks the files first
        return files->result();
    };
    // The size a user gave the Open dialog last time.
    AppProfile().WriteProfileString("DialogSizes", "FileDialog", "1000,640");
    m_ui.CShellUi::OpenFileName(nullptr, QStringLiteral("Open"), shots, QString());

    CGalleryImagesPage page(GalleryValues(), false);
    page.OnInitPage();
    // A dialog of another kind would wait for a hand: it is closed, and the test fails.
    QTimer::singleShot(3000, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    page.findChild<QPushButton*>("id_1239")->click();

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].name, seen[0].name);
    EXPECT_EQ(seen[1].size, seen[0].size);
    EXPECT_EQ(seen[1].size, QSize(1000, 640));
    EXPECT_EQ(seen[1].mode, QFileDialog::ExistingFiles);
    EXPECT_EQ(seen[1].directory, shots);
    // A dialog given no folder opens where pages do, not in the working folder.
    const QString site = Folder(QStringLiteral("site"));
    RememberFolder(FileKind::Pages, MakePage(site, QStringLiteral("page.wzq")));
    m_ui.CShellUi::OpenFileNames(nullptr, QString(), QString(), QString());
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].directory, site);

    auto* list = page.findChild<QTreeWidget*>("id_287");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(CGalleryImagesPage::ColFile), QStringLiteral("one.png"));
    EXPECT_EQ(list->topLevelItem(1)->text(CGalleryImagesPage::ColFile), QStringLiteral("two.png"));
}

// The dialogs' own question (a page's background picture, a link's file)
// opens where Insert Image or Open would, and remembers what was chosen.
TEST_F(FileFolders, TheDialogsOwnFileQuestionStartsWherePicturesOrPagesDo)
{
    const QString shots = Folder(QStringLiteral("shots")), site = Folder(QStringLiteral("site"));
    const QString other = Folder(QStringLiteral("other"));
    const QString picture = MakePicture(other, QStringLiteral("back.png"));
    RememberFolder(FileKind::Pictures, MakePicture(shots, QStringLiteral("old.png")));
    RememberFolder(FileKind::Pages, MakePage(site, QStringLiteral("old.wzq")));

    struct Case
    {
        const char* filter;
        QString start;
        QString choose;   // empty: Cancel
    };
    const Case cases[] = {
        {kWebImageFilter, shots, QString()},
        {"HTML Files (*.htm,*.html)|*.htm;*.html|All Files (*.*)|*.*||", site, QString()},
        {kWebImageFilter, shots, picture},
        {kWebImageFilter, other, QString()},   // the folder chosen last time
    };
    for (const Case& c : cases) {
        QString seen;
        QTimer::singleShot(50, [&seen, &c] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen = dialog->directory().absolutePath();
            if (c.choose.isEmpty()) {
                dialog->reject();
                return;
            }
            // The way a user types a whole path into the name field.
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(c.choose);
            static_cast<QDialog*>(dialog)->accept();
        });
        const QString chosen = ChooseOpenFile(nullptr, c.filter);
        EXPECT_EQ(seen, c.start) << c.filter;
        EXPECT_EQ(chosen, c.choose);
    }
}

// A folder is remembered once a page was written into it or read from it:
// a Save As that could not write (root may write anywhere a disk allows, so
// the targets fail for other reasons), an Open of a file that is no page
// and a cancelled dialog leave the folder the next Open starts in as it was.
TEST_F(FileFolders, OnlyAFolderWrittenToOrReadFromIsWhereTheNextOpenStarts)
{
    const QString good = Folder(QStringLiteral("good")), bad = Folder(QStringLiteral("bad"));
    ASSERT_TRUE(QDir().mkpath(bad + QStringLiteral("/taken.wzq")));
    const QString notAPage = bad + QStringLiteral("/notes.wzq");
    {
        QFile file(notAPage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("plain words, no page");
    }
    struct Case
    {
        const char* what;
        int command;
        QString answer;
    };
    const Case cases[] = {
        {"Save As onto a folder's name", cmd::SaveAs, bad + QStringLiteral("/taken.wzq")},
        {"Save As with a name longer than a file name may be", cmd::SaveAs,
         bad + QLatin1Char('/') + QString(300, QLatin1Char('n')) + QStringLiteral(".wzq")},
        {"Save As into a folder no one may create files in", cmd::SaveAs, QStringLiteral("/proc/page.wzq")},
        {"Open of a file that is no page", cmd::Open, notAPage},
        {"Save As cancelled", cmd::SaveAs, QString()},
    };
    CVeltranoApp app;
    ASSERT_TRUE(app.InitInstance({}));
    app.MainFrame()->Router()->Execute(cmd::NewBlankPage);
    m_ui.fileAnswers.push_back(good + QStringLiteral("/first.wzq"));
    app.MainFrame()->Router()->Execute(cmd::SaveAs);
    ASSERT_TRUE(QFile::exists(good + QStringLiteral("/first.wzq")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RememberFolder(FileKind::Pages, good + QStringLiteral("/first.wzq"));
        // An unsaved page in front: the dialogs start in the folder remembered.
        app.MainFrame()->Router()->Execute(cmd::NewBlankPage);
        m_ui.messages.clear();
        m_ui.fileAnswers = {c.answer};
        app.MainFrame()->Router()->Execute(c.command);
        EXPECT_EQ(m_ui.messages.size(), c.answer.isEmpty() ? 0 : 1) << m_ui.messages.join('|').toStdString();
        EXPECT_EQ(FolderAskedBy(app, cmd::Open).toStdString(), good.toStdString());
    }
    // A page read from a folder makes it the one remembered.
    const QString other = Folder(QStringLiteral("other"));
    m_ui.fileAnswers = {MakePage(other, QStringLiteral("read.wzq"))};
    app.MainFrame()->Router()->Execute(cmd::Open);
    app.MainFrame()->Router()->Execute(cmd::NewBlankPage);
    EXPECT_EQ(FolderAskedBy(app, cmd::Open).toStdString(), other.toStdString());
    for (CChildFrame* frame : app.PageFrames())
        frame->SetSkipSavePrompt(true);
    app.MainFrame()->close();
}

// Pictures likewise: a file that Insert Image or Select Images could not read
// as a picture, or a cancelled choice, leaves the pictures' folder as it was.
TEST_F(FileFolders, OnlyAFolderAPictureWasReadFromIsWherePicturesAreLookedForNext)
{
    const QString shots = Folder(QStringLiteral("shots")), junk = Folder(QStringLiteral("junk"));
    const QString picture = MakePicture(shots, QStringLiteral("shot.png"));
    const QString notAPicture = junk + QStringLiteral("/notes.png");
    {
        QFile file(notAPicture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("plain words, no picture");
    }
    CVeltranoApp app;
    ASSERT_TRUE(app.InitInstance({}));
    app.MainFrame()->Router()->Execute(cmd::NewBlankPage);
    auto* view = dynamic_cast<CVeltranoView*>(app.MainFrame()->ActivePageFrame()->GetView());
    ASSERT_NE(view, nullptr);
    m_ui.fileAnswers.push_back(picture);
    view->OnToolCommand(5003);
    ASSERT_EQ(view->GetDocument()->GetObjectCount(), 1);

    for (const QString& answer : {notAPicture, QString()}) {
        SCOPED_TRACE(answer.isEmpty() ? "Insert Image cancelled" : "Insert Image of a file that is no picture");
        RememberFolder(FileKind::Pictures, picture);
        m_ui.fileAnswers = {answer};
        view->OnToolCommand(5003);
        EXPECT_EQ(view->GetDocument()->GetObjectCount(), 1);
        view->OnToolCommand(5003);
        EXPECT_EQ(m_ui.fileDialogFolders.last().toStdString(), shots.toStdString());
    }

    // The gallery's Select Images refuses the file and keeps the folder.
    RememberFolder(FileKind::Pictures, picture);
    m_ui.dialogAnswer = [&notAPicture](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if (!files)
            return int(QDialog::Rejected);
        files->selectFile(QStringLiteral("\"%1\"").arg(notAPicture));
        static_cast<QDialog*>(files)->accept();
        return files->result();
    };
    CGalleryImagesPage page(GalleryValues(), false);
    page.OnInitPage();
    page.findChild<QPushButton*>("id_1239")->click();
    EXPECT_EQ(page.findChild<QTreeWidget*>("id_287")->topLevelItemCount(), 0);
    m_ui.dialogAnswer = nullptr;
    view->OnToolCommand(5003);
    EXPECT_EQ(m_ui.fileDialogFolders.last().toStdString(), shots.toStdString());
    for (CChildFrame* frame : app.PageFrames())
        frame->SetSkipSavePrompt(true);
    app.MainFrame()->close();
}

} // namespace
