// The HTML import as the program runs it: from its module, loaded the first
// time the command is used, so the browser engine is mapped only from then
// on; a module that cannot be found is reported when the command is used.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "model/veltranodoc.h"
#include "objects/text/webtext.h"
#include "platform/cp1252.h"
#include "program_env.h"
#include "shell/commandids.h"
#include "shell/commandrouter.h"
#include "shell/importhtmlmodule.h"
#include "platform/loadablemodule.h"
#include "shell/mainframe.h"
#include "shell/pagecommandcalls.h"

using namespace program_test;

namespace {

bool Mapped(const QByteArray& library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

// Sets the module folders for one test and puts the old setting back.
class ModuleFolders
{
public:
    explicit ModuleFolders(const QString& folders)
        : m_had(qEnvironmentVariableIsSet(modules::kPathVariable)), m_old(qgetenv(modules::kPathVariable))
    {
        qputenv(modules::kPathVariable, folders.toLocal8Bit());
    }
    ~ModuleFolders()
    {
        if (m_had)
            qputenv(modules::kPathVariable, m_old);
        else
            qunsetenv(modules::kPathVariable);
    }

private:
    bool m_had;
    QByteArray m_old;
};

class ImportModule : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // As the program's main registers it.
        RegisterImportHtmlCall(&RunImportHtmlFromModule);
    }
    void TearDown() override
    {
        RegisterImportHtmlCall(nullptr);
        ProgramTest::TearDown();
    }
    // The import itself: shown without being modal, so the test's watchdog
    // leaves it alone; it ends itself once the page is read or refused.
    static int RunImportDialog(QDialog* dialog)
    {
        QEventLoop loop;
        QObject::connect(dialog, &QDialog::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        dialog->show();
        loop.exec();
        return dialog->result();
    }
};

// Declared first: the engine must not be mapped yet when it runs.
TEST_F(ImportModule, MissingOrBrokenModuleIsReportedWhenTheCommandRuns)
{
    QTemporaryDir empty;
    QTemporaryDir broken;
    ASSERT_TRUE(empty.isValid() && broken.isValid());
    const QString brokenFile = broken.filePath(modules::FileName(importmodule::kModule));
    QFile file(brokenFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a shared object");
    file.close();
    const struct {
        QString folder;
        QString said;
    } cases[] = {
        {empty.path(), "The module libveltrano_importhtml.so was not found in " + empty.path() + "."},
        {broken.path(), "The module " + brokenFile + " cannot be loaded: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        ModuleFolders folders(c.folder);
        ui.messages.clear();
        ui.dialogs.clear();
        CVeltranoDoc* before = Doc();
        frame->Router()->UpdateAll();
        ASSERT_TRUE(frame->Router()->Action(cmd::ImportHtml)->isEnabled());
        frame->Router()->Execute(cmd::ImportHtml);
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_TRUE(ui.messages[0].startsWith("The HTML import is not available.\n\n" + c.said))
            << ui.messages[0].toStdString();
        EXPECT_TRUE(ui.dialogs.isEmpty());
        EXPECT_EQ(Doc(), before) << "no page was opened";
    }
    EXPECT_FALSE(Mapped("libQt6WebEngineCore"));
}

TEST_F(ImportModule, FirstImportLoadsTheEngineAndFillsANewPage)
{
    EXPECT_FALSE(Mapped("libQt6WebEngineCore")) << "the engine is mapped before the import ran";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString page = dir.filePath("page.html");
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><head><title>Imported</title></head><body>"
               "<p style=\"position:absolute;left:20px;top:30px;width:200px;margin:0\">Hello</p></body></html>");
    file.close();

    ui.onDialog = [&](QDialog* dialog) {
        if (auto* source = dialog->findChild<QComboBox*>("id_360")) {
            source->setEditText(page);
            dialog->accept();
            return dialog->result();
        }
        return RunImportDialog(dialog);
    };
    CVeltranoDoc* before = Doc();
    frame->Router()->Execute(cmd::ImportHtml);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" ").toStdString();
    ASSERT_EQ(ui.dialogs.size(), 2);
    CVeltranoDoc* imported = Doc();
    ASSERT_NE(imported, before);
    EXPECT_EQ(imported->GetSettings().m_strTitle, CString("Imported"));
    ASSERT_EQ(imported->GetObjectCount(), 1);
    auto* text = dynamic_cast<CWebText*>(imported->ObjectAt(CPoint(30, 40)));
    ASSERT_NE(text, nullptr);
    EXPECT_GE(text->GetHtmlText().Find("Hello"), 0) << text->GetHtmlText().str();
    EXPECT_TRUE(Mapped("libQt6WebEngineCore"));
}

// An empty source box, or a file that is not there: the error once, and no
// new page among the open ones; the source dialog stays open, with what
// was typed, until the user gives up.
TEST_F(ImportModule, NothingToReadOpensNoPage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct
    {
        const char* what;
        QString source;
    } cases[] = {
        {"empty box", QString()},
        {"missing file", dir.filePath("missing.html")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui.messages.clear();
        ui.dialogs.clear();
        bool stayedOpen = false;
        QString kept;
        ui.onDialog = [&](QDialog* dialog) {
            if (auto* source = dialog->findChild<QComboBox*>("id_360")) {
                dialog->show();
                source->setEditText(c.source);
                dialog->accept();
                stayedOpen = dialog->isVisible();
                kept = source->currentText();
                if (stayedOpen)
                    dialog->reject();   // the user gives up
                return dialog->result();
            }
            return RunImportDialog(dialog);
        };
        CVeltranoDoc* before = Doc();
        const size_t open = frame->PageFrames().size();
        frame->Router()->Execute(cmd::ImportHtml);
        Settle();
        EXPECT_EQ(ui.messages, QStringList{"Error while importing HTML!"});
        EXPECT_EQ(ui.dialogs.size(), 1u);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(kept, c.source);
        EXPECT_EQ(frame->PageFrames().size(), open) << "no new page";
        EXPECT_EQ(Doc(), before);
    }
}

} // namespace
