#pragma once
// CWebOle: an embedded OLE object (a chart, a worksheet, a drawing of
// another program) on the page, and COleClientItemEx, its item. No server
// can run here: new objects cannot be embedded, and an object read from a
// page keeps its item's stored data untouched, draws the item's stored
// picture where it is a bitmap (else a placeholder) and is published as a
// GIF of that picture.
#include <memory>

#include "model/oleclientitem.h"
#include "model/webbase.h"

class CWebOle;

class COleClientItemEx : public COleClientItem
{
    DECLARE_SERIAL(COleClientItemEx)
public:
    COleClientItemEx() = default;
    explicit COleClientItemEx(CWebOle* owner) : m_pOwner(owner) {}

    CWebOle* GetOwner() const { return m_pOwner; }
    void SetOwner(CWebOle* owner) { m_pOwner = owner; }

    // Takes the item's extent over into the owner: the first extent sizes
    // the owner at 100 pixels per inch, a later one scales it. 1 when the
    // owner changed, 0 when the extent is unknown or the same as before.
    int UpdateExtent();

private:
    CWebOle* m_pOwner = nullptr;
};

class CWebOle : public CWebBase
{
    DECLARE_SERIAL(CWebOle)
public:
    CWebOle();
    explicit CWebOle(const CRect& rect);

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override { return "Ole"; }
    void Draw(QPainter* painter) override;
    void SetRect(const CRect& rect, CPageViewInterface* view) override;
    void OnDoubleClick(CPageViewInterface* view) override;
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    void Delete() override;
    BOOL IsDivWrapped() const override { return FALSE; }
    void ResetGeneratedFile() override { m_strGifFile.Empty(); }
    BOOL ExportFiles(const CString& folder) override;
    CString GetHTML(BOOL bare, BOOL preview) override;
    void GetGeneratedFileNames(CStringArray& names) const override;
    void AdoptGeneratedFileNames(const CStringArray& names) override;
    COleClientItem* GetClientItem() const override { return m_pItem.get(); }

    COleClientItemEx* GetItem() const { return m_pItem.get(); }
    // The object takes the item over (null removes it).
    void SetItem(std::unique_ptr<COleClientItemEx> item);
    CSize GetExtent() const { return {m_nExtentWidth, m_nExtentHeight}; }
    void SetExtent(CSize extent);
    const CString& GetGifFile() const { return m_strGifFile; }

    // What OK in the sheet does: nothing unless the colour or the inherit
    // flag changed; else both are stored, the views redrawn, the document
    // marked modified and one undo step recorded.
    bool ApplyProperties(COLORREF color, BOOL inherit);

private:
    void EnsureGifFile();
    // The name the picture is written under in this generate.
    CString OutputFile();

    std::unique_ptr<COleClientItemEx> m_pItem;
    int m_nExtentWidth = 0;    // HIMETRIC, as last taken over from the item
    int m_nExtentHeight = 0;
    CString m_strGifFile;
    // Raised while the object draws itself for its GIF: the placeholder,
    // which only tells the user what stands there, stays off the page.
    BOOL m_bExporting = FALSE;
};

// The text shown where an OLE object would be created or opened.
extern const char* const kOleNotAvailableText;
