/*
 * Shows a class id and a parameter map for editing and builds both again from the controls. The
 * list control works on "name|value" strings, so SetValues joins each pair and GetParameters
 * splits it. Nothing is written back to an object here: the caller reads the getters after OK.
 */
#include "objects/media/webactivexdlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "controls/namevaluedlg.h"
#include "platform/cp1252.h"

CWebActiveXDlg::CWebActiveXDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("ActiveX Properties");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_classId = new QLineEdit(this);
    form->addRow("&Class ID:", m_classId);
    layout->addLayout(form);
    auto* group = new QGroupBox("&Properties:", this);
    auto* groupLayout = new QVBoxLayout(group);
    m_list = new CNameValueList("Add Parameter", "Edit Parameter", group);
    groupLayout->addWidget(m_list);
    layout->addWidget(group);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void CWebActiveXDlg::SetValues(const CString& classId, const CMapStringToString& parameters)
{
    // The id is shown as stored; braces are removed only on the way out, in GetClassId.
    m_classId->setText(displayText(classId));
    CStringArray entries;
    for (const auto& [name, value] : parameters)
        entries.Add(name + "|" + value);
    m_list->SetEntries(entries);
}

// Blanks go first, since a blank outside a brace would stop the loops: " {AB} " gives "AB".
CString CWebActiveXDlg::GetClassId() const
{
    CString id = fromQString(m_classId->text().trimmed());
    while (!id.IsEmpty() && id[0] == '{')
        id = id.Mid(1);
    while (!id.IsEmpty() && id[id.GetLength() - 1] == '}')
        id = id.Left(id.GetLength() - 1);
    return id;
}

// Splits at the first bar, so a value may contain bars but a name may not: "src|a|b" gives the
// name "src" and the value "a|b". An entry without a bar becomes a name with an empty value.
CMapStringToString CWebActiveXDlg::GetParameters() const
{
    CMapStringToString map;
    const CStringArray entries = m_list->GetEntries();
    for (int i = 0; i < entries.GetSize(); ++i) {
        const CString& e = entries[i];
        const int bar = e.Find('|');
        if (bar < 0)
            map.SetAt(e, CString());
        else
            map.SetAt(e.Left(bar), e.Mid(bar + 1));
    }
    return map;
}
