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

} // namespace

void CWebButton::Properties()
{
    EnsureName();
    static const char* const kTitles[] = {"Checkbox Properties", "Radiobutton Properties", "Button Properties"};
    CPropertySheet sheet(QString::fromLatin1(kTitles[std::clamp(m_kind, 0, 2)]));
    auto* general = new CWebButtonDlg(m_kind, GetValues());
    CEventsDlg* events = EventsPage(m_pDocument, GetToolId(), m_events);
    sheet.AddPage(general);
    sheet.AddPage(events);
    sheet.InitPages();
    if (ShellUi().Exec(&sheet) == QDialog::Accepted)
        ApplyValues(general->m_values, events->m_events);
}

void CWebFileUpload::Properties()
{
    if (m_name.IsEmpty())
        m_name = m_strName;
    CPropertySheet sheet(QStringLiteral("File Upload Properties"));
    auto* general = new CWebFileUploadDlg(m_name);
    sheet.AddPage(general);
    sheet.InitPages();
    if (ShellUi().Exec(&sheet) == QDialog::Accepted)
        ApplyName(general->m_name);
}

void CWebEditbox::Properties()
{
    EnsureFieldName();
    const EditboxValues values = GetValues();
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
    result.look = style->m_values;
    result.validation = validate->m_values;
    ApplyValues(result, events->m_events);
}

void CWebTextArea::Properties()
{
    EnsureFieldName();
    const TextAreaValues values = GetValues();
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
    result.look = style->m_values;
    result.validation = validate->m_values;
    ApplyValues(result, events->m_events);
}

void CWebCombobox::Properties()
{
    EnsureFieldName();
    const ComboboxValues values = GetValues();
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
    result.look = style->m_values;
    result.validation = validate->m_values;
    ApplyValues(result, events->m_events);
}
