#pragma once
// An editable combo box that remembers what the user entered, per named
// history, across sessions. The history is the application profile's section
// of that name, one value per entry named <history><index>, oldest first.
// An entry may carry a hidden second part stored after a '|' (for example a
// file name shown and its full path kept), held as the item's data.
#include <QComboBox>

#include "platform/cstring.h"

class CHistoryComboBox : public QComboBox
{
    Q_OBJECT
public:
    static constexpr int kMaxEntries = 16;

    explicit CHistoryComboBox(QWidget* parent = nullptr);

    // Reads the history into the list (appending to what the list holds).
    void LoadHistory(const CString& name);
    // Adds the control's current text (with an empty data part).
    int AddToHistory();
    // Adds the part of text before its first '|'; the rest becomes the data
    // part. Returns the entry's index, or -1 when the text is not remembered.
    int AddToHistory(const CString& text);
    void SaveHistory();
    // Deletes the stored history and empties the control.
    void ClearHistory();

    // Whether entries carry a data part (on by default).
    void SetDataPart(bool on) { m_dataPart = on; }
    CString GetHistoryName() const { return m_name; }
    CString GetEntryText(int index) const;
    // The entry's data part; empty when it has none.
    CString GetEntryData(int index) const;
    bool HasEntryData(int index) const;

private:
    int Add(const CString& candidate, const CString* data);
    CString ValueName(int index) const;

    CString m_name;
    bool m_loaded = false;
    bool m_dataPart = true;
};
