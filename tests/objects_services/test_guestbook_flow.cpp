// The guestbook on a real canvas: insert it, change it in its sheet, undo
// and redo, save, reopen and publish.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <functional>
#include <memory>

#include "canvas/canvassettings.h"
#include "canvas/drawtool.h"
#include "canvas/veltranoview.h"
#include "guestbook_env.h"
#include "model/veltranodoc.h"
#include "modeldlg/propertysheet.h"
#include "objects/services/passwordhash.h"
#include "objects/services/webguestbook.h"
#include "output/publishcommand.h"
#include "platform/paths.h"
#include "shell/appsettings.h"
#include "shell/shellui.h"

using namespace guestbook_test;

namespace {

// Answers the property sheet through a function each test sets, and collects message texts where a
// real shell would stop and wait for the user.
class AnsweringUi : public CShellUi
{
public:
    int Exec(QDialog* dialog) override
    {
        auto* sheet = qobject_cast<CPropertySheet*>(dialog);
        return sheet && sheetAnswer ? sheetAnswer(sheet) : QDialog::Rejected;
    }
    QMessageBox::StandardButton Message(QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                        QMessageBox::StandardButtons) override
    {
        // Keeping the text lets a test count the messages; returning Ok lets the calling code go
        // on at once.
        messages << text;
        return QMessageBox::Ok;
    }
    std::function<int(CPropertySheet*)> sheetAnswer;
    QStringList messages;
};

// A file that cannot be opened gives an empty array. That would also satisfy a check that some
// text is absent, so such checks need one beside them that expects text to be present.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(GuestbookFlow, InsertEditUndoSaveReopenPublish)
{
    // The settings and the tool state are shared by the whole process, so both are reset first to
    // keep an earlier test from affecting this one.
    CanvasSettings() = CAppSettings();
    CDrawTool::ResetState();
    AnsweringUi ui;
    SetShellUi(&ui);
    CVeltranoDoc doc;
    auto view = std::make_unique<CVeltranoView>(&doc);
    view->resize(600, 400);
    view->show();
    view->OnInitialUpdate();

    // Choosing this tool places the guestbook straight away: the object count is 1 without a mouse
    // drag.
    view->OnToolCommand(5047);
    ASSERT_EQ(doc.GetObjectCount(), 1);
    auto* gb = static_cast<CWebGuestbook*>(doc.GetObjects().GetTail());
    ASSERT_TRUE(gb->IsKindOf(RUNTIME_CLASS(CWebGuestbook)));
    EXPECT_EQ(gb->GetName(), "Guestbook1");
    // Counted after the insertion, so only the step made by the sheet is measured.
    const int undoBefore = doc.GetUndoCount();

    ui.sheetAnswer = [](CPropertySheet* sheet) {
        sheet->GetPage(0)->findChild<QLineEdit*>("id_108")->setText("Visitors");
        // Clears the reset button's text, which must later keep that button out of the published
        // script.
        sheet->GetPage(0)->findChild<QLineEdit*>("id_5021")->setText("");
        sheet->GetPage(2)->findChild<QLineEdit*>("id_1012")->setText("pa55");
        sheet->GetPage(2)->findChild<QLineEdit*>("id_5027")->setText("visitors.php");
        sheet->accept();
        return sheet->result();
    };
    // The object's rectangle is in page coordinates and the mouse works in client ones. Three
    // pixels in from the corner is inside the object, and the double click runs the sheet to its
    // end before returning.
    const CRect client = view->PageToClient(gb->GetNormalizedRect());
    view->HandleLButtonDblClk(kMkLButton, CPoint(client.left + 3, client.top + 3));
    EXPECT_EQ(gb->GetValues().title, "Visitors");
    EXPECT_EQ(doc.GetUndoCount(), undoBefore + 1);

    view->OnEditUndo();
    ASSERT_EQ(doc.GetObjectCount(), 1);
    EXPECT_EQ(static_cast<CWebGuestbook*>(doc.GetObjects().GetHead())->GetValues().title, "Welcome to my guestbook!");
    view->OnEditRedo();
    // Undo and redo may put another object in the list, so the pointer is fetched again and the
    // old one is not used.
    gb = static_cast<CWebGuestbook*>(doc.GetObjects().GetHead());
    EXPECT_EQ(gb->GetValues().title, "Visitors");

    const QString folder = TempFolder();
    CVeltranoDoc::SetDocumentsFolder(paths::FromDiskPath(folder));
    const CString file = paths::FromDiskPath(folder) + "book.wzq";
    ASSERT_TRUE(doc.OnSaveDocument(file)) << doc.GetLastError().c_str();
    CVeltranoDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(file)) << reopened.GetLastError().c_str();
    ASSERT_EQ(reopened.GetObjectCount(), 1);
    auto* loaded = static_cast<CWebGuestbook*>(reopened.GetObjects().GetHead());
    // Compares two separate documents, so equality shows that the settings went through the file.
    EXPECT_TRUE(loaded->GetValues() == gb->GetValues());
    EXPECT_TRUE(passwordhash::Verify("pa55", loaded->GetValues().adminPassword));

    // Publishes the reopened document, so the output depends on what was saved as well as on the
    // settings made in the sheet.
    const PublishFolder out = WritePublishFolder(reopened, FALSE);
    ASSERT_FALSE(out.folder.IsEmpty());
    EXPECT_TRUE(out.errors.IsEmpty());
    const QByteArray page = ReadFile(paths::ToDiskPath(out.pagePath));
    EXPECT_TRUE(page.contains("src=\"./visitors.php\" frameborder=\"1\"></iframe>"));
    const QByteArray script = ReadFile(paths::ToDiskPath(paths::Join(out.folder, "visitors.php")));
    EXPECT_TRUE(script.contains("define('GB_TITLE', 'Visitors');"));
    EXPECT_FALSE(script.contains("type=\"reset\""));
    EXPECT_FALSE(script.contains("pa55")) << "only the hash is published";

    // The view holds a pointer to the document and goes first; the shell pointer is cleared before
    // the local ui is destroyed.
    view.reset();
    SetShellUi(nullptr);
    CDrawTool::ResetState();
}

// The sheet refuses names that would let the first post overwrite the
// script, or publish the script where a server sends it as text; the
// guestbook keeps its names until OK is pressed with acceptable ones.
TEST(GuestbookFlow, SheetRefusesFileNamesThatLoseTheScript)
{
    CanvasSettings() = CAppSettings();
    CDrawTool::ResetState();
    AnsweringUi ui;
    SetShellUi(&ui);
    CVeltranoDoc doc;
    auto view = std::make_unique<CVeltranoView>(&doc);
    view->resize(600, 400);
    view->show();
    view->OnInitialUpdate();
    view->OnToolCommand(5047);
    ASSERT_EQ(doc.GetObjectCount(), 1);
    auto* gb = static_cast<CWebGuestbook*>(doc.GetObjects().GetTail());
    // Computed once for the whole loop, as the sheets change only names and the object stays where
    // it is.
    const CRect client = view->PageToClient(gb->GetNormalizedRect());
    const int undoBefore = doc.GetUndoCount();

    const struct
    {
        const char* dataFile;
        const char* script;
        // True when OK must close the sheet. The data file is judged against the script name in
        // the same row, so "./guestbook.php" is refused beside guestbook.php but accepted beside
        // book.php. A script name also needs something before ".php".
        bool accepted;
    } cases[] = {
        {"guestbook.php", "guestbook.php", false},
        {"./guestbook.php", "guestbook.php", false},
        {"./GuestBook.PHP", "guestbook.php", false},
        {"./guestbook", "guestbook.php", false},   // ".php" is added to the data file
        {"data/../guestbook.php", "guestbook.php", false},
        {"", "guestbookdb.php", false},            // the default data file
        {"./entries.php", "book.php", true},
        {"./entries.php", "book.txt", false},
        {"./entries.php", "book", false},
        {"./entries.php", "", false},
        {"./entries.php", ".php", false},
        {"./guestbook.php", "book.php", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dataFile) + " / " + c.script);
        // Taken anew for each row, because the accepted rows change the names that later rows
        // start from.
        const GuestbookValues before = gb->GetValues();
        ui.messages.clear();
        bool stayedOpen = false;
        ui.sheetAnswer = [&](CPropertySheet* sheet) {
            QWidget* advanced = sheet->GetPage(2);
            advanced->findChild<QLineEdit*>("id_5024")->setText(QString::fromLatin1(c.dataFile));
            advanced->findChild<QLineEdit*>("id_5027")->setText(QString::fromLatin1(c.script));
            sheet->accept();
            // On a refusal accept() returns without setting the Accepted result, which is how the
            // test sees that the sheet stayed open. Returning that result then ends the dialog as
            // if cancelled.
            stayedOpen = sheet->result() != QDialog::Accepted;
            return sheet->result();
        };
        view->HandleLButtonDblClk(kMkLButton, CPoint(client.left + 3, client.top + 3));
        gb = static_cast<CWebGuestbook*>(doc.GetObjects().GetHead());
        EXPECT_EQ(stayedOpen, !c.accepted);
        // A refusal must explain itself in exactly one message, and an accepted sheet must stay
        // silent.
        EXPECT_EQ(ui.messages.size(), c.accepted ? 0 : 1) << ui.messages.join('\n').toStdString();
        if (c.accepted) {
            EXPECT_EQ(gb->GetValues().dataFile, c.dataFile);
            EXPECT_EQ(gb->GetValues().scriptName, c.script);
        } else {
            EXPECT_TRUE(gb->GetValues() == before) << "a refused sheet changes nothing";
        }
    }
    // Two rows are accepted and add one step each; the ten refused ones must leave the undo list
    // alone.
    EXPECT_EQ(doc.GetUndoCount(), undoBefore + 2) << "one step for each accepted sheet";

    view.reset();
    SetShellUi(nullptr);
    CDrawTool::ResetState();
}

} // namespace
