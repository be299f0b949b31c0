// The validation scripts of two forms on one page, run by a real browser
// engine: each failing rule blocks the submit with its message, a form whose
// fields all pass is submitted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>

#include "browserpage.h"
#include "model/veltranodoc.h"
#include "objects/forms/webcombobox.h"
#include "objects/forms/webeditbox.h"
#include "objects/forms/webform.h"
#include "objects/forms/webtextarea.h"
#include "output/publishcommand.h"
#include "platform/cp1252.h"
#include "platform/paths.h"

namespace {

class BrowserEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test_objects_forms_browser";
        static char* argv[] = {name, nullptr};
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        m_app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QApplication> m_app;
};
const auto* const s_env = testing::AddGlobalTestEnvironment(new BrowserEnvironment);

class NoView : public CPageViewInterface
{
public:
    CRect PageToClient(const CRect& page) const override { return page; }
    void InvalidateAll() override {}
    void OnObjectsChanged() override {}
};

template <typename T>
T* Field(CVeltranoDoc& doc, CWebForm* form, T* obj, const char* name)
{
    doc.AddObject(obj);
    // Sized as the canvas sizes it, so the height follows the font.
    const CRect r = obj->GetRect();
    obj->SetRectDirect(CRect(r.TopLeft(), r.TopLeft()));
    obj->SetRect(r, doc.GetFirstPageView());
    obj->SetName(name);
    form->AddChild(obj->GetId());
    obj->SetParentId(form->GetId());
    return obj;
}

struct Outcome
{
    QStringList alerts;
    bool submitted = false;
};

class ValidationInBrowser : public testing::Test
{
protected:
    void SetUp() override
    {
        doc.AddView(&view);
        // The first form: a required name of letters, an optional e-mail
        // address and a colour whose first option is no choice.
        CWebForm* first = new CWebForm(CRect(10, 10, 400, 200));
        doc.AddObject(first);
        auto* name = Field(doc, first, new CWebEditbox(CRect(20, 30, 200, 56)), "Name");
        FieldValidation& n = name->Validation();
        n.m_validationType = TextType;
        n.m_allowLetters = 1;
        n.m_allowWhitespace = 1;
        n.m_required = 1;
        n.m_minChars = "2";
        n.m_validateName = "Your name";
        auto* mail = Field(doc, first, new CWebEditbox(CRect(20, 70, 200, 96)), "Mail");
        mail->Validation().m_validationType = EmailType;
        auto* colour = Field(doc, first, new CWebCombobox(CRect(20, 110, 200, 132)), "Colour");
        CStringArray items;
        items.Add("Choose one||Yes");
        items.Add("Red|r|No");
        colour->SetItems(items);
        colour->Validation().m_disallowFirst = 1;

        // The second form: a number of at least 18 and notes of at most 10
        // characters with a message of their own.
        CWebForm* second = new CWebForm(CRect(10, 250, 400, 400));
        doc.AddObject(second);
        auto* age = Field(doc, second, new CWebEditbox(CRect(20, 270, 200, 296)), "Age");
        age->Validation().m_validationType = NumberType;
        age->Validation().m_compare1 = GreaterOrEqual;
        age->Validation().m_compareValue1 = "18";
        auto* notes = Field(doc, second, new CWebTextArea(CRect(20, 310, 200, 380)), "Notes");
        notes->Validation().m_maxChars = "10";
        notes->Validation().m_customMessage = 1;
        notes->Validation().m_validateName = "Keep \"notes\" short";

        // The third form's settings hold every mark that can end a script
        // string, a regular expression or the script block, and words where
        // numbers belong (as a file may carry them).
        CWebForm* third = new CWebForm(CRect(10, 450, 400, 600));
        doc.AddObject(third);
        auto* code = Field(doc, third, new CWebEditbox(CRect(20, 470, 200, 496)), "Code");
        FieldValidation& c = code->Validation();
        c.m_validationType = TextType;
        c.m_allowLetters = 1;
        c.m_allowOther = 1;
        c.m_otherChars = "\"/]\\-^<>[";
        c.m_validateName = "Co\"de\\ </script>";
        c.m_minChars = "two";
        auto* qty = Field(doc, third, new CWebEditbox(CRect(20, 510, 200, 536)), "Qty");
        FieldValidation& q = qty->Validation();
        q.m_validationType = NumberType;
        q.m_compare1 = LessOrEqual;
        q.m_compareValue1 = "ten\");";
        q.m_compare2 = GreaterOrEqual;
        q.m_compareValue2 = " 1 ";
        auto* remark = Field(doc, third, new CWebTextArea(CRect(20, 550, 200, 590)), "Remark");
        remark->Validation().m_required = 1;
        remark->Validation().m_customMessage = 1;
        remark->Validation().m_validateName = "Say \"why\"\r\n\\ please";

        const PublishFolder out = WritePublishFolder(doc, TRUE);
        ASSERT_TRUE(out.errors.IsEmpty());
        ASSERT_TRUE(browser.Load(paths::ToDiskPath(out.pagePath)));
        // Alerts are recorded; a submit that the form's handler lets through
        // is recorded and stopped, so the page stays.
        browser.Run("window.alerts = []; window.alert = function(m) { window.alerts.push(String(m)); };"
                    "window.addEventListener('submit', function(e) {"
                    "  window.submitted = !e.defaultPrevented; e.preventDefault(); });");
    }
    void TearDown() override { doc.RemoveView(&view); }

    // Sets the fields (by id), submits form index f and reports what happened.
    Outcome Submit(int f, const QJsonObject& values)
    {
        const QString json = QString::fromUtf8(QJsonDocument(values).toJson(QJsonDocument::Compact));
        const QVariant v = browser.Run(QStringLiteral(
            "(function(){ var values = %1; for (var id in values) {"
            "  var e = document.getElementById(id);"
            "  if (e.tagName == 'SELECT') e.selectedIndex = values[id]; else e.value = values[id]; }"
            " window.alerts = []; window.submitted = null;"
            " document.forms[%2].requestSubmit();"
            " return JSON.stringify({alerts: window.alerts, submitted: window.submitted}); })()")
                                           .arg(json)
                                           .arg(f));
        const QJsonObject result = QJsonDocument::fromJson(v.toString().toUtf8()).object();
        Outcome o;
        for (const QJsonValue& a : result["alerts"].toArray())
            o.alerts << a.toString();
        o.submitted = result["submitted"].toBool();
        return o;
    }

    CVeltranoDoc doc;
    NoView view;
    testsupport::Browser browser;
};

TEST_F(ValidationInBrowser, EachFailingRuleBlocksWithItsMessage)
{
    const QJsonObject good1{{"Name", "Ann Lee"}, {"Mail", ""}, {"Colour", 1}};
    const QJsonObject good2{{"Age", "30"}, {"Notes", "short"}};
    struct Case
    {
        int form;
        QJsonObject changes;
        const char* message;
    } cases[] = {
        {0, {{"Name", ""}}, "Please enter a value for the \"Your name\" field."},
        {0, {{"Name", "Ann2"}}, "Please enter only letter and whitespace characters in the \"Your name\" field."},
        {0, {{"Name", "A"}}, "Please enter at least 2 characters in the \"Your name\" field."},
        {0, {{"Mail", "not-an-address"}}, "Please enter a valid email address."},
        {0, {{"Colour", 0}}, "The first \"Colour\" option is not a valid selection.  Please choose one of the other "
                             "options."},
        {1, {{"Age", "1x"}}, "Please enter only digit characters in the \"Age\" field."},
        {1, {{"Age", "17"}}, "Please enter a value greater than or equal to \"18\" in the \"Age\" field."},
        {1, {{"Notes", "far too long"}}, "Keep \"notes\" short"},
    };
    for (const Case& c : cases) {
        QJsonObject values = c.form == 0 ? good1 : good2;
        for (auto it = c.changes.begin(); it != c.changes.end(); ++it)
            values[it.key()] = it.value();
        const Outcome o = Submit(c.form, values);
        EXPECT_FALSE(o.submitted) << c.message;
        EXPECT_EQ(o.alerts, QStringList{QString::fromLatin1(c.message)});
    }
}

TEST_F(ValidationInBrowser, FormsWhoseRulesAllPassAreSubmitted)
{
    // An empty optional e-mail address passes.
    Outcome o = Submit(0, {{"Name", "Ann Lee"}, {"Mail", ""}, {"Colour", 1}});
    EXPECT_TRUE(o.submitted);
    EXPECT_TRUE(o.alerts.isEmpty()) << o.alerts.join('|').toStdString();
    o = Submit(0, {{"Name", "Ann Lee"}, {"Mail", "ann@example.com"}, {"Colour", 1}});
    EXPECT_TRUE(o.submitted);
    o = Submit(1, {{"Age", "18"}, {"Notes", ""}});
    EXPECT_TRUE(o.submitted);
    EXPECT_TRUE(o.alerts.isEmpty()) << o.alerts.join('|').toStdString();
    // The second form's rules do not stop the first form.
    o = Submit(0, {{"Name", "Bo"}, {"Mail", ""}, {"Colour", 1}, {"Age", "3"}});
    EXPECT_TRUE(o.submitted);
}

TEST_F(ValidationInBrowser, HostileSettingsStillParseAndBlock)
{
    const QString allowed = QStringLiteral("a\"/]\\-^<>[b");
    const QJsonObject good{{"Code", allowed}, {"Qty", "5"}, {"Remark", "r"}};
    struct Case
    {
        QJsonObject changes;
        const char* message;
    } cases[] = {
        {{{"Code", "ab!"}},
         "Please enter only letter and \"\"/]\\-^<>[\" characters in the \"Co\"de\\ </script>\" field."},
        {{{"Code", "a1"}},
         "Please enter only letter and \"\"/]\\-^<>[\" characters in the \"Co\"de\\ </script>\" field."},
        {{{"Qty", "0"}}, "Please enter a value greater than or equal to \"1\" in the \"Qty\" field."},
        {{{"Remark", ""}}, "Say \"why\"\r\n\\ please"},
    };
    for (const Case& c : cases) {
        QJsonObject values = good;
        for (auto it = c.changes.begin(); it != c.changes.end(); ++it)
            values[it.key()] = it.value();
        const Outcome o = Submit(2, values);
        EXPECT_FALSE(o.submitted) << c.message;
        EXPECT_EQ(o.alerts, QStringList{QString::fromLatin1(c.message)});
    }
    // Every allowed mark passes; the comparison with a word is left out, so
    // a large number passes too; a lone 'a' passes as the minimum is no number.
    for (const QJsonObject& values : {good, QJsonObject{{"Code", "a"}, {"Qty", "500"}, {"Remark", "r"}}}) {
        const Outcome o = Submit(2, values);
        EXPECT_TRUE(o.submitted) << o.alerts.join('|').toStdString();
        EXPECT_TRUE(o.alerts.isEmpty()) << o.alerts.join('|').toStdString();
    }
}

TEST_F(ValidationInBrowser, FieldsStandAtTheirRectanglesInsideTheirForms)
{
    // Each field is written relative to its form and lands on its own
    // rectangle; the select writes no height, so its height is the browser's.
    for (const auto& obj : doc.GetObjects()) {
        if (obj->GetParentId() == -1)
            continue;
        const CRect r = obj->GetNormalizedRect();
        std::vector<int> box = browser.Box(toQString(obj->GetName()));
        ASSERT_EQ(box.size(), 4u) << obj->GetName().str();
        if (dynamic_cast<CWebCombobox*>(obj.get()))
            box[3] = r.Height();
        EXPECT_EQ(box, (std::vector<int>{r.left, r.top, r.Width(), r.Height()})) << obj->GetName().str();
    }
}

} // namespace
