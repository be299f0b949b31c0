// Save as Template and Select Template.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "canvasdlg/thumbnaillistctrl.h"
#include "dialogs_env.h"
#include "modeldlg/savetemplatedlg.h"
#include "modeldlg/selecttemplatedlg.h"
#include "testkinds.h"

using dialogs_test::Click;
using dialogs_test::OnNextModal;

namespace {

// Tests saving a page as a template and choosing one, with the documents folder moved to a
// temporary folder for each test. The dialogs work on the Templates folder below it, so the tests
// put files there and then check the lists, the files written and the path returned. Commands that
// run a dialog get their clicks from OnNextModal, which must be called first.
class TemplatesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, so no test runs without its own folder.
        ASSERT_TRUE(m_dir.isValid());
        CVeltranoDoc::SetDocumentsFolder(CString(m_dir.path().toStdString()));
    }
    void TearDown() override { CVeltranoDoc::SetDocumentsFolder(CString()); }

    QString Templates() const { return m_dir.path() + "/Templates"; }

    // Deletes the folder when the fixture is destroyed, which comes after TearDown.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(TemplatesTest, SaveListsTemplatesAndWritesUnderTheTypedName)
{
    CVeltranoDoc doc;
    CPageSettings settings = doc.GetSettings();
    settings.m_crBackground = RGB(0, 0, 255);
    doc.SetSettings(settings);
    // Cleared after the colour change, to show below that saving a template does not mark the page
    // as modified.
    doc.SetModifiedFlag(FALSE);
    ASSERT_TRUE(QDir().mkpath(Templates()));
    // An empty file is enough here, as the save dialog lists templates by file name.
    QFile(Templates() + "/Business.kvt").open(QIODevice::WriteOnly);

    OnNextModal([](QWidget* d) {
        auto* list = d->findChild<QListWidget*>(QStringLiteral("id_323"));
        auto* name = d->findChild<QLineEdit*>(QStringLiteral("id_142"));
        auto* ok = d->findChild<QPushButton*>(QStringLiteral("id_1"));
        EXPECT_EQ(list->count(), 1);
        // OK stays disabled while the name is empty; choosing a row fills in its name without the
        // extension.
        EXPECT_FALSE(ok->isEnabled());
        list->setCurrentRow(0);
        EXPECT_EQ(name->text(), QStringLiteral("Business"));
        // A typed folder part never leaves the templates folder.
        name->setText(QStringLiteral("../Blue"));
        Click(d, "id_1");
    });
    ASSERT_TRUE(RunSaveAsTemplate(doc, nullptr));
    EXPECT_TRUE(QFile::exists(Templates() + "/Blue.kvt"));
    EXPECT_FALSE(QFile::exists(m_dir.path() + "/Blue.kvt"));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(CSaveTemplateDlg::TemplateNames(CVeltranoDoc::GetTemplatesFolder()),
              (QStringList{"Blue", "Business"}));

    OnNextModal([](QWidget* d) { Click(d, "id_2"); });
    EXPECT_FALSE(RunSaveAsTemplate(doc, nullptr));
}

TEST_F(TemplatesTest, SelectShowsThumbnailsAndGivesThePath)
{
    CVeltranoDoc doc;
    CPageSettings settings = doc.GetSettings();
    settings.m_crBackground = RGB(255, 0, 0);
    doc.SetSettings(settings);
    // Saved in reverse order, to show that the dialog sorts by name.
    ASSERT_TRUE(doc.OnSaveAsTemplate("Red"));
    ASSERT_TRUE(doc.OnSaveAsTemplate("Another"));
    // Unlike the save dialog, this one leaves out a file that it can't read as a template.
    QFile broken(Templates() + "/Broken.kvt");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a template");
    broken.close();

    CSelectTemplateDlg dialog;
    dialog.InitDialog();
    CThumbnailListCtrl* list = dialog.List();
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    EXPECT_EQ(names, (QStringList{"Another", "Red"}));
    EXPECT_GT(list->ThumbnailSize(), 16);
    // One image for each listed template, so the broken file must not leave one behind.
    EXPECT_EQ(list->Images().GetImageCount(), 2);

    // Nothing chosen: an empty result.
    dialog.accept();
    EXPECT_TRUE(dialog.m_strPath.IsEmpty());

    OnNextModal([](QWidget* d) {
        auto* l = d->findChild<CThumbnailListCtrl*>(QStringLiteral("id_323"));
        // Row 1 is Red, as Another sorts first.
        l->item(1)->setSelected(true);
        Click(d, "id_1");
    });
    const CString path = RunSelectTemplateDialog(nullptr);
    EXPECT_EQ(QFileInfo(QString::fromStdString(path.str())).fileName(), QStringLiteral("Red.kvt"));
}
