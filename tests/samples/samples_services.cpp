// Samples of the service kinds: a guestbook with its own texts, colours
// and file names.
#include "kindsamples.h"
#include "model/veltranodoc.h"
#include "objects/services/webguestbook.h"

REGISTER_KIND_SAMPLE(
    CWebGuestbook, 320, 420,
    [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
        auto* gb = ctx.Add(new CWebGuestbook(r));
        GuestbookValues v = gb->GetValues();
        v.title = "Sign \"our\" book";
        v.subjectLabel = "";
        v.resetText = "Clear";
        v.pageBackColor = RGB(0xF0, 0xF0, 0xE0);
        v.titleStyle.m_nSize = 16;
        v.formBackColor = RGB(0xDD, 0xEE, 0xFF);
        v.frameBorder = 0;
        v.scriptName = "visitors.php";
        v.dataFile = "./visitorsdb.php";
        v.allowBbcode = 0;
        v.showAdminLink = 1;
        gb->SetValues(v);
        return gb;
    },
    [](const CWebBase*) {
        kindsamples::Layout layout;
        layout.noBox = "the guestbook's iframe carries a name but no id; test_objects_guestbook_browser places it";
        return layout;
    },
    [](const CWebBase*) { return CString("src=\"./visitors.php\""); });
