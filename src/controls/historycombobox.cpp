#include "controls/historycombobox.h"

#include <QLineEdit>

#include "platform/cp1252.h"
#include "platform/profile.h"

namespace {

constexpr int kDataRole = Qt::UserRole;

// Splits an entry at its first '|': the text, and the data part after it
// (empty when there is no '|').
std::pair<CString, CString> SplitEntry(const CString& value)
{
    const int bar = value.Find('|');
    if (bar < 0)
        return {value, CString()};
    return {value.Left(bar), value.Mid(bar + 1)};
}

} // namespace

CHistoryComboBox::CHistoryComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    // Entries are added only through AddToHistory, never by Enter alone.
    setInsertPolicy(QComboBox::NoInsert);
    setDuplicatesEnabled(false);
}

CString CHistoryComboBox::ValueName(int index) const
{
    return m_name + CString::Formatted("%d", index);
}

void CHistoryComboBox::LoadHistory(const CString& name)
{
    if (name.IsEmpty())
        return;
    m_name = name;
    m_loaded = true;
    // Filling the list must not replace what the field shows.
    const QString shown = currentText();
    const ProfileStore& profile = AppProfile();
    for (int i = 0;; ++i) {
        const CString value = profile.GetProfileString(m_name, ValueName(i));
        if (value.IsEmpty())
            break;
        if (m_dataPart) {
            const auto [text, data] = SplitEntry(value);
            addItem(displayText(text), toQString(data));
        } else {
            addItem(displayText(value));
        }
    }
    setEditText(shown);
}

int CHistoryComboBox::AddToHistory()
{
    return Add(fromQString(currentText()).Trim(), nullptr);
}

int CHistoryComboBox::AddToHistory(const CString& text)
{
    auto [candidate, data] = SplitEntry(text);
    return Add(candidate.Trim(), &data);
}

int CHistoryComboBox::Add(const CString& candidate, const CString* data)
{
    if (candidate.IsEmpty() || candidate.Find("./") >= 0 || candidate == "http://")
        return -1;
    // Matches ignoring case, as the entries are addresses and file names.
    int index = findText(displayText(candidate), Qt::MatchFixedString);
    // Changing the list must not replace what the field shows.
    const QString shown = currentText();
    if (index < 0) {
        // Holding the maximum, the oldest entry makes room.
        if (count() >= kMaxEntries)
            removeItem(0);
        addItem(displayText(candidate));
        index = count() - 1;
    } else if (!m_dataPart) {
        return index;
    }
    if (m_dataPart)
        setItemData(index, toQString(data ? *data : CString()), kDataRole);
    if (currentText() != shown)
        setEditText(shown);
    SaveHistory();
    return index;
}

void CHistoryComboBox::SaveHistory()
{
    if (!m_loaded)
        return;
    ProfileStore& profile = AppProfile();
    for (int i = 0; i < count(); ++i) {
        CString value = GetEntryText(i);
        if (m_dataPart && HasEntryData(i))
            value += "|" + GetEntryData(i);
        profile.WriteProfileString(m_name, ValueName(i), value);
    }
}

void CHistoryComboBox::ClearHistory()
{
    if (m_loaded) {
        ProfileStore& profile = AppProfile();
        for (int i = 0; profile.DeleteValue(m_name, ValueName(i)); ++i) {
        }
    }
    clear();
    if (lineEdit())
        lineEdit()->clear();
}

CString CHistoryComboBox::GetEntryText(int index) const
{
    return fromQString(itemText(index));
}

CString CHistoryComboBox::GetEntryData(int index) const
{
    return fromQString(itemData(index, kDataRole).toString());
}

bool CHistoryComboBox::HasEntryData(int index) const
{
    return itemData(index, kDataRole).isValid();
}
