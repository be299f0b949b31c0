// Every dialog and property sheet the program opens, reached the way a user
// reaches them (the commands whose menu text ends in "...", the Properties
// and Object HTML of one object of every kind, and the dialogs that the
// sheets' "..." buttons open), read for labels that would show their '&';
// and the sizes the dialogs open at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>
#include <set>

#include "canvas/canvassettings.h"
#include "canvas/veltranoview.h"
#include "kindsamples.h"
#include "model/veltranodoc.h"
#include "model/webbase.h"
#include "program_env.h"
#include "shell/commandids.h"
#include "shell/commandrouter.h"
#include "shell/commandtable.h"
#include "shell/mainframe.h"

using namespace program_test;

namespace {

// A label shows an '&' as it stands unless it has a buddy (then it marks
// the shortcut) or is rich text ("&&" shows one '&' on purpose).
QStringList LiteralAmpersands(QWidget* window)
{
    QStringList found;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        // A label hidden for good is never seen (one on another tab is).
        if (label->isHidden() && label->testAttribute(Qt::WA_WState_ExplicitShowHide))
            continue;
        QString text = label->text();
        if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
            continue;
        text.replace(QStringLiteral("&&"), QString());
        if (text.contains(QLatin1Char('&')) && !label->buddy())
            found << QStringLiteral("%1 (%2): \"%3\"")
                         .arg(window->windowTitle(), window->objectName(), label->text());
    }
    return found;
}

class Dialogs : public ProgramTest
{
};

TEST_F(Dialogs, NoLabelInAnyDialogShowsItsAmpersand)
{
    QTemporaryDir pictures;
    kindsamples::Context ctx;
    ctx.doc = Doc();
    ctx.view = view;
    ctx.pictureFolder = pictures.path();
    const std::vector<kindsamples::Built> built = kindsamples::BuildEveryKind(ctx);
    ASSERT_FALSE(built.empty());

    QStringList offending;
    std::set<QString> seen;
    auto inspect = [&](QWidget* window) {
        seen.insert(window->windowTitle());
        offending << LiteralAmpersands(window);
    };
    // Within a kind's sheet, the buttons that open a further dialog (their
    // text ends in "...") are pressed, and the dialogs they open read in turn.
    bool explore = false;
    int depth = 0;
    std::set<QString> subDialogs;
    ui.onDialog = [&](QDialog* dialog) {
        inspect(dialog);
        if (explore && depth > 0)
            subDialogs.insert(dialog->windowTitle());
        if (!explore || depth >= 3 || qobject_cast<QFileDialog*>(dialog))
            return int(QDialog::Rejected);
        ++depth;
        QList<QPointer<QPushButton>> buttons;
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            buttons << button;
        for (const QPointer<QPushButton>& button : buttons) {
            if (!button || !button->isEnabled() || button->menu())
                continue;
            if (!button->text().remove(QLatin1Char('&')).endsWith(QStringLiteral("...")))
                continue;
            button->click();
            Settle();
        }
        --depth;
        return int(QDialog::Rejected);
    };
    onUnrouted = inspect;

    // Every kind's sheet with the dialogs reached from it, and its HTML dialog.
    for (const kindsamples::Built& b : built) {
        view->Select(b.object);
        explore = true;
        frame->Router()->Execute(cmd::Properties);
        explore = false;
        frame->Router()->Execute(cmd::ObjectHtml);
    }
    // The hot spots' and the rotator's picture dialogs are among them.
    for (const char* title : {"Add Polygon HotSpot", "Add Image"})
        EXPECT_TRUE(subDialogs.count(QString::fromLatin1(title))) << title;
    // Every command that opens a dialog, with a text object selected and
    // again while it is edited (the text commands need the editor).
    std::vector<int> dialogCommands;
    for (const CommandInfo& info : CommandTable())
        if (QString::fromUtf8(info.text).contains(QStringLiteral("...")))
            dialogCommands.push_back(info.id);
    ASSERT_GT(dialogCommands.size(), 10u);
    CWebBase* text = nullptr;
    for (const kindsamples::Built& b : built)
        if (QString::fromLatin1(b.sample->className) == QStringLiteral("CWebText"))
            text = b.object;
    ASSERT_NE(text, nullptr);
    for (bool editing : {false, true}) {
        for (int id : dialogCommands) {
            view->Select(text);
            if (editing && !view->IsTextEditing()) {
                const CRect client = view->PageToClient(text->GetNormalizedRect());
                view->HandleLButtonDblClk(kMkLButton, CPoint(client.left + 5, client.top + 5));
            }
            frame->Router()->Execute(id);
            Settle();
        }
    }
    // The Customize form is not modal.
    if (QWidget* customize = frame->findChild<QWidget*>(QStringLiteral("customizeDialog"))) {
        inspect(customize);
        customize->close();
    }
    EXPECT_GE(seen.size(), built.size()) << "every kind's sheet and the program's dialogs were opened";
    EXPECT_TRUE(offending.isEmpty()) << offending.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Dialogs, FileDialogsShowTheirColumnsAndKeepTheUsersSize)
{
    QSize opened;
    int nameColumn = 0;
    ui.onDialog = [&](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if (!files)
            return int(QDialog::Rejected);
        opened = files->size();
        if (auto* tree = files->findChild<QTreeView*>())
            nameColumn = tree->header()->sectionSize(0);
        files->resize(1010, 650);
        static_cast<QDialog*>(files)->done(QDialog::Rejected);
        return int(QDialog::Rejected);
    };
    app.OnFileOpen();
    EXPECT_GE(opened.width(), 800);
    EXPECT_GE(opened.height(), 500);
    EXPECT_GE(nameColumn, 300) << "a long file name fits its column";
    app.OnFileOpen();
    EXPECT_EQ(opened, QSize(1010, 650)) << "the size the user left it at";
}

TEST_F(Dialogs, PathFieldsAndListColumnsHaveTheirRoom)
{
    // The browser list's Name column, empty list or not.
    int nameWidth = 0, listWidth = 0;
    ui.onDialog = [&](QDialog* dialog) {
        dialog->show();
        Settle();
        if (auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("id_586"))) {
            nameWidth = list->columnWidth(0);
            listWidth = list->viewport()->width();
        }
        dialog->hide();
        return int(QDialog::Rejected);
    };
    ASSERT_TRUE(frame->Router()->Execute(cmd::EditBrowserList));
    EXPECT_GE(nameWidth, listWidth / 3) << "name " << nameWidth << " of " << listWidth;

    // The image sheet's file field takes the row; its browse button does not.
    QTemporaryDir pictures;
    kindsamples::Context ctx;
    ctx.doc = Doc();
    ctx.view = view;
    ctx.pictureFolder = pictures.path();
    const kindsamples::Sample* sample = kindsamples::Find("CWebImage");
    ASSERT_NE(sample, nullptr);
    CWebBase* image = sample->make(CRect(10, 10, 110, 110), ctx);
    ASSERT_NE(image, nullptr);
    int field = 0, button = 0;
    ui.onDialog = [&](QDialog* dialog) {
        dialog->show();
        Settle();
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("id_127"));
        auto* browse = dialog->findChild<QPushButton*>(QStringLiteral("id_128"));
        if (edit && browse) {
            field = edit->width();
            button = browse->width();
        }
        dialog->hide();
        return int(QDialog::Rejected);
    };
    view->Select(image);
    ASSERT_TRUE(frame->Router()->Execute(cmd::Properties));
    ASSERT_GT(button, 0);
    EXPECT_GE(field, 4 * button) << "field " << field << ", button " << button;
}

} // namespace
