// Steps that do not happen, on a real view with every page-object kind: an
// insertion whose dialog is cancelled or whose answer is refused leaves the
// page as it was, unmarked and with no undo step; an Undo whose step cannot
// be read keeps the page and the selection the user had.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QTest>
#include <functional>
#include <memory>

#include "canvas/canvassettings.h"
#include "canvas/drawtool.h"
#include "canvas/veltranoview.h"
#include "model/veltranodoc.h"
#include "objects/images/imageeffects.h"
#include "objects/images/webimage.h"
#include "objects/tables/webbullets.h"
#include "objects/tables/webtable.h"
#include "objects/text/webtext.h"
#include "platform/archivelimits.h"
#include "platform/paths.h"
#include "shell/appsettings.h"
#include "shell/commandids.h"
#include "support/answeringui.h"
#include "support/kindtestenv.h"
#include "widgetenv.h"

namespace {

const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new WidgetTestEnvironment("test_canvas_kinds"));

// The bulleted list's Insert Item.
constexpr int kInsertBulletItems = 52976;

// Answers every dialog and file dialog as a case says, and counts what was
// asked.
class ScriptedUi : public test_support::AnsweringUi
{
public:
    int Exec(QDialog* dialog) override
    {
        ++asked;
        return AnsweringUi::Exec(dialog);
    }
    QString OpenFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        ++asked;
        return file;
    }
    QStringList OpenFileNames(QWidget*, const QString&, const QString&, const QString&) override
    {
        ++asked;
        return file.isEmpty() ? QStringList() : QStringList{file};
    }

    QString file;   // empty: the file dialog is cancelled
    int asked = 0;
};

using test_support::AcceptNumbers;

class CancelledSteps : public testing::Test
{
protected:
    CancelledSteps()
    {
        CanvasSettings() = CAppSettings();
        CDrawTool::ResetState();
        folder = test_support::TempFolder();
    }
    ~CancelledSteps() override
    {
        view.reset();
        doc.reset();
        CDrawTool::ResetState();
    }

    // A view of 600 x 400 over the page, scrolled down to (0, 300) when the
    // page reaches that far.
    void Show()
    {
        view = std::make_unique<CVeltranoView>(doc.get());
        view->resize(600, 400);
        view->OnInitialUpdate();
        view->show();
        view->ScrollTo(0, 300);
    }
    void NewPage()
    {
        view.reset();
        doc = std::make_unique<CVeltranoDoc>();
        ASSERT_TRUE(doc->OnNewDocument());
        Show();
    }
    // A saved page of a table, a bulleted list and a text low on the page,
    // read back from its file.
    void SavedPage()
    {
        const CString path = paths::FromDiskPath(folder) + "page.wzq";
        if (!QFile::exists(folder + "page.wzq")) {
            CVeltranoDoc page;
            ASSERT_TRUE(page.OnNewDocument());
            auto* table = new CWebTable(CRect(20, 500, 220, 600));
            page.AddObject(table);
            table->SetLayout(2, 2, 1, 0, 1);
            auto* list = new CWebBullets(CRect(260, 500, 460, 600));
            page.AddObject(list);
            list->SetupList(2, BulletDisc, "Arial", 3, 0, CString());
            auto* text = new CWebText(CRect(20, 620, 220, 680));
            page.AddObject(text);
            text->SetHTML("<font face=\"Arial\">Words</font>");
            ASSERT_TRUE(page.OnSaveDocument(path)) << page.GetLastError().str();
        }
        view.reset();
        doc = std::make_unique<CVeltranoDoc>();
        ASSERT_TRUE(doc->OnOpenDocument(path)) << doc->GetLastError().str();
        Show();
    }
    CWebBase* Find(const CRuntimeClass* kind)
    {
        for (const auto& obj : doc->GetObjects())
            if (obj->IsKindOf(kind))
                return obj.get();
        return nullptr;
    }
    // Presses, drags and releases the left button on the view's window.
    void DragOnView(QPoint from, QPoint to)
    {
        QWidget* vp = view->viewport();
        QTest::mousePress(vp, Qt::LeftButton, {}, from);
        QTest::mouseMove(vp, (from + to) / 2);
        QTest::mouseMove(vp, to);
        QTest::mouseRelease(vp, Qt::LeftButton, {}, to);
    }

    QString folder;
    ScriptedUi ui;
    std::unique_ptr<CVeltranoDoc> doc;
    std::unique_ptr<CVeltranoView> view;
};

} // namespace

// Each insertion that asks first, answered with Esc, an empty file choice or
// an answer it refuses, on a new page and on a page read from its file, from
// the Insert menu and by dragging its tool on the scrolled view.
TEST_F(CancelledSteps, CancelledOrRefusedInsertsLeaveThePageUnmarked)
{
    const QString notAPicture = folder + "notes.gif";
    ASSERT_TRUE(test_support::WriteFile(notAPicture, "plain words"));
    const auto tooManyCells = AcceptNumbers({{"columns", 201}, {"rows", 200}});
    enum Prepare { Nothing, SelectTable, SelectList, EditText };
    struct Case
    {
        const char* what;
        int command;
        std::function<int(QDialog*)> answer;
        QString file;
        bool told;          // the user is told why nothing was made
        Prepare prepare = Nothing;
    };
    const Case cases[] = {
        {"table, Esc", 5021, nullptr, {}, false},
        {"table past the cell limit", 5021, tooManyCells, {}, true},
        {"bulleted list, Esc", 5042, nullptr, {}, false},
        {"bulleted list past the cell limit", 5042, AcceptNumbers({{"items", kMaxTableCells / 2 + 1}}), {}, true},
        {"image, file dialog cancelled", 5003, nullptr, {}, false},
        {"image, not a picture", 5003, nullptr, notAPicture, true},
        {"image button, file dialog cancelled", 5025, nullptr, {}, false},
        {"roll-over, file dialog cancelled", 5022, nullptr, {}, false},
        {"image map, file dialog cancelled", 5041, nullptr, {}, false},
        {"ActiveX control, Esc", 5015, nullptr, {}, false},
        {"OLE object, not available", 5037, nullptr, {}, true},
        {"rows and columns, Esc", cmd::InsertRowsCols, nullptr, {}, false, SelectTable},
        {"rows past the cell limit", cmd::InsertRowsCols, AcceptNumbers({{"count", kMaxTableCells}}), {}, true,
         SelectTable},
        {"bullet items, Esc", kInsertBulletItems, nullptr, {}, false, SelectList},
        {"symbol, Esc", cmd::Symbol, nullptr, {}, false, EditText},
    };
    for (const bool saved : {false, true}) {
        for (const bool dragged : {false, true}) {
            for (const Case& c : cases) {
                const bool insertTool = c.command >= cmd::InsertFirst && c.command <= cmd::InsertLast;
                if ((c.prepare != Nothing && !saved) || (dragged && !insertTool))
                    continue;
                SCOPED_TRACE(std::string(c.what) + (saved ? ", saved page" : ", new page") +
                             (dragged ? ", dragged" : ", from the menu"));
                saved ? SavedPage() : NewPage();
                CanvasSettings().m_bEnableDragDrop = dragged;
                if (c.prepare == SelectTable)
                    view->Select(Find(RUNTIME_CLASS(CWebTable)));
                if (c.prepare == SelectList)
                    view->Select(Find(RUNTIME_CLASS(CWebBullets)));
                if (c.prepare == EditText) {
                    Find(RUNTIME_CLASS(CWebText))->OnDoubleClick(view.get());
                    ASSERT_TRUE(view->IsTextEditing());
                    // Opening the editor fits the text's box, which marks the page.
                    doc->SetModifiedFlag(FALSE);
                }
                const std::vector<uint8_t> before = doc->SaveToBytes();
                const int objects = doc->GetObjectCount();
                const int steps = doc->GetUndoCount();
                const bool couldUndo = doc->CanUndo();
                ASSERT_FALSE(doc->IsModified());
                ui.answer = c.answer;
                ui.file = c.file;
                ui.asked = 0;
                ui.messages.clear();

                ASSERT_TRUE(view->OnCommand(c.command));
                if (dragged)
                    DragOnView(QPoint(40, 40), QPoint(240, 200));

                EXPECT_GE(ui.asked + ui.messages.size(), 1) << "the insertion asked or told";
                EXPECT_EQ(ui.messages.size(), c.told ? 1 : 0) << ui.messages.join('|').toStdString();
                EXPECT_FALSE(doc->IsModified());
                EXPECT_EQ(doc->GetObjectCount(), objects);
                EXPECT_TRUE(doc->SaveToBytes() == before) << "the page is as it was";
                EXPECT_EQ(doc->GetUndoCount(), steps);
                EXPECT_EQ(doc->CanUndo(), couldUndo);
                EXPECT_EQ(CDrawTool::CurrentTool(), CDrawTool::kSelectTool);
            }
        }
    }
}

// A click with an insertion tool that is not dragged makes nothing: the page
// stays unmarked, for a kind that asks nothing and for a form control.
TEST_F(CancelledSteps, AClickWithAnInsertionToolLeavesThePageUnmarked)
{
    for (const int command : {5013, 5021, 5007}) {
        SCOPED_TRACE(command);
        SavedPage();
        CanvasSettings().m_bEnableDragDrop = true;
        const std::vector<uint8_t> before = doc->SaveToBytes();
        const int steps = doc->GetUndoCount();
        ui.asked = 0;
        ASSERT_TRUE(view->OnCommand(command));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(300, 40));
        EXPECT_EQ(ui.asked, 0);
        EXPECT_FALSE(doc->IsModified());
        EXPECT_TRUE(doc->SaveToBytes() == before);
        EXPECT_EQ(doc->GetUndoCount(), steps);
    }
}

// The same answers accepted make the object, mark the page and record the
// step: the cases above fail only where the insertion was taken back.
TEST_F(CancelledSteps, AcceptedInsertsMarkThePage)
{
    const QString picture = folder + "dot.bmp";
    QImage dot(4, 4, QImage::Format_RGB32);
    dot.fill(Qt::red);
    ASSERT_TRUE(dot.save(picture));
    struct Case
    {
        int command;
        std::function<int(QDialog*)> answer;
        QString file;
    };
    const Case cases[] = {
        {5021, AcceptNumbers({{"columns", 2}, {"rows", 2}}), {}},
        {5042, AcceptNumbers({{"items", 3}}), {}},
        {5003, nullptr, picture},
    };
    for (const bool dragged : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.command << (dragged ? ", dragged" : ", from the menu"));
            NewPage();
            CanvasSettings().m_bEnableDragDrop = dragged;
            const int steps = doc->GetUndoCount();
            ui.answer = c.answer;
            ui.file = c.file;
            ASSERT_TRUE(view->OnCommand(c.command));
            if (dragged)
                DragOnView(QPoint(40, 40), QPoint(240, 200));
            EXPECT_EQ(doc->GetObjectCount(), 1);
            EXPECT_TRUE(doc->IsModified());
            EXPECT_EQ(doc->GetUndoCount(), steps + 1);
            EXPECT_TRUE(doc->CanUndo());
        }
    }
}

// Undo onto a step whose record the reader refuses (a picture with more
// effects than a page may hold), and Redo onto one: the page stays, the
// user is told, and the objects the user had selected stay selected.
TEST_F(CancelledSteps, UndoOrRedoThatCannotBeReadKeepsTheSelection)
{
    for (const bool redo : {false, true}) {
        SCOPED_TRACE(redo ? "redo" : "undo");
        NewPage();
        ui.messages.clear();
        doc->AddObject(new CWebImage(CRect(10, 320, 60, 370)));
        doc->AddObject(new CWebText(CRect(100, 320, 200, 370)));
        auto image = [&] { return static_cast<CWebImage*>(doc->GetObjects().GetAt(0)); };
        auto overfill = [&] {
            for (DWORD i = 0; i <= kMaxEffects; ++i)
                image()->ApplyEffect(CEffect(2), TRUE);
        };
        // Undo: the step before the last is the unreadable one. Redo: the
        // last step is, and an Undo has gone back before it.
        if (!redo)
            overfill();
        doc->RecordEdit();
        image()->SetRectDirect(CRect(20, 330, 70, 380));
        if (redo)
            overfill();
        doc->RecordEdit();
        if (redo) {
            view->OnEditUndo();
            ASSERT_TRUE(ui.messages.isEmpty()) << ui.messages.join('|').toStdString();
            ASSERT_TRUE(doc->CanRedo());
        }
        CWebBase* first = image();
        CWebBase* second = doc->GetObjects().GetAt(1);
        view->Select(first);
        view->Select(second, true);
        ASSERT_EQ(view->Selection().size(), 2u);
        const std::vector<uint8_t> before = doc->SaveToBytes();
        ui.messages.clear();

        ASSERT_TRUE(view->OnCommand(redo ? cmd::Redo : cmd::Undo));

        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_TRUE(ui.messages[0].contains(QString::fromLatin1(kTooManyEffectsText)))
            << ui.messages[0].toStdString();
        EXPECT_TRUE(doc->SaveToBytes() == before);
        EXPECT_EQ(view->Selection(), (std::vector<CWebBase*>{first, second}));
        CCmdUI remove(cmd::Delete);
        view->OnUpdateCommand(remove);
        EXPECT_TRUE(remove.m_enabled) << "the commands on the selection stay available";
    }
}
