// Samples of the form kinds: a form holding fields, and every field kind on
// its own (check box, radio button, push button, file upload, edit box,
// text area, combo box).
#include "kindsamples.h"
#include "model/veltranodoc.h"
#include "objects/forms/webbutton.h"
#include "objects/forms/webcombobox.h"
#include "objects/forms/webeditbox.h"
#include "objects/forms/webfileupload.h"
#include "objects/forms/webform.h"
#include "objects/forms/webtextarea.h"

namespace {

// Puts obj on the page first and then ties it to the form by id in both directions, as child and
// as parent. Being on the form therefore does not replace being in the document: a field is added
// to both. T needs GetId and SetParentId, and the pointer comes back with its own type so the
// caller can go on setting it up.
template <typename T>
T* AddToForm(kindsamples::Context& ctx, CWebForm* form, T* obj)
{
    ctx.Add(obj);
    form->AddChild(obj->GetId());
    obj->SetParentId(form->GetId());
    return obj;
}

// The button starts as an empty rectangle at the top left corner and gets its real size from
// SetRect, after it has been added to the page and with the view at hand. The callers set name,
// value and state afterwards.
CWebButton* Button(const CRect& r, kindsamples::Context& ctx, int kind)
{
    auto* button = ctx.Add(new CWebButton(CRect(r.TopLeft(), r.TopLeft()), kind));
    button->SetRect(r, ctx.view);
    return button;
}

// Check boxes and radio buttons write no size: the browser draws its own
// 13-pixel glyph inside its default margin (3 pixels above, 4 left of a
// check box and 5 left of a radio button).
kindsamples::Layout GlyphLayout(const CWebBase* obj)
{
    const CRect r = obj->GetNormalizedRect();
    // The cast is unchecked, so this layout function may be registered only for CWebButton
    // samples.
    const bool radio = static_cast<const CWebButton*>(obj)->GetKind() == CWebButton::Radio;
    kindsamples::Layout layout;
    // For a rectangle starting at (24, 24) a check box is expected at (28, 27) and a radio button
    // at (29, 27), both 13 by 13. The rectangle's own width and height play no part.
    layout.box = {r.left + (radio ? 5 : 4), r.top + 3, 13, 13};
    return layout;
}

} // namespace

REGISTER_KIND_SAMPLE(CWebForm, 320, 120, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    auto* form = ctx.Add(new CWebForm(r));
    form->SetFormName("sample");
    form->SetAction("thanks.html");
    form->SetMethod(1);
    form->SetEncType("");
    CStringArray hidden;
    hidden.Add("source|samples");
    form->SetHiddenFields(hidden);
    form->SetInheritBackColor(FALSE);
    form->SetBackColor(RGB(0xEE, 0xEE, 0xFF));
    form->SetGrid(0, 8, 8);
    // Built empty at its corner like the fields made by Button, then sized by the next call, which
    // passes a rectangle 160 wide and 1 high.
    auto* box = AddToForm(ctx, form, new CWebEditbox(CRect(r.left + 10, r.top + 20, r.left + 10, r.top + 20)));
    box->SetRect(CRect(r.left + 10, r.top + 20, r.left + 170, r.top + 21), ctx.view);
    box->Validation().m_required = 1;
    box->Validation().m_validateName = "Your name";
    auto* send = AddToForm(ctx, form, new CWebButton(CRect(r.left + 10, r.top + 70, r.left + 10, r.top + 70),
                                                     CWebButton::PushButton));
    // The button is 75 by 24 and ends at 94, inside the form's height of 120 and clear of the edit
    // box above it.
    send->SetRect(CRect(r.left + 10, r.top + 70, r.left + 85, r.top + 94), ctx.view);
    return form;
});

// CWebButton is registered three times, once for each look. The macro builds the registrar's name
// from the line number, so the three do not clash.
REGISTER_KIND_SAMPLE(CWebButton, 20, 20, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    CWebButton* check = Button(r, ctx, CWebButton::Checkbox);
    check->SetFieldName("agree");
    check->SetValue("yes");
    check->SetState(1);
    return check;
}, GlyphLayout);

REGISTER_KIND_SAMPLE(CWebButton, 20, 20, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    CWebButton* radio = Button(r, ctx, CWebButton::Radio);
    radio->SetFieldName("size");
    radio->SetValue("large");
    return radio;
}, GlyphLayout);

REGISTER_KIND_SAMPLE(CWebButton, 90, 28, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    CWebButton* reset = Button(r, ctx, CWebButton::PushButton);
    // What a push button does is chosen through its state, the same setter that ticks the check
    // box above with 1.
    reset->SetState(CWebButton::Reset);
    reset->SetValue("Start again");
    return reset;
});

REGISTER_KIND_SAMPLE(CWebFileUpload, 260, 24, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    auto* upload = ctx.Add(new CWebFileUpload(CRect(r.TopLeft(), r.TopLeft())));
    upload->SetRect(r, ctx.view);
    upload->SetFieldName("attachment");
    return upload;
});

REGISTER_KIND_SAMPLE(CWebEditbox, 160, 26, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    auto* box = ctx.Add(new CWebEditbox(CRect(r.TopLeft(), r.TopLeft())));
    // The border is set before SetRect, so the box already has its custom look when it is sized.
    box->Look().customBorder = 1;
    box->Look().borderSize = 1;
    box->Look().borderColor = RGB(0x33, 0x66, 0x99);
    box->SetRect(r, ctx.view);
    box->SetValue("typed \"text\"");
    // The value is 12 characters long with its quotes, so it stays within this limit.
    box->SetMaxLength(30);
    return box;
});

REGISTER_KIND_SAMPLE(CWebTextArea, 200, 80, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    auto* area = ctx.Add(new CWebTextArea(r));
    // The text is 23 characters with its line break, well under the limit of 200, which is given
    // as a string.
    area->SetValue("First line\r\nSecond line");
    area->Look().fieldBackColor = RGB(0xFF, 0xFF, 0xE0);
    area->Validation().m_maxChars = "200";
    return area;
});

REGISTER_KIND_SAMPLE(CWebCombobox, 140, 60, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    auto* list = ctx.Add(new CWebCombobox(CRect(r.TopLeft(), r.TopLeft())));
    // The type is switched before SetRect, so the rectangle is applied to a list box and not to
    // whatever type the constructor chose.
    list->SetListType(CWebCombobox::ListBox);
    list->SetRect(r, ctx.view);
    CStringArray items;
    items.Add("Red|r|No");
    items.Add("Green|g|Yes");
    // The middle part is left empty here, while the other two entries fill it. Of the three only
    // Green ends in Yes.
    items.Add("Blue||No");
    list->SetItems(items);
    list->Validation().m_selectionRequired = 1;
    return list;
}, [](const CWebBase*) {
    // The object is not looked at: setting noBox alone tells the test that there is no box to
    // measure.
    kindsamples::Layout layout;
    layout.noBox = "a list box writes no height: the browser takes it from the row count and its font; the "
                   "forms browser test checks its place and width";
    return layout;
});
