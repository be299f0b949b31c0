// Every kind whose settings name a picture or a file, given web addresses in
// place of local files: the generated page refers to each address whole, and
// publishing copies nothing for it and reports no failure.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <functional>

#include "integration_env.h"
#include "kindsamples.h"
#include "model/veltranodoc.h"
#include "objects/forms/weblookfield.h"
#include "objects/forms/webform.h"
#include "objects/media/webflash.h"
#include "objects/media/webplayers.h"
#include "objects/scripts/webjava.h"
#include "objects/services/webguestbook.h"
#include "objects/services/webpaypal.h"
#include "objects/tables/webbullets.h"
#include "objects/tables/webtablecell.h"
#include "output/publishcommand.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "samplepage.h"
#include "sitepage.h"

using namespace integration;

namespace {

// Gives the object's picture and file fields addresses from `next`.
using Setter = std::function<void(CWebBase*, const std::function<CString()>& next)>;

// The pictures every image-like kind visits (the gathering on save uses the
// same walk), so a field the walk knows cannot be left out here.
void EveryPicture(CWebBase* obj, const std::function<CString()>& next)
{
    obj->ForEachImagePath([&](CString& path) { path = next(); });
}

// The form, the layer and the fields keep a background only when they have
// one: the samples have none, so it is set as the sheet sets it.
template <typename Kind>
void BackImage(CWebBase* obj, const std::function<CString()>& next)
{
    static_cast<Kind*>(obj)->SetBackImage(next());
}

template <typename Kind>
void MediaFile(CWebBase* obj, const std::function<CString()>& next)
{
    auto* media = static_cast<Kind*>(obj);
    auto v = media->GetValues();
    v.file = next();
    media->SetValues(v);
}

struct Case
{
    const char* className;
    Setter set;
    // The kind makes its thumbnails from the pictures themselves, so an
    // address that cannot be fetched is reported (and still written whole).
    bool fetches = false;
    // The kind writes its page into a script file of its own (the
    // guestbook's PHP), where the address is looked for besides the page.
    bool ownScript = false;
};

const Case kCases[] = {
    {"CWebImage", EveryPicture},
    {"CWebImageButton", EveryPicture},
    {"CWebImageMap", EveryPicture},
    {"CWebRollOver", EveryPicture},
    {"CWebRotatingImage", EveryPicture},
    {"CWebText", EveryPicture},
    {"CWebAdvancedButton", EveryPicture},
    {"CWebForm", BackImage<CWebForm>},
    {"CWebLayer", BackImage<CWebForm>},
    {"CWebEditbox", BackImage<CWebLookField>},
    {"CWebTextArea", BackImage<CWebLookField>},
    {"CWebCombobox", BackImage<CWebLookField>},
    {"CWebPhotoGallery", EveryPicture, true},
    {"CWebGuestbook",
     [](CWebBase* obj, const std::function<CString()>& next) {
         auto* book = static_cast<CWebGuestbook*>(obj);
         GuestbookValues v = book->GetValues();
         v.backgroundPicture = next();
         book->SetValues(v);
     },
     false, true},
    {"CWebLightBox", EveryPicture},
    {"CWebTable",
     [](CWebBase* obj, const std::function<CString()>& next) {
         auto* table = static_cast<CWebTable*>(obj);
         table->SetBackImagePath(next());
         table->Cell(0, 0)->SetBackgroundImagePath(next());
         table->Cell(1, 0)->SetBackgroundImagePath(next());
     }},
    {"CWebBullets",
     [](CWebBase* obj, const std::function<CString()>& next) {
         auto* list = static_cast<CWebBullets*>(obj);
         list->SetBulletStyle(BulletCustomImage);
         list->SetBulletImage(next());
         list->SetBackImagePath(next());
         list->Cell(0, 0)->SetBackgroundImagePath(next());
     }},
    {"CWebFlash",
     [](CWebBase* obj, const std::function<CString()>& next) {
         auto* flash = static_cast<CWebFlash*>(obj);
         CWebFlash::Values v = flash->GetValues();
         v.movie = next();
         flash->SetValues(v);
     }},
    {"CWebPlugin", MediaFile<CWebPlugin>},
    {"CWebQuickTime", MediaFile<CWebQuickTime>},
    {"CWebRealPlayer", MediaFile<CWebRealPlayer>},
    {"CWebWinMedia", MediaFile<CWebWinMedia>},
    {"CWebJava",
     [](CWebBase* obj, const std::function<CString()>& next) {
         auto* java = static_cast<CWebJava*>(obj);
         CWebJava::Values v = java->GetValues();
         v.file = next();
         java->SetValues(v);
     }},
    {"CWebPayPal",
     [](CWebBase* obj, const std::function<CString()>& next) {
         auto* button = static_cast<CWebPayPal*>(obj);
         PayPalValues v = button->GetValues();
         v.customPicture = next();
         button->SetValues(v);
     }},
};

TEST(WebAddresses, EveryKindWritesItsAddressesWholeAndCopiesNothing)
{
    for (const char* scheme : {"http", "https", "ftp"}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.className) + " " + scheme);
            const kindsamples::Sample* sample = kindsamples::Find(c.className);
            ASSERT_NE(sample, nullptr);
            CVeltranoDoc doc;
            FakeView view;
            kindsamples::Context ctx = SampleContext(doc, view, "pictures");
            CWebBase* obj = MakeSample(*sample, ctx);
            ASSERT_NE(obj, nullptr);

            // Deep addresses whose last segments name no file of the sample;
            // the host is this machine on a closed port, so a kind that
            // fetches its picture for the canvas reaches no outside server.
            QStringList addresses;
            c.set(obj, [&] {
                const QString a = QStringLiteral("%1://127.0.0.1:1/site/deep/web-%2.gif")
                                      .arg(QString::fromLatin1(scheme))
                                      .arg(addresses.size());
                addresses << a;
                return fromQString(a);
            });
            ASSERT_FALSE(addresses.isEmpty());

            const PublishFolder out = WritePublishFolder(doc, TRUE);
            EXPECT_EQ(out.errors.IsEmpty(), !c.fetches) << (out.errors.IsEmpty() ? "" : out.errors[0].str());
            const QString page = QString::fromLatin1(ReadBytes(paths::ToDiskPath(out.pagePath)));
            ASSERT_FALSE(page.isEmpty());
            QString all = page;
            if (c.ownScript)
                for (const auto& [file, bytes] : FolderFiles(paths::ToDiskPath(out.folder)))
                    if (file.endsWith(".php"))
                        all += QString::fromLatin1(bytes);
            for (const QString& a : addresses)
                EXPECT_TRUE(all.contains(a)) << a.toStdString() << " is not whole on the page";
            for (const auto& [file, bytes] : FolderFiles(paths::ToDiskPath(out.folder)))
                EXPECT_FALSE(QFileInfo(file).fileName().startsWith("web-")) << file.toStdString() << " was copied";
            doc.RemoveView(&view);
        }
    }
}

} // namespace
