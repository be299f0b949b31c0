// The property sheets of the form fields: each builds its pages from the
// object's values, runs through the shell and applies what OK left.
#include "model/veltranodoc.h"
#include "modeldlg/eventsdlg.h"
#include "objects/forms/fieldpages.h"
#include "objects/forms/webfielddlgs.h"
#include "objects/forms/webfileupload.h"
#include "shell/shellui.h"

namespace {

CEventsDlg* EventsPage(CVeltranoDoc* doc, int toolId, const CEventArray& events)
{
    auto* page = new CEventsDlg;
    page->m_pDocument = doc;
    page->m_nToolId = toolId;
    page->m_events = events;
    return page;
}

// A field without a name of its own is written with the object's name: the
// sheet shows that name, and an OK that leaves it so keeps the field without
// one, so an untouched OK stores nothing new.
CString ShownName(const CString& own, const CString& objectName) { return own.IsEmpty() ? objectName : own; }
CString KeptName(const CString& own, const CString& objectName, const CString& typed)
{
    return own.IsEmpty() && typed == objectName ? CString() : typed;
}

// The sheet of a field with a look: its own General page (showing the name
// the field is written with), the Style page on the look, the Events page
// (toolId picks the events offered) and the Validate page that makeValidate
// builds on the values; OK applies what the pages left.
template <typename General, typename Style, typename Field, typename MakeValidate>
void RunLookFieldSheet(Field& field, const CString& objectName, CVeltranoDoc* doc, const CEventArray& fieldEvents,
                       const char* title, int toolId, MakeValidate makeValidate)
{
    auto values = field.GetValues();
    const CString ownName = values.fieldName;
    values.fieldName = ShownName(ownName, objectName);
    CPropertySheet sheet(QString::fromLatin1(title));
    auto* general = new General(values);
    auto* style = new Style(values.look);
    CEventsDlg* events = EventsPage(doc, toolId, fieldEvents);
    auto* validate = makeValidate(values);
    sheet.AddPage(general);
    sheet.AddPage(style);
    sheet.AddPage(events);
    sheet.AddPage(validate);
    sheet.InitPages();
    if (ShellUi().Exec(&sheet) != QDialog::Accepted)
        return;
    auto result = general->m_values;
    result.fieldName = KeptName(ownName, objectName, result.fieldName);
    result.look = style->m_values;
    result.validation = validate->m_values;
    field.ApplyValues(result, events->m_events);
}

} // namespace

void CWebButton::Properties()
{
    static const char* const kTitles[] = {"Checkbox Properties", "Radiobutton Properties", "Button Properties"};
    CPropertySheet sheet(QString::fromLatin1(kTitles[std::clamp(m_kind, 0, 2)]));
    ButtonValues values = GetValues();
    values.name = ShownName(m_name, m_strName);
    auto* general = new CWebButtonDlg(m_kind, values);
    CEventsDlg* events = EventsPage(m_pDocument, GetToolId(), m_events);
    sheet.AddPage(general);
    sheet.AddPage(events);
    sheet.InitPages();
    if (ShellUi().Exec(&sheet) != QDialog::Accepted)
        return;
    ButtonValues result = general->m_values;
    result.name = KeptName(m_name, m_strName, result.name);
    ApplyValues(result, events->m_events);
}

void CWebFileUpload::Properties()
{
    CPropertySheet sheet(QStringLiteral("File Upload Properties"));
    auto* general = new CWebFileUploadDlg(ShownName(m_name, m_strName));
    sheet.AddPage(general);
    sheet.InitPages();
    if (ShellUi().Exec(&sheet) == QDialog::Accepted)
        ApplyName(KeptName(m_name, m_strName, general->m_name));
}

void CWebEditbox::Properties()
{
    RunLookFieldSheet<CWebEditboxDlg, CWebTextAreaPage2>(
        *this, m_strName, m_pDocument, m_events, "Editbox Properties", 5005,
        [this](const EditboxValues& values) { return new CValidatePage(values.validation, m_strName); });
}

void CWebTextArea::Properties()
{
    RunLookFieldSheet<CWebTextAreaPage1, CWebTextAreaPage2>(
        *this, m_strName, m_pDocument, m_events, "Textarea Properties", 5005,
        [this](const TextAreaValues& values) { return new CValidatePage(values.validation, m_strName); });
}

void CWebCombobox::Properties()
{
    RunLookFieldSheet<CWebComboboxPage1, CWebComboboxPage2>(
        *this, m_strName, m_pDocument, m_events, "Combobox Properties", 5009,
        [](const ComboboxValues& values) { return new CValidateComboPage(values.validation); });
}
