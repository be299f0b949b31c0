// The browser-list dialogs, driven offscreen through their logic.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>

#include "outputtest.h"
#include "output/browserlist.h"
#include "output/dialogs/addbrowserdlg.h"
#include "output/dialogs/editbrowserlistdlg.h"
#include "platform/cp1252.h"
#include "platform/profile.h"

namespace {

// Dialogs are widgets and need an application, so one is built before the tests and released after
// them.
class AppEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // Static, because the application keeps using these after SetUp has returned.
        static int argc = 1;
        static char name[] = "test_output_dialogs";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QApplication> m_app;
};
const auto* const s_env = testing::AddGlobalTestEnvironment(new AppEnvironment);

// Looks a control up by object name at any depth. The result is null if the name is missing or
// belongs to a control of another type.
template <typename T>
T* Child(QWidget* dialog, const char* id)
{
    return dialog->findChild<T*>(QString::fromLatin1(id));
}

// Replaces the program chooser, so no file dialog opens. It notes which command it was given, and
// an empty answer stands for Cancel.
class BrowsingDlg : public CAddBrowserDlg
{
public:
    QString answer;
    QString askedWith;

protected:
    QString ChooseProgram(const QString& current) override
    {
        askedWith = current;
        return answer;
    }
};

// Answers the browser dialog at once instead of running it.
class ScriptedListDlg : public CEditBrowserListDlg
{
public:
    using CEditBrowserListDlg::CEditBrowserListDlg;
    // Must be set before a button that opens the browser dialog is clicked, since calling an empty
    // function throws. Returning true means OK and false means Cancel.
    std::function<bool(CAddBrowserDlg&)> answer;
    // Lets a test prove that a click did not open the dialog at all.
    int runs = 0;

protected:
    bool RunBrowserDialog(CAddBrowserDlg& dialog) override
    {
        ++runs;
        return answer(dialog);
    }
};

// Turns each row into one text such as Zeta=/z, so the order and both columns are compared at
// once.
std::vector<std::string> Rows(const CEditBrowserListDlg& dlg)
{
    std::vector<std::string> rows;
    for (const BrowserEntry& e : dlg.GetRows())
        rows.push_back(e.name.str() + "=" + e.command.str());
    return rows;
}

} // namespace

TEST(AddBrowserDlg, OkNeedsBothFields)
{
    CAddBrowserDlg dlg;
    auto* ok = Child<QPushButton>(&dlg, "id_1");
    auto* name = Child<QLineEdit>(&dlg, "id_142");
    auto* command = Child<QLineEdit>(&dlg, "id_591");
    ASSERT_TRUE(ok && name && command);
    EXPECT_EQ(dlg.windowTitle(), "Add Browser");
    EXPECT_FALSE(ok->isEnabled());
    // One field is not enough. The button is checked after each change, and clearing a field later
    // must disable it again.
    name->setText("Firefly");
    EXPECT_FALSE(ok->isEnabled());
    command->setText("/usr/bin/firefly");
    EXPECT_TRUE(ok->isEnabled());
    name->clear();
    EXPECT_FALSE(ok->isEnabled());
}

TEST(AddBrowserDlg, BrowseFillsTheCommand)
{
    BrowsingDlg dlg;
    dlg.SetCommand("/old");
    dlg.SetName("N");
    dlg.answer = "/opt/Program Files/b";
    Child<QPushButton>(&dlg, "id_128")->click();
    EXPECT_EQ(dlg.askedWith, "/old");
    EXPECT_EQ(dlg.GetCommand(), "/opt/Program Files/b");
    // The name was already set, so the command filled in by the chooser leaves OK enabled.
    EXPECT_TRUE(Child<QPushButton>(&dlg, "id_1")->isEnabled());

    dlg.answer.clear();   // Cancel in the file dialog
    Child<QPushButton>(&dlg, "id_128")->click();
    EXPECT_EQ(dlg.GetCommand(), "/opt/Program Files/b");
}

class EditBrowserListTest : public ::testing::Test
{
protected:
    // The home member is constructed before SetUp runs, so the list is stored in the temporary
    // folder and not in the user's own.
    void SetUp() override { ASSERT_TRUE(SaveBrowserList({{"Zeta", "/z"}, {"Alpha", "/a"}})); }
    ScopedOutputHome home;
};

TEST_F(EditBrowserListTest, RowsStartFromTheStoredList)
{
    CEditBrowserListDlg dlg;
    // Zeta stays before Alpha: the rows keep the stored order and are not sorted.
    EXPECT_EQ(Rows(dlg), std::vector<std::string>({"Zeta=/z", "Alpha=/a"}));
    EXPECT_EQ(dlg.List()->headerItem()->text(0), "Name");
    EXPECT_EQ(dlg.List()->headerItem()->text(1), "Command");
}

TEST_F(EditBrowserListTest, AddEditRemoveThenOkWritesTheRows)
{
    ScriptedListDlg dlg;
    dlg.answer = [](CAddBrowserDlg& d) {
        d.SetName("New");
        d.SetCommand("/new");
        return true;
    };
    // The new entry goes to the end, after Zeta and Alpha.
    Child<QPushButton>(&dlg, "id_1239")->click();

    // Edit without a selection does nothing.
    Child<QPushButton>(&dlg, "id_124")->click();
    EXPECT_EQ(dlg.runs, 1);

    dlg.List()->setCurrentItem(dlg.List()->topLevelItem(1));
    QString title, name, command;
    // The values are read before they are changed, so they show what the dialog was filled with
    // from the selected row.
    dlg.answer = [&](CAddBrowserDlg& d) {
        title = d.windowTitle();
        name = toQString(d.GetName());
        command = toQString(d.GetCommand());
        d.SetCommand("/b");
        d.SetName("Beta");
        return true;
    };
    Child<QPushButton>(&dlg, "id_124")->click();
    EXPECT_EQ(title, "Edit Browser");
    EXPECT_EQ(name, "Alpha");
    EXPECT_EQ(command, "/a");

    // Removing the first row, Zeta, leaves the edited entry followed by the added one.
    dlg.List()->setCurrentItem(dlg.List()->topLevelItem(0));
    Child<QPushButton>(&dlg, "id_1347")->click();
    EXPECT_EQ(Rows(dlg), std::vector<std::string>({"Beta=/b", "New=/new"}));

    // Nothing is stored before OK.
    EXPECT_EQ(LoadBrowserList().size(), 2u);
    EXPECT_EQ(LoadBrowserList()[0].name, "Zeta");
    // The stored list takes on the two remaining rows only with this click.
    Child<QPushButton>(&dlg, "id_1")->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(LoadBrowserList(), (BrowserList{{"Beta", "/b"}, {"New", "/new"}}));
}

TEST_F(EditBrowserListTest, CancelledEditAndCancelLeaveTheList)
{
    ScriptedListDlg dlg;
    // The name is changed and the dialog then cancelled, so neither the edit nor the add below may
    // use it.
    dlg.answer = [](CAddBrowserDlg& d) {
        d.SetName("Changed");
        return false;
    };
    dlg.List()->setCurrentItem(dlg.List()->topLevelItem(0));
    Child<QPushButton>(&dlg, "id_124")->click();
    Child<QPushButton>(&dlg, "id_1239")->click();
    EXPECT_EQ(Rows(dlg), std::vector<std::string>({"Zeta=/z", "Alpha=/a"}));

    // Removing a row affects the dialog's rows alone, so after Cancel both stored entries are
    // still there.
    Child<QPushButton>(&dlg, "id_1347")->click();
    Child<QPushButton>(&dlg, "id_2")->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(LoadBrowserList(), (BrowserList{{"Zeta", "/z"}, {"Alpha", "/a"}}));
}
