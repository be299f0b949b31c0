#pragma once
// CMenuBarItem: one entry of a menu bar with its submenu, held by value and
// stored recursively inside its owner's record.
#include "platform/archive.h"
#include "platform/collections.h"
#include "platform/cstring.h"
#include "platform/object.h"

class CMenuBarItem;
using CMenuBarItemArray = CArray<CMenuBarItem>;

class CMenuBarItem : public CObject
{
    DECLARE_SERIAL(CMenuBarItem)
public:
    // The caption that makes an entry a separator.
    static constexpr const char* kSeparatorText = "----------";
    // Submenus nested deeper than this in a file are refused: each level costs
    // stack while reading, and no menu a person builds comes near it.
    static constexpr int kMaxReadDepth = 200;

    CMenuBarItem() = default;
    CMenuBarItem(const CMenuBarItem& other);
    CMenuBarItem& operator=(const CMenuBarItem& other);
    ~CMenuBarItem() override;

    void Serialize(CArchive& ar) override;

    BOOL IsSeparator() const { return m_strText == kSeparatorText; }
    // False for an empty address and for "http://" alone (any case).
    BOOL HasLink() const;

    CString m_strText;
    CString m_strURL;
    CString m_strTarget;
    CString m_strReserved;        // kept as read; nothing sets or shows it
    CString m_strDescription;
    CMenuBarItemArray m_subItems;

    friend bool operator==(const CMenuBarItem& a, const CMenuBarItem& b);

private:
    void SerializeAtDepth(CArchive& ar, int depth);
};

// The framework's array form: the count, then each item's record inline.
void SerializeMenuItems(CArchive& ar, CMenuBarItemArray& items);
