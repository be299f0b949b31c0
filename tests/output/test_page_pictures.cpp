// A page's web pictures when its page is written: they are fetched side by
// side within one time limit, not one after the other, and those that did
// not arrive are named.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "model/veltranodoc.h"
#include "model/webbase.h"
#include "output/pagecommands.h"
#include "platform/cp1252.h"
#include "render/httpget.h"
#include "render/imageholder.h"
#include "support/shorthttplimits.h"
#include "support/silenttest.h"

namespace {

// A page object whose HTML needs its picture, as an image needs its size.
class CWebPictureObject : public CWebBase
{
public:
    CWebPictureObject(const CRect& r, const CString& picture) : CWebBase(r), m_path(picture) {}
    void ForEachImagePath(const std::function<void(CString&)>& visit) override { visit(m_path); }
    CString GetHTML(BOOL, BOOL) override
    {
        m_holder.Load(m_path);
        return m_holder.IsValid() ? "<img>" : "<span>";
    }

private:
    CString m_path;
    CImageHolder m_holder;
};

} // namespace

TEST(PagePictures, SilentAddressesAreFetchedTogetherAndEachIsNamed)
{
    silent::SilentServer server;
    START_SILENT_SERVER_OR_SKIP(server, QStringLiteral("http"));
    const ShortHttpLimits limits(2000);

    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    // A page written before leaves a worker waiting for work.
    {
        CVeltranoDoc before;
        before.AddObject(new CWebPictureObject(CRect(0, 0, 9, 9), fromQString(server.Url(QStringLiteral("/before.gif")))));
        GeneratePage(before, fromQString(out.filePath("before.html")), PageCommand::Preview, FALSE);
        ASSERT_EQ(server.Count("SILENT"), 1);
    }

    CVeltranoDoc doc;
    std::vector<CString> addresses;
    for (int i = 0; i < 6; ++i) {
        addresses.push_back(fromQString(server.Url(QStringLiteral("/silent-%1.gif").arg(i))));
        doc.AddObject(new CWebPictureObject(CRect(10, 10 + 30 * i, 40, 30 + 30 * i), addresses.back()));
    }
    CStringArray errors;
    CStringArray missing;
    bool written = false;
    GeneratePage(doc, fromQString(out.filePath("page.html")), PageCommand::Preview, FALSE, &errors, &written,
                 &missing);

    // One wait for the whole page: all six were asked for before any ended.
    EXPECT_GE(server.MostOpen(), 6);
    EXPECT_EQ(server.Count("SILENT"), 1 + 6) << "one connection for each address";
    EXPECT_TRUE(written);
    EXPECT_TRUE(errors.IsEmpty()) << "a picture that stays on the web is no missing file";
    ASSERT_EQ(missing.GetSize(), 6);
    for (int i = 0; i < 6; ++i) {
        const CString& line = missing[i];
        EXPECT_EQ(line.Find("The picture " + addresses[i] + " did not arrive: "), 0) << line.str();
        EXPECT_GT(line.GetLength(), CString("The picture " + addresses[i] + " did not arrive: ").GetLength());
    }
}
