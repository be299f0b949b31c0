// Letters that Windows-1252 cannot hold (Czech, Japanese) are kept in the
// page as "&#N;" references. Read back from the page's file, every sheet
// shows them as the letters; a sheet confirmed unchanged leaves the page's
// bytes as they were, and a letter typed into a field comes back as typed.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>
#include <map>

#include "acceptingui.h"
#include "integration_env.h"
#include "kindsamples.h"
#include "model/veltranodoc.h"
#include "modeldlg/pagepropertiessheet.h"
#include "objects/containers/weblayer.h"
#include "objects/forms/webbutton.h"
#include "objects/forms/webcombobox.h"
#include "objects/forms/webeditbox.h"
#include "objects/forms/webform.h"
#include "objects/forms/webtextarea.h"
#include "objects/galleries/webphotogallery.h"
#include "objects/graphics/webbanner.h"
#include "objects/images/webimage.h"
#include "objects/navigation/webgomenu.h"
#include "objects/text/webmarquee.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "samplepage.h"

using namespace integration;

namespace {

// Text as the page keeps it.
CString Kept(const QString& text) { return fromQString(text); }

// Every text a sheet shows: its title, fields, drop-downs with their entries,
// the cells of its lists and tables, and its text boxes.
QStringList ShownTexts(QDialog* dialog)
{
    // findChildren searches the whole widget tree, so fields on pages that are not in front count
    // too. The title goes in first, even when blank, so the result has at least one entry.
    QStringList out{dialog->windowTitle()};
    for (QLineEdit* e : dialog->findChildren<QLineEdit*>())
        out << e->text();
    // The current text is taken besides the entries because an editable drop-down can hold text
    // that is not in its list.
    for (QComboBox* c : dialog->findChildren<QComboBox*>()) {
        out << c->currentText();
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
    }
    // The iterator also walks nested items, not just the top level.
    for (QTreeWidget* t : dialog->findChildren<QTreeWidget*>())
        for (QTreeWidgetItemIterator it(t); *it; ++it)
            for (int c = 0; c < t->columnCount(); ++c)
                out << (*it)->text(c);
    // A table cell that was never filled has no item, so item() may return null here.
    for (QTableWidget* t : dialog->findChildren<QTableWidget*>())
        for (int r = 0; r < t->rowCount(); ++r)
            for (int c = 0; c < t->columnCount(); ++c)
                if (const QTableWidgetItem* item = t->item(r, c))
                    out << item->text();
    for (QListWidget* l : dialog->findChildren<QListWidget*>())
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
    // QPlainTextEdit does not derive from QTextEdit, so each needs its own search. toPlainText
    // ends lines with "\n" alone, which is why text set with "\r\n" is expected with "\n".
    for (QPlainTextEdit* e : dialog->findChildren<QPlainTextEdit*>())
        out << e->toPlainText();
    for (QTextEdit* e : dialog->findChildren<QTextEdit*>())
        out << e->toPlainText();
    return out;
}

// Selects the first row of every list, as a click does, so the fields that
// show the chosen row (a picture's title, an entry's text) are filled.
void SelectFirstRows(QDialog* dialog)
{
    // Only tree lists get a selection; an empty one is passed over, having no first item to make
    // current.
    for (QTreeWidget* t : dialog->findChildren<QTreeWidget*>())
        if (t->topLevelItemCount() > 0)
            t->setCurrentItem(t->topLevelItem(0));
}

// What a sheet showed: every text, and each named field's text.
struct Seen
{
    QStringList texts;
    // Keyed by object name, so fields that share a name, or have none, overwrite each other and
    // the last one found stays.
    std::map<QString, QString> fields;
};

Seen Look(QDialog* dialog)
{
    Seen seen;
    // The selection has to come before the texts are read, or the fields that follow the chosen
    // row would be read without its values.
    SelectFirstRows(dialog);
    seen.texts = ShownTexts(dialog);
    for (QLineEdit* e : dialog->findChildren<QLineEdit*>())
        seen.fields[e->objectName()] = e->text();
    return seen;
}

// Opens obj's sheet, looks at it, lets also work in it, and answers OK.
Seen OpenSheet(CVeltranoDoc& doc, CWebBase* obj, const std::function<void(QDialog*)>& also = {})
{
    Seen seen;
    AcceptingUi ui;
    // The handler must be set before RunProperties opens the sheet. It works on the locals by
    // reference, which is fine as they outlive the call. Texts left empty tell the caller that no
    // sheet came up.
    ui.inside = [&](QDialog* dialog) {
        if (!seen.texts.isEmpty())
            return;   // a nested dialog
        // Looking comes before the extra work, so the result holds what the sheet showed on
        // opening, not what was typed into it.
        seen = Look(dialog);
        if (also)
            also(dialog);
    };
    doc.RunProperties(obj);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join('|').toStdString();
    return seen;
}

struct Case
{
    const char* className;
    // Puts the letters into a fresh sample object before the page is saved; the context is there
    // for cases that need picture files.
    std::function<void(CWebBase*, kindsamples::Context&)> letters;
    QStringList shown;   // each is shown by some field, list cell or box (paths: as their end)
    std::map<QString, QString> fields = {};   // a field by its name, and what it shows
};

// Must stay above kCases, which copies it during static initialization; within one source file
// that runs in order of definition.
const QString kHorse = QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy");

// The edit box has to stay first: the typing test takes kCases[0] and casts its object to
// CWebEditbox.
const Case kCases[] = {
    {"CWebEditbox", [](CWebBase* o, auto&) { static_cast<CWebEditbox*>(o)->SetValue(Kept(kHorse)); }, {kHorse}},
    {"CWebButton",
     [](CWebBase* o, auto&) {
         auto* b = static_cast<CWebButton*>(o);
         b->SetFieldName(Kept("souhlas_řádu"));
         b->SetValue(Kept("přečteno"));
     },
     {"souhlas_řádu", "přečteno"}},
    {"CWebTextArea",
     [](CWebBase* o, auto&) { static_cast<CWebTextArea*>(o)->SetValue(Kept("První řádek\r\nDruhý řádek")); },
     {"První řádek\nDruhý řádek"}},
    {"CWebCombobox",
     [](CWebBase* o, auto&) {
         // Bars divide an entry into parts, and the sheet shows them apart, so the expected texts
         // are the single parts: "Červená|č|No" is looked for as "Červená" and "č".
         CStringArray items;
         items.Add(Kept("Červená|č|No"));
         items.Add(Kept("日本|ja|Yes"));
         static_cast<CWebCombobox*>(o)->SetItems(items);
     },
     {"Červená", "č", "日本"}},
    {"CWebForm",
     [](CWebBase* o, auto&) {
         auto* f = static_cast<CWebForm*>(o);
         f->SetAction(Kept("děkujeme.php"));
         CStringArray hidden;
         hidden.Add(Kept("zdroj|Plzeň – Brno"));
         f->SetHiddenFields(hidden);
     },
     {"děkujeme.php", "zdroj", "Plzeň – Brno"}},
    {"CWebImage",
     [](CWebBase* o, kindsamples::Context& ctx) {
         auto* image = static_cast<CWebImage*>(o);
         // The file name is given in the kept form already: 367 is ů and 328 is ň, so the sheet
         // must show "kůň.png". The folder in front of it varies, hence the leading slash in the
         // expected text.
         image->SetImageFileDirect(ctx.MakePicture("k&#367;&#328;.png", 40, 20));
         image->SetAltText(Kept("kůň na louce"));
         image->SetLinkUrl(Kept("koně/čtvrť.html"));
     },
     {"/kůň.png", "kůň na louce", "koně/čtvrť.html"}},
    {"CWebPhotoGallery",
     [](CWebBase* o, kindsamples::Context& ctx) {
         auto* gallery = static_cast<CWebPhotoGallery*>(o);
         // The sample's own pictures are dropped so that the first row, which Look selects, is the
         // one added next; the title expected in id_108 depends on that.
         gallery->SetPictures({});
         gallery->AddPicture(ctx.MakePicture("&#26085;&#26412;.jpg", 60, 40), Kept("日本 – Tōkyō"));
         gallery->AddPicture(ctx.MakePicture("&#345;eka.png", 40, 60), Kept("Řeka"));
         gallery->SetWindowName(Kept("okno_č"));
     },
     // The file names, the titles, the first picture's title box and the window.
     {"/日本.jpg", "日本.jpg", "日本 – Tōkyō", "řeka.png", "Řeka", "okno_č"},
     {{"id_108", "日本 – Tōkyō"}}},
    {"CWebGoMenu",
     [](CWebBase* o, auto&) {
         auto* menu = static_cast<CWebGoMenu*>(o);
         CStringArray entries;
         entries.Add(Kept("Čaj|čaj.html|_self"));
         menu->SetEntries(entries);
         menu->SetInitialText(Kept("Přejít na…"));
     },
     {"Čaj", "čaj.html", "Přejít na…"}},
    {"CWebMarquee",
     [](CWebBase* o, auto&) {
         auto* m = static_cast<CWebMarquee*>(o);
         // Starting from the present values changes the text alone and leaves the sample's other
         // settings as they are.
         MarqueeValues v = m->GetValues();
         v.text = Kept("Zprávy ze světa");
         m->SetValues(v);
     },
     {"Zprávy ze světa"}},
    {"CWebLayer", [](CWebBase* o, auto&) { static_cast<CWebLayer*>(o)->SetTitle(Kept("Vrstva č. 1")); },
     {"Vrstva č. 1"}},
    {"CWebBanner", [](CWebBase* o, auto&) { static_cast<CWebBanner*>(o)->SetText(Kept("Výprodej kol – 日本")); },
     {"Výprodej kol – 日本"}},
};

class Letters : public testing::Test
{
protected:
    // Builds the case's object with its letters on a page, saves the page to
    // its file and reads it back into m_reopened; the object read back.
    CWebBase* SavedAndReopened(const Case& c)
    {
        const kindsamples::Sample* sample = kindsamples::Find(c.className);
        // An ASSERT cannot be used in a function that returns a value, so a missing sample is
        // recorded here and the null result stops the caller.
        EXPECT_NE(sample, nullptr) << c.className;
        if (!sample)
            return nullptr;
        CVeltranoDoc doc;
        FakeView view;
        kindsamples::Context ctx = SampleContext(doc, view, "letters");
        CWebBase* obj = MakeSample(*sample, ctx);
        c.letters(obj, ctx);
        // The object goes away with this local document; its id, which is saved with the page,
        // finds its counterpart in the reopened one.
        const int id = obj->GetId();
        // The page's own file name holds letters outside Windows-1252 too, so saving and opening
        // also exercise the path conversion.
        m_path = paths::FromDiskPath(NewFolder("letters-page") + QStringLiteral("/kůň.wzq"));
        EXPECT_TRUE(doc.OnSaveDocument(m_path));
        // The view is declared after the document and so destroyed before it; it must be detached
        // first.
        doc.RemoveView(&view);

        m_reopened = std::make_unique<CVeltranoDoc>();
        m_reopened->AddView(&m_view);
        EXPECT_TRUE(m_reopened->OnOpenDocument(m_path));
        // The object belongs to m_reopened and is valid only until that document is reset or
        // replaced.
        return m_reopened->FindObjectById(id);
    }
    void TearDown() override
    {
        // The loop over the cases calls this by hand and the test framework calls it again at the
        // end, when the document may already be gone.
        if (m_reopened)
            m_reopened->RemoveView(&m_view);
    }

    // Declared before m_reopened so that it outlives the document it is attached to.
    FakeView m_view;
    std::unique_ptr<CVeltranoDoc> m_reopened;
    CString m_path;
};

bool ShowsEnding(const QStringList& texts, const QString& wanted)
{
    // "/kůň.png" matches any path ending in it, while "řeka.png", without a slash, must be the
    // whole text.
    for (const QString& t : texts)
        if (t == wanted || (wanted.startsWith('/') && t.endsWith(wanted)))
            return true;
    return false;
}

TEST_F(Letters, EverySheetShowsTheLettersAndOkUnchangedKeepsThePage)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.className);
        CWebBase* obj = SavedAndReopened(c);
        ASSERT_NE(obj, nullptr);
        // The baseline is taken from the reopened document, so a difference later on can come only
        // from running the sheet.
        const std::vector<uint8_t> before = m_reopened->SaveToBytes();
        const Seen seen = OpenSheet(*m_reopened, obj);
        ASSERT_FALSE(seen.texts.isEmpty()) << "the sheet opened";
        for (const QString& wanted : c.shown)
            EXPECT_TRUE(ShowsEnding(seen.texts, wanted)) << wanted.toStdString() << " is not shown in: "
                                                        << seen.texts.join(" | ").toStdString();
        // A field that was not found compares as an empty string, so the check fails with its name
        // instead of at() throwing.
        for (const auto& [name, text] : c.fields)
            EXPECT_EQ(seen.fields.count(name) ? seen.fields.at(name) : QString(), text) << name.toStdString();
        // Covers all texts seen, including those the case does not list: none may show a raw
        // reference.
        for (const QString& t : seen.texts)
            EXPECT_FALSE(t.contains(QStringLiteral("&#"))) << t.toStdString();
        EXPECT_TRUE(m_reopened->SaveToBytes() == before) << "OK on the unchanged sheet changed the page";
        // Checked apart from the bytes, since writing equal values back could still mark the page
        // as modified.
        EXPECT_FALSE(m_reopened->IsModified());
        // The view is detached while the document still exists; only then is the document dropped,
        // ready for the next case.
        TearDown();
        m_reopened.reset();
    }
}

TEST_F(Letters, PagePropertiesShowTheLettersAndKeepThePage)
{
    CVeltranoDoc doc;
    CPageSettings s = doc.GetSettings();
    s.m_strTitle = Kept("Stránka o koních – 日本");
    s.m_strAuthor = Kept("Jiří Dvořák");
    s.m_strKeywords = Kept("kůň, řeka");
    // The sheet shows this line break as "\n", so OK has to turn it back into "\r\n" for the bytes
    // to stay equal.
    s.m_strDescription = Kept("Čtvrtá\r\nřádka");
    doc.SetSettings(s);
    const CString path = paths::FromDiskPath(NewFolder("letters-props") + QStringLiteral("/a.wzq"));
    ASSERT_TRUE(doc.OnSaveDocument(path));
    CVeltranoDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    const std::vector<uint8_t> before = reopened.SaveToBytes();
    // The page's sheet, as Page Properties runs it, answered with OK.
    CPagePropertiesSheet sheet;
    sheet.ReadSettings(reopened.GetSettings());
    sheet.InitPages();
    // The sheet is read without being shown, and before accept, so the texts are those filled in
    // from the settings.
    const Seen seen = Look(&sheet);
    sheet.accept();
    ASSERT_EQ(sheet.result(), QDialog::Accepted);
    ApplyPageProperties(reopened, sheet);
    for (const QString wanted : {"Stránka o koních – 日本", "Jiří Dvořák", "kůň, řeka", "Čtvrtá\nřádka"})
        EXPECT_TRUE(seen.texts.contains(wanted)) << wanted.toStdString() << " is not shown in: "
                                                 << seen.texts.join(" | ").toStdString();
    EXPECT_TRUE(reopened.SaveToBytes() == before);
}

TEST_F(Letters, ALetterTypedIntoAFieldComesBackAsTyped)
{
    const Case& box = kCases[0];
    CWebBase* obj = SavedAndReopened(box);
    ASSERT_NE(obj, nullptr);
    // The returned texts are ignored because they were read before the edit. The field is found by
    // its content, the value this case saved.
    OpenSheet(*m_reopened, obj, [](QDialog* dialog) {
        for (QLineEdit* e : dialog->findChildren<QLineEdit*>())
            if (e->text() == kHorse)
                e->setText(QStringLiteral("řeka a kůň"));
    });
    // Only letters outside Windows-1252 become references: ř is 345, ů is 367 and ň is 328, while
    // the plain letters and spaces stay.
    EXPECT_EQ(static_cast<CWebEditbox*>(obj)->GetValue(), CString("&#345;eka a k&#367;&#328;"));
    ASSERT_TRUE(m_reopened->OnSaveDocument(m_path));

    // A second document reads the file just written, so the text has to survive the file and not
    // merely the object in memory.
    CVeltranoDoc again;
    ASSERT_TRUE(again.OnOpenDocument(m_path));
    CWebBase* read = again.FindObjectById(obj->GetId());
    ASSERT_NE(read, nullptr);
    const Seen seen = OpenSheet(again, read);
    EXPECT_TRUE(seen.texts.contains(QStringLiteral("řeka a kůň"))) << seen.texts.join(" | ").toStdString();
}

} // namespace
