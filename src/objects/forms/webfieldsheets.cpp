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
    EditboxValues values = GetValues();
    const CString ownName = values.fieldName;
    values.fieldName = ShownName(ownName, m_strName);
    CPropertySheet sheet(QStringLiteral("Editbox Properties"));
    auto* general = new CWebEditboxDlg(values);
    auto* style = new CWebTextAreaPage2(values.look);
    CEventsDlg* events = EventsPage(m_pDocument, 5005, m_events);
    auto* validate = new CValidatePage(values.validation, m_strName);
    sheet.AddPage(general);
    sheet.AddPage(style);
    sheet.AddPage(events);
    sheet.AddPage(validate);
    sheet.InitPages();
    if (ShellUi().Exec(&sheet) != QDialog::Accepted)
        return;
    EditboxValues result = general->m_values;
    result.fieldName = KeptName(ownName, m_strName, result.fieldName);
    result.look = style->m_values;
    result.validation = validate->m_values;
    ApplyValues(result, events->m_events);
}

void CWebTextArea::Properties()
{
    TextAreaValues values = GetValues();
    const CString ownName = values.fieldName;
    values.fieldName = ShownName(ownName, m_strName);
    CPropertySheet sheet(QStringLiteral("Textarea Properties"));
    auto* general = new CWebTextAreaPage1(values);
    auto* style = new CWebTextAreaPage2(values.look);
    CEventsDlg* events = EventsPage(m_pDocument, 5005, m_events);
    auto* validate = new CValidatePage(values.validation, m_strName);
    sheet.AddPage(general);
    sheet.AddPage(style);
    sheet.AddPage(events);
    sheet.AddPage(validate);
    sheet.InitPages();
    if (ShellUi().Exec(&sheet) != QDialog::Accepted)
        return;
    TextAreaValues result = general->m_values;
    result.fieldName = KeptName(ownName, m_strName, result.fieldName);
    result.look = style->m_values;
    result.validation = validate->m_values;
    ApplyValues(result, events->m_events);
}

void CWebCombobox::Properties()
{
    ComboboxValues values = GetValues();
    const CString ownName = values.fieldName;
    values.fieldName = ShownName(ownName, m_strName);
    CPropertySheet sheet(QStringLiteral("Combobox Properties"));
    auto* general = new CWebComboboxPage1(values);
    auto* style = new CWebComboboxPage2(values.look);
    CEventsDlg* events = EventsPage(m_pDocument, 5009, m_events);
    auto* validate = new CValidateComboPage(values.validation);
    sheet.AddPage(general);
    sheet.AddPage(style);
    sheet.AddPage(events);
    sheet.AddPage(validate);
    sheet.InitPages();
    if (ShellUi().Exec(&sheet) != QDialog::Accepted)
        return;
    ComboboxValues result = general->m_values;
    result.fieldName = KeptName(ownName, m_strName, result.fieldName);
    result.look = style->m_values;
    result.validation = validate->m_values;
    ApplyValues(result, events->m_events);
}
