#pragma once
// CMenuBarItem: one entry of a menu bar with its submenu, held by value and
// stored recursively inside its owner's record.
#include "platform/archive.h"
#include "platform/archivelimits.h"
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
    // The deepest an item may lie (top-level items lie at depth 0). Each level
    // costs stack while reading, so deeper submenus in a file are refused; the
    // writer refuses them too and the item tree never builds them, so a menu
    // that saves always opens again. No menu a person builds comes near it.
    static constexpr int kMaxDepth = 200;
    // What the user is told when a menu would go deeper.
    static constexpr const char* kTooDeepText = "Submenus cannot be nested more than 200 levels deep.";
    // The most items a menu bar's record may hold, submenus included
    // (platform/archivelimits.h).
    static constexpr int kMaxItems = kMaxMenuItems;
    static constexpr const char* kTooManyText = kTooManyMenuItemsText;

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
    friend void SerializeMenuItems(CArchive& ar, CMenuBarItemArray& items);
    // total: the items of the whole menu read so far.
    void SerializeAtDepth(CArchive& ar, int depth, DWORD& total);
};

// The framework's array form: the count, then each item's record inline.
void SerializeMenuItems(CArchive& ar, CMenuBarItemArray& items);
