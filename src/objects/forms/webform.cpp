/*
 * Implements the form: a container on the page that owns a list of child ids rather than the child
 * objects, which live in the document. The order of the ids is the stacking order, last in front,
 * and drawing, moving, deleting and HTML output all go through that list. GetChildren turns ids
 * into objects for most of this work. The background path and the loaded picture form a pair that
 * must change together, which is what SetBackImage does.
 */
#include "objects/forms/webform.h"

#include <QPainter>
#include <QPaintDevice>
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "canvas/objectfactory.h"
#include "model/veltranodoc.h"
#include "objects/forms/formhtml.h"
#include "output/htmlgenerator.h"
#include "platform/cp1252.h"
#include "platform/syscolors.h"

IMPLEMENT_SERIAL(CWebForm, CWebBase, 0)

namespace {

CWebBase* CreateForm(const CRect& rect, CVeltranoDoc*) { return new CWebForm(rect); }

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// A painter without a device counts as not printing.
bool IsPrinting(const QPainter* painter)
{
    return painter->device() && painter->device()->devType() == QInternal::Printer;
}

} // namespace

REGISTER_OBJECT_KIND(5011, CWebForm, CreateForm, nullptr);

// Both constructors set the alignments to 0 themselves, so a form starts the same whether it is
// read from a file or drawn by the user.
CWebForm::CWebForm()
{
    m_nHorzAlign = 0;
    m_nVertAlign = 0;
}

CWebForm::CWebForm(const CRect& rect) : CWebBase(rect)
{
    m_nHorzAlign = 0;
    m_nVertAlign = 0;
}

// ---------------------------------------------------------------- record

void CWebForm::Serialize(CArchive& ar)
{
    CWebBase::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(m_childIds.size()));
        // Ids are written as 16-bit words, so an id has to lie between 0 and 65535 to be read back
        // as itself.
        for (int id : m_childIds)
            ar << static_cast<WORD>(id);
        SerializeStringArray(ar, m_hiddenFields);
        ar << m_formName << m_encType << m_action;
        ar << static_cast<DWORD>(m_method) << static_cast<DWORD>(m_gridOn) << static_cast<DWORD>(m_gridWidth)
           << static_cast<DWORD>(m_gridHeight);
        ar << m_backImage;
        return;
    }
    // The count is checked against the size of an id before the loop relies on it, and the old
    // list is cleared because reading replaces it.
    const DWORD count = ar.ReadCount();
    ar.CheckCount(count, sizeof(WORD));
    m_childIds.clear();
    // An id stands at most once, whatever a damaged file holds; the ids seen
    // are kept aside so a long list reads in linear time.
    std::vector<bool> seen(size_t{0xFFFF} + 1, false);
    for (DWORD i = 0; i < count; ++i) {
        WORD id = 0;
        // A repeated id is still read, so the archive stays in step: 7, 9, 7 becomes the list 7,
        // 9. The first position is the one kept.
        ar >> id;
        if (!seen[id]) {
            seen[id] = true;
            m_childIds.push_back(id);
        }
    }
    SerializeStringArray(ar, m_hiddenFields);
    ar >> m_formName >> m_encType >> m_action;
    DWORD method, gridOn, gridWidth, gridHeight;
    ar >> method >> gridOn >> gridWidth >> gridHeight;
    m_method = static_cast<int>(method);
    m_gridOn = static_cast<int>(gridOn);
    m_gridWidth = static_cast<int>(gridWidth);
    m_gridHeight = static_cast<int>(gridHeight);
    ar >> m_backImage;
    // Cleared even when the path is empty, or a form read over an older state would keep the old
    // picture.
    m_imageHolder.Clear();
    if (!m_backImage.IsEmpty())
        m_imageHolder.Load(m_backImage);
}

void CWebForm::SerializeEmbeddedFile(CArchive& ar)
{
    CVeltranoDoc* doc = m_pDocument;
    // A form not yet attached to a document falls back on the one the archive belongs to. With
    // neither, nothing is read or written.
    if (!doc && ar.m_pDocument && ar.m_pDocument->IsKindOf(RUNTIME_CLASS(CVeltranoDoc)))
        doc = static_cast<CVeltranoDoc*>(ar.m_pDocument);
    if (!doc)
        return;
    if (ar.IsStoring()) {
        doc->WriteEmbeddedFile(ar, m_backImage);
        return;
    }
    const CString unpacked = doc->ReadEmbeddedFile(ar);
    // An empty result leaves the current path and picture as they are.
    if (!unpacked.IsEmpty())
        SetBackImage(unpacked);
}

// The visitor gets the member itself and may rewrite it. The copy taken beforehand shows whether
// it did, and only then is the picture loaded again. An empty path is not visited.
void CWebForm::ForEachImagePath(const std::function<void(CString&)>& visit)
{
    if (m_backImage.IsEmpty())
        return;
    const CString before = m_backImage;
    visit(m_backImage);
    if (m_backImage != before)
        SetBackImage(m_backImage);
}

// ------------------------------------------------------------- container

void CWebForm::AddChild(int id)
{
    if (!ContainsChild(id))
        m_childIds.push_back(id);
}

// Takes the id off the list and leaves the object in the document. One erase is enough because an
// id stands in the list once.
void CWebForm::RemoveChild(int id)
{
    const auto at = std::find(m_childIds.begin(), m_childIds.end(), id);
    if (at != m_childIds.end())
        m_childIds.erase(at);
}

bool CWebForm::ContainsChild(int id) const
{
    return std::find(m_childIds.begin(), m_childIds.end(), id) != m_childIds.end();
}

// Ids that are not children are refused first; otherwise the push at the end would adopt them.
void CWebForm::BringToFront(int id)
{
    if (!ContainsChild(id))
        return;
    RemoveChild(id);
    m_childIds.push_back(id);
}

void CWebForm::SendToBack(int id)
{
    if (!ContainsChild(id))
        return;
    RemoveChild(id);
    m_childIds.insert(m_childIds.begin(), id);
}

// Swaps the child with the one in front of it. In 3, 5, 8, moving 5 takes it from index 1, leaving
// 3, 8, and puts it back at 2, giving 3, 8, 5. The front child, 8, would need index 3 of a list of
// two and so returns to its old place.
void CWebForm::BringForward(int id)
{
    const auto at = std::find(m_childIds.begin(), m_childIds.end(), id);
    if (at == m_childIds.end())
        return;
    // The index is taken before the erase, which invalidates the iterator.
    const size_t i = static_cast<size_t>(at - m_childIds.begin());
    m_childIds.erase(at);
    const size_t to = i + 1 <= m_childIds.size() ? i + 1 : i;
    m_childIds.insert(m_childIds.begin() + static_cast<long>(to), id);
}

// The mirror of BringForward: in 3, 5, 8, moving 8 goes from index 2 to 1 and gives 3, 8, 5; the
// rearmost child stays at 0.
void CWebForm::SendBackward(int id)
{
    const auto at = std::find(m_childIds.begin(), m_childIds.end(), id);
    if (at == m_childIds.end())
        return;
    const size_t i = static_cast<size_t>(at - m_childIds.begin());
    m_childIds.erase(at);
    const size_t to = i > 0 ? i - 1 : 0;
    m_childIds.insert(m_childIds.begin() + static_cast<long>(to), id);
}

// The pointers belong to the document and hold no longer than the objects do. The result follows
// the order of the ids and can be shorter than the list, so the indexes of the two must not be
// mixed.
std::vector<CWebBase*> CWebForm::GetChildren() const
{
    std::vector<CWebBase*> children;
    if (!m_pDocument || m_childIds.empty())
        return children;
    // One pass over the page's objects, keeping the first of equal ids as
    // FindObjectById does, so a form of many children is listed in linear
    // time rather than one search of the page per child.
    std::unordered_map<int, CWebBase*> byId;
    byId.reserve(static_cast<size_t>(m_pDocument->GetObjectCount()));
    for (const auto& obj : m_pDocument->GetObjects())
        byId.emplace(obj->GetId(), obj.get());
    children.reserve(m_childIds.size());
    for (int id : m_childIds) {
        const auto found = byId.find(id);
        // Ids without an object are passed over, and so are objects that are containers
        // themselves. This keeps forms from nesting and stops a form that lists itself from
        // drawing without end.
        if (found != byId.end() && !found->second->GetContainedIds())
            children.push_back(found->second);
    }
    return children;
}

// Returns false with the rectangle untouched when there are no children to measure.
bool CWebForm::GetChildrenBounds(CRect& bounds) const
{
    const std::vector<CWebBase*> children = GetChildren();
    if (children.empty())
        return false;
    // The start is turned inside out so that the first child sets the sides and later ones widen
    // them.
    bounds = CRect(9999, 9999, 0, 0);
    for (const CWebBase* child : children) {
        const CRect r = child->GetNormalizedRect();
        bounds.left = std::min(bounds.left, r.left);
        bounds.top = std::min(bounds.top, r.top);
        bounds.right = std::max(bounds.right, r.right);
        bounds.bottom = std::max(bounds.bottom, r.bottom);
    }
    return true;
}

// Deletes the children along with the form. Contained containers are dropped from the list but not
// deleted, and without a document only the list is emptied.
void CWebForm::Delete()
{
    while (!m_childIds.empty()) {
        CWebBase* child = m_pDocument ? m_pDocument->FindObjectById(m_childIds.front()) : nullptr;
        // The id goes first, whether or not its object was found, so the loop gets shorter on each
        // turn and must end.
        m_childIds.erase(m_childIds.begin());
        if (child && !child->GetContainedIds()) {
            m_pDocument->RemoveObject(child);
            child->Delete();
        }
    }
    CWebBase::Delete();
}

// -------------------------------------------------------------- geometry

void CWebForm::SetRect(const CRect& rect, CPageViewInterface* view)
{
    if (!view || m_bLocked)
        return;
    if (rect.left < 0 || rect.top < 0 || rect.right < 0 || rect.bottom < 0)
        return;
    // Resizing at the top or left edge leaves the children where they are.
    int dy = m_rcPosition.top - rect.top;
    if (rect.top != m_rcPosition.top && rect.bottom == m_rcPosition.bottom)
        dy = 0;
    int dx = m_rcPosition.left - rect.left;
    if (rect.left != m_rcPosition.left && rect.right == m_rcPosition.right)
        dx = 0;

    CRect r = rect;
    CRect bounds;
    // The bounds are measured before the children move and then shifted by the same amount, which
    // compares the new rectangle with where they will be. If they reach to 200 and the right edge
    // is dragged from 300 to 150, it stops at 200.
    if (GetChildrenBounds(bounds)) {
        // The form can never become smaller than its children.
        bounds.OffsetRect(-dx, -dy);
        r.left = std::min(r.left, bounds.left);
        r.top = std::min(r.top, bounds.top);
        r.right = std::max(r.right, bounds.right);
        r.bottom = std::max(r.bottom, bounds.bottom);
    }
    if (dx != 0 || dy != 0) {
        for (CWebBase* child : GetChildren()) {
            CRect moved = child->GetRect();
            // The differences are old minus new, hence the minus signs: a form moved from top 100
            // to 120 has dy -20, and its children go down by 20.
            moved.OffsetRect(-dx, -dy);
            child->SetRect(moved, view);
        }
    }
    // Comes last because the differences above were taken from the old position.
    CWebBase::SetRect(r, view);
}

// --------------------------------------------------------------- drawing

void CWebForm::DrawGrid(QPainter* painter, const CRect& area) const
{
    // A spacing below 1 (a damaged file, an old sheet) draws no grid rather
    // than stepping by nothing.
    if (IsPrinting(painter) || m_gridWidth < 1 || m_gridHeight < 1)
        return;
    // Only the dots the painter's device shows are made: a form of a
    // hundred thousand pixels a side with a grid of one would be billions.
    QRect shown(area.left, area.top, area.Width(), area.Height());
    if (const QPaintDevice* device = painter->device())
        shown &= painter->combinedTransform().inverted().mapRect(QRect(0, 0, device->width(), device->height()));
    if (shown.isEmpty())
        return;
    // The first dot of each axis on the grid that starts at the form's corner.
    auto first = [](int origin, int from, int step) {
        // Rounds up to the next grid line. With origin 10, start 37 and step 8, (27 + 7) / 8 is 4,
        // so the first dot is at 42. The start is never before the origin, since the visible part
        // was cut to the form's area.
        return origin + (static_cast<long long>(from) - origin + step - 1) / step * step;
    };
    // The ends and the loop variables are 64 bits wide, as adding a large step near the limit of
    // int would overflow.
    const long long endX = static_cast<long long>(shown.left()) + shown.width();
    const long long endY = static_cast<long long>(shown.top()) + shown.height();
    QPolygon dots;
    for (long long x = first(area.left, shown.left(), m_gridWidth); x < endX; x += m_gridWidth)
        for (long long y = first(area.top, shown.top(), m_gridHeight); y < endY; y += m_gridHeight)
            dots << QPoint(static_cast<int>(x), static_cast<int>(y));
    painter->drawPoints(dots);
}

// Paints from back to front: background colour, tiled picture, grid, label tab, then the children.
void CWebForm::Draw(QPainter* painter)
{
    if (!painter)
        return;
    const CRect r = GetNormalizedRect();
    const QRect area(r.left, r.top, r.Width(), r.Height());
    painter->save();
    // Narrows the clip already set instead of replacing it, and it holds for the children too,
    // which are cut off at the form's edge.
    painter->setClipRect(area, Qt::IntersectClip);
    if (m_alpha != 255)
        painter->setOpacity(m_alpha / 255.0);
    // With the inherited background the form has none of its own: what lies
    // under it shows through.
    if (!m_bInheritBackColor)
        painter->fillRect(area, ToQColor(m_crBackColor));
    if (!m_backImage.IsEmpty()) {
        CPictureSourceAdapter<CImageHolder> source(m_imageHolder);
        DrawTiledImage(painter, r, source, m_backImage, FALSE);
    }
    if (m_gridOn) {
        painter->setPen(QPen(Qt::black, 1));
        DrawGrid(painter, r);
    }

    // At most 40 by 15 pixels, set one pixel in from the corner. A form 20 wide gets a tab of 19,
    // and one a single pixel wide gets none.
    const QRect tab(r.left + 1, r.top + 1, std::min(r.Width(), 41) - 1, std::min(r.Height(), 16) - 1);
    if (tab.width() > 0 && tab.height() > 0) {
        painter->fillRect(tab, Qt::black);
        QFont font = painter->font();
        font.setPixelSize(12);
        painter->setFont(font);
        painter->setPen(Qt::white);
        const QString label = QFontMetrics(font).elidedText(displayText(m_label), Qt::ElideRight,
                                                             tab.width());
        painter->drawText(tab, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, label);
    }

    // The document draws only top-level objects; the children appear here,
    // in list order, whatever their visible flag.
    for (CWebBase* child : GetChildren()) {
        // A child gets the form's view before it draws, as it is reached through the form and not
        // through the document.
        child->SetView(GetView());
        child->Draw(painter);
        child->DrawMarkerIcon(painter);
    }
    painter->restore();

    // Drawn after the restore, so the form's clip and opacity do not weaken it. drawRect with a
    // one pixel pen covers one pixel more than the given size, hence the - 1 and - 3: the two
    // frames lie side by side and make a border two pixels wide.
    if (m_dropHighlight) {
        painter->save();
        painter->setPen(QPen(ToQColor(GetSysColor(COLOR_HIGHLIGHT)), 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
        painter->drawRect(QRect(r.left + 1, r.top + 1, r.Width() - 3, r.Height() - 3));
        painter->restore();
    }
}

// ---------------------------------------------------------------- colour

void CWebForm::SetBackColor(COLORREF color)
{
    m_crBackColor = color;
    UpdateAllViews();
    if (m_pDocument)
        m_pDocument->SetModifiedFlag(TRUE);
}

CString CWebForm::GetBackColorCSS() const
{
    return m_bInheritBackColor ? CString() : CssColor(m_crBackColor);
}

// Keeps the path and the loaded picture in step; setting m_backImage alone would go on drawing the
// old picture. It neither redraws nor marks the document, which is left to the caller.
void CWebForm::SetBackImage(const CString& path)
{
    m_backImage = path;
    m_imageHolder.Clear();
    if (!path.IsEmpty())
        m_imageHolder.Load(path);
}

void CWebForm::SetGrid(int on, int width, int height)
{
    m_gridOn = on;
    m_gridWidth = width;
    m_gridHeight = height;
}

// ------------------------------------------------------------------ HTML

BOOL CWebForm::ExportFiles(const CString& folder)
{
    // The background picture is copied by the page generator.
    return CopyEventFiles(folder);
}

// Joins the scripts of the children in list order. GetHTML and GetHeadCode both test this for
// being empty, so the call in the tag and the function in the head appear together or not at all.
CString CWebForm::GetValidationLines() const
{
    CString lines;
    for (CWebBase* child : GetChildren())
        lines += child->GetValidationScript();
    return lines;
}

// Used for both the definition and the call, which must agree. "Form1" gives "ValidateForm1",
// "my-form" gives "Validatemy_form", and an empty name gives "ValidateForm".
CString CWebForm::GetValidationFunctionName() const
{
    CString name = "Validate";
    if (m_strName.IsEmpty())
        return name + "Form";
    // Object names are the kind and a number; anything else that a script
    // name cannot hold becomes '_'.
    for (int i = 0; i < m_strName.GetLength(); ++i) {
        const char c = m_strName[i];
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        name += ok ? c : '_';
    }
    return name;
}

CString CWebForm::GetHTML(BOOL bare, BOOL)
{
    CString html;
    if (!bare)
        html = m_strHtmlBefore;
    html += "<form name=\"" + RichHtml::EscapeAttribute(m_formName) + "\"";
    // Method 0 is POST and any other value is written as GET.
    html += CString(" method=\"") + (m_method == 0 ? "POST" : "GET") + "\"";
    html += " action=\"" + RichHtml::EscapeAttribute(m_action) + "\"";
    if (!m_encType.IsEmpty())
        html += " enctype=\"" + RichHtml::EscapeAttribute(m_encType) + "\"";
    html += " id=\"" + m_strName + "\"";
    // With at least one validating child the tag calls the generated function and hands it the
    // form; the event attributes are written in the other case.
    if (!GetValidationLines().IsEmpty())
        html += " onsubmit=\"return " + GetValidationFunctionName() + "(this)\"";
    else
        AppendEventAttributes(html, *this);
    if (!bare && !m_strHtmlInside.IsEmpty())
        html += " " + m_strHtmlInside;
    html += ">\r\n";
    // A hidden field is stored as name and value around a '|', so "lang|en" becomes the name lang
    // with the value en.
    for (const CString& field : m_hiddenFields)
        html += "<input type=\"hidden\" name=\"" + RichHtml::EscapeAttribute(field.Field('|', 1)) + "\" value=\"" +
                RichHtml::EscapeAttribute(field.Field('|', 2)) + "\">\r\n";
    const CRect r = GetNormalizedRect();
    CHTMLGenerator generator;
    // The offset makes positions relative to the form: a child at 130 in a form at 100 is passed
    // on for output at 30.
    generator.AppendChildrenHTML(html, GetChildren(), -r.left, -r.top, TRUE);
    html += "\r\n</form>\r\n";
    if (!bare)
        html += m_strHtmlAfter;
    return html;
}

CString CWebForm::GetHeadCode()
{
    const CString lines = GetValidationLines();
    if (lines.IsEmpty())
        return lines;
    // The closing "return true" lets the form be submitted when none of the children's checks has
    // returned earlier.
    return "<script language=\"JavaScript\" type=\"text/javascript\">\r\n<!--\r\nfunction " +
           GetValidationFunctionName() + "(theForm)\r\n{\r\n" + lines + "return true;\r\n}\r\n//-->\r\n</script>\r\n";
}

// ------------------------------------------------------------------ copies

void CWebForm::CopyFormTo(CWebForm& other) const
{
    CopyBaseTo(other);
    other.m_bInheritBackColor = m_bInheritBackColor;
    other.m_formName = m_formName;
    other.m_encType = m_encType;
    other.m_action = m_action;
    other.m_method = m_method;
    other.m_gridOn = m_gridOn;
    other.m_gridWidth = m_gridWidth;
    other.m_gridHeight = m_gridHeight;
    other.SetBackImage(m_backImage);
    other.m_hiddenFields = m_hiddenFields;
    other.m_events = m_events;
}

CWebBase* CWebForm::Clone(CVeltranoDoc* doc) const
{
    auto* copy = new CWebForm(m_rcPosition);
    CopyFormTo(*copy);
    if (doc)
        doc->AddObject(copy);
    return copy;
}

// ----------------------------------------------------------------- sheet

void CWebForm::EnsureFormName()
{
    if (m_formName.IsEmpty())
        m_formName = m_strName;
}

// A copy of the settings for editing; changes to it reach the form through ApplyFormValues alone.
FormValues CWebForm::GetFormValues() const
{
    FormValues v;
    v.formName = m_formName;
    v.action = m_action;
    v.method = m_method;
    v.encType = m_encType;
    v.hiddenFields = m_hiddenFields;
    v.gridOn = m_gridOn;
    v.gridWidth = m_gridWidth;
    v.gridHeight = m_gridHeight;
    v.inheritBackColor = m_bInheritBackColor;
    v.backColor = m_crBackColor;
    v.backImage = m_backImage;
    return v;
}

void CWebForm::ApplyFormValues(const FormValues& v, const CEventArray& events)
{
    // An unchanged path skips loading the picture again.
    if (v.backImage != m_backImage)
        SetBackImage(v.backImage);
    m_hiddenFields = v.hiddenFields;
    m_formName = v.formName;
    m_encType = v.encType;
    m_action = v.action;
    m_method = v.method;
    m_bInheritBackColor = v.inheritBackColor;
    m_gridOn = v.gridOn;
    m_gridWidth = v.gridWidth;
    m_gridHeight = v.gridHeight;
    m_events = events;
    SetBackColor(v.backColor);
    UpdateAllViews();
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(TRUE);
        // The snapshot is taken last, so that one undo step covers all the settings and the events
        // together.
        m_pDocument->TakeSnapshot();
    }
}
