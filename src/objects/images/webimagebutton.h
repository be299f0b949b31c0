#pragma once
// CWebImageButton: a form's graphical submit button. It draws, resizes and
// keeps its record like an image; in the page it is an input of type
// "image" whose name is the image's alternate text.
#include "objects/images/webimage.h"

// What the "General" page of the button's sheet edits.
struct ImageButtonValues
{
    CString name;
    CString file;
    int stretch = 1;
};

class CWebImageButton : public CWebImage
{
    DECLARE_SERIAL(CWebImageButton)
public:
    CWebImageButton() = default;
    explicit CWebImageButton(const CRect& rect) : CWebImage(rect) {}

    CString GetTypeName() const override;
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    BOOL ExportFiles(const CString& folder) override;
    CString GetHTML(BOOL bare, BOOL preview) override;
    BOOL UsesPng() const override;
    void GetGeneratedFileNames(CStringArray& names) const override;

    ImageButtonValues GetButtonValues() const;
    // The sheet's OK: nothing happens unless a value changed; otherwise the
    // values are stored, the rectangle fitted, the views redrawn, the
    // document marked modified and a snapshot taken. True when it changed.
    bool ApplyButtonValues(const ImageButtonValues& values);
};
