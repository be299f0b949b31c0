#pragma once
// What the page model needs of the layers above it (canvas, dialogs, image
// holder). The model calls these interfaces only, so it links without widgets
// and tests can stand in for them.
#include <Qt>
#include <type_traits>
#include <utility>

#include "platform/cstring.h"
#include "platform/geometry.h"

class QPainter;

// A page view as the objects see it.
class CPageViewInterface
{
public:
    virtual ~CPageViewInterface() = default;
    // Maps a rectangle in page pixels to the view's client coordinates.
    virtual CRect PageToClient(const CRect& page) const = 0;
    // Schedules a redraw of the whole client area.
    virtual void InvalidateAll() = 0;
    // Called after an object's rectangle changed: the view grows the page
    // (unless its size is fixed), updates scroll sizes and the Layer Manager.
    virtual void OnObjectsChanged() = 0;
};

// A picture loaded for drawing backgrounds (the render layer's image holder
// implements it).
class CPictureSource
{
public:
    virtual ~CPictureSource() = default;
    virtual bool HasPicture() const = 0;
    // Loads a file path or web address; false when nothing could be loaded.
    virtual bool Load(const CString& path) = 0;
    // The local file behind what was loaded (a downloaded copy for a web
    // address); empty when unknown.
    virtual CString GetLocalFile() const = 0;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    // Draws the picture stretched to dest (page coordinates), limited to clip.
    virtual void DrawClipped(QPainter* painter, const CRect& dest, const CRect& clip) = 0;
    // Draws the picture at its natural size repeated in rows and columns, one
    // tile with its top-left corner at origin, over clip only (page
    // coordinates). This one draws tile by tile through DrawClipped; a source
    // that can repeat its picture in one step does so instead.
    virtual void DrawTiled(QPainter* painter, CPoint origin, const CRect& clip);
};

namespace pictures_detail {

// Whether a holder has DrawTiled(painter&, origin, clip) of its own.
template <class Holder, class = void>
struct HasDrawTiled : std::false_type
{
};
template <class Holder>
struct HasDrawTiled<Holder, std::void_t<decltype(std::declval<Holder&>().DrawTiled(
                                std::declval<QPainter&>(), std::declval<CPoint>(), std::declval<const CRect&>()))>>
    : std::true_type
{
};

} // namespace pictures_detail

// Wraps a picture holder with the render layer's interface (IsValid, Load,
// GetLocalFile(out), GetSize, DrawClipped(painter&, ...)) without the model
// linking that layer: the code that draws instantiates it.
template <class Holder>
class CPictureSourceAdapter : public CPictureSource
{
public:
    explicit CPictureSourceAdapter(Holder& holder) : m_holder(holder) {}
    bool HasPicture() const override { return m_holder.IsValid(); }
    bool Load(const CString& path) override { return m_holder.Load(path); }
    CString GetLocalFile() const override
    {
        CString local;
        return m_holder.GetLocalFile(local) ? local : CString();
    }
    int GetWidth() const override { return m_holder.GetSize().cx; }
    int GetHeight() const override { return m_holder.GetSize().cy; }
    void DrawClipped(QPainter* painter, const CRect& dest, const CRect& clip) override
    {
        if (painter)
            m_holder.DrawClipped(*painter, dest, clip);
    }
    void DrawTiled(QPainter* painter, CPoint origin, const CRect& clip) override
    {
        if constexpr (pictures_detail::HasDrawTiled<Holder>::value) {
            if (painter)
                m_holder.DrawTiled(*painter, origin, clip);
        } else {
            CPictureSource::DrawTiled(painter, origin, clip);
        }
    }

private:
    Holder& m_holder;
};

// The Object HTML dialog as the model asks for it: shows generated HTML and
// lets the user edit the three snippets; true on OK.
class CObjectHtmlEditor
{
public:
    virtual ~CObjectHtmlEditor() = default;
    virtual bool EditObjectHtml(const CString& generatedHtml, CString& before, CString& inside,
                                CString& after) = 0;
};

// Installed by the application shell; null until then (editing does nothing).
void SetObjectHtmlEditor(CObjectHtmlEditor* editor);
CObjectHtmlEditor* GetObjectHtmlEditor();
