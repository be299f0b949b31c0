// The script library's reader: the tree, attributes as written, text with
// entities decoded, and what a damaged or missing file gives.
#include <gtest/gtest.h>

#include <QFile>

#include "objects/scripts/scriptlibrary.h"
#include "objects/scripts/xmldocument.h"
#include "platform/paths.h"
#include "scriptlib_env.h"

using namespace scriptlib_test;

namespace {

TEST(XmlDocument, ReadsTheLibraryFormat)
{
    CXmlDocument doc;
    ASSERT_EQ(doc.Parse("<?xml version=\"1.0\"?><TEMPLATE>"
                        "<JAVASCRIPT name=\"Eyes &amp; more\" code=\"QUJD\" copyright=\"a = b\">"
                        "<RESOURCE name=\"pupil.gif\">  R0lG&#79;D  </RESOURCE>"
                        "<PARAM name=\"Text\" type=\"edit\" var=\"%text%\" value=\"\"></PARAM>"
                        "<PARAM name=\"Size\" type=\"enum\" var=\"%size%\" value=\"2\" enum=\"1|2|3\"/>"
                        "</JAVASCRIPT><JAVASCRIPT name=\"Clock\"></JAVASCRIPT></TEMPLATE>"),
              1)
        << doc.GetError().str();
    CXmlNode* root = doc.GetRootNode();
    EXPECT_EQ(root->GetName(), "TEMPLATE");
    EXPECT_EQ(root->GetParent(), nullptr);
    CXmlNode* entry = root->GetFirstChild();
    ASSERT_NE(entry, nullptr);
    // Attribute values come back as written, entities and all.
    EXPECT_EQ(entry->GetAttribute("name"), "Eyes &amp; more");
    EXPECT_EQ(entry->GetAttribute("copyright"), "a = b");
    EXPECT_EQ(entry->GetAttribute("usediv"), "");
    EXPECT_EQ(entry->GetAttribute("Name"), "") << "attribute names are case-sensitive";
    EXPECT_EQ(entry->GetAttributeText(), "name=\"Eyes &amp; more\" code=\"QUJD\" copyright=\"a = b\"");
    EXPECT_EQ(entry->GetParent(), root);

    // Children in document order, whatever their names.
    CXmlNode* resource = entry->GetFirstChild();
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resource->GetName(), "RESOURCE");
    EXPECT_EQ(resource->GetRawText(), "R0lG&#79;D");
    EXPECT_EQ(resource->GetText(), "R0lGOD");
    CXmlNode* text = entry->GetNextChild();
    CXmlNode* size = entry->GetNextChild();
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(text->GetAttribute("var"), "%text%");
    EXPECT_EQ(size->GetAttribute("enum"), "1|2|3");
    EXPECT_EQ(size->GetAttributeText(), "name=\"Size\" type=\"enum\" var=\"%size%\" value=\"2\" enum=\"1|2|3\"");
    EXPECT_EQ(entry->GetNextChild(), nullptr);
    EXPECT_EQ(root->GetNextChild()->GetAttribute("name"), "Clock");
    EXPECT_EQ(root->GetNextChild(), nullptr);
    // GetFirstChild starts the walk again.
    EXPECT_EQ(entry->GetFirstChild(), resource);

    // A parse clears what the last one built.
    ASSERT_EQ(doc.Parse("<A/>"), 1);
    EXPECT_EQ(doc.GetRootNode()->GetName(), "A");
    EXPECT_EQ(doc.GetRootNode()->GetFirstChild(), nullptr);
}

TEST(XmlDocument, ElementTextIsTheLastRunBeforeATag)
{
    CXmlDocument doc;
    ASSERT_EQ(doc.Parse("<R><A>first<B/>second</A><C>one<D></D></C></R>"), 1);
    CXmlNode* a = doc.GetRootNode()->GetFirstChild();
    CXmlNode* c = doc.GetRootNode()->GetNextChild();
    EXPECT_EQ(a->GetText(), "second");
    // The run between </D> and </C> is empty, and it is the last one.
    EXPECT_EQ(c->GetText(), "");
}

TEST(XmlDocument, DecodesEntitiesTheLibraryWay)
{
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"a&amp;b&lt;c&gt;d&quot;e&apos;f", "a&b<c>d\"e'f"},
        {"&AMP;&Lt;&NBSP;", "&< "},
        {"&#65;&#321;", "AA"},     // the low 8 bits of the code
        {"x&#x41;y", "xy"},        // a hexadecimal reference gives nothing
        {"&#;z", "z"},
        {"&#66", "B"},             // no ';': the rest is taken
        {"&copy; & x", "&copy; & x"},
        {"end&", "end"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeXmlEntities(c.in), c.out) << c.in;
}

TEST(XmlDocument, LoadJoinsLinesAndReportsWhatItCannotRead)
{
    const QString folder = TempFolder();
    const QString path = folder + "lib.dat";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?>\r\n<TEMPLATE>\r\n\t<RESOURCE name=\"m.txt\">\r\nTW\r\nFu\r\nTWFu\r\n\t</RESOURCE>\r\n"
               "</TEMPLATE>\r\n");
    file.close();
    CXmlDocument doc;
    ASSERT_EQ(doc.Load(paths::FromDiskPath(path)), 1) << doc.GetError().str();
    CXmlNode* resource = doc.GetRootNode()->GetFirstChild();
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(scriptlibrary::DecodeBase64(resource->GetText()), "ManMan");

    EXPECT_EQ(doc.Load(paths::FromDiskPath(folder + "none.dat")), 0);
    EXPECT_FALSE(doc.GetError().IsEmpty());
    EXPECT_EQ(doc.GetRootNode()->GetFirstChild(), nullptr);

    // Damaged text: an error that says where, and an empty tree.
    const char* damaged[] = {"", "<TEMPLATE><JAVASCRIPT name=\"x\"></TEMPLATE>", "<A></A><B/>",
                             "<TEMPLATE><P name=\"a\" name=\"b\"/></TEMPLATE>", "<T a=\"<\"/>"};
    for (const char* text : damaged) {
        EXPECT_EQ(doc.Parse(text), 0) << text;
        EXPECT_NE(doc.GetError().Find("Line "), -1) << text;
        EXPECT_EQ(doc.GetRootNode()->GetFirstChild(), nullptr) << text;
    }
}

// Open elements nested without end would cost stack for every level; past
// the limit the library is refused with an error that says why.
TEST(XmlDocument, NestingIsBounded)
{
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "<A>";
        for (int i = 0; i < depth; ++i)
            text += "</A>";
        return CString(text);
    };
    CXmlDocument doc;
    ASSERT_EQ(doc.Parse(nested(CXmlDocument::kMaxNesting)), 1) << doc.GetError().str();
    int levels = 0;
    for (CXmlNode* node = doc.GetRootNode(); node; node = node->GetFirstChild())
        ++levels;
    EXPECT_EQ(levels, CXmlDocument::kMaxNesting);

    for (int depth : {CXmlDocument::kMaxNesting + 1, 100000}) {
        SCOPED_TRACE(depth);
        EXPECT_EQ(doc.Parse(nested(depth)), 0);
        EXPECT_NE(doc.GetError().Find("nested more than 200 deep"), -1) << doc.GetError().str();
        EXPECT_EQ(doc.GetRootNode()->GetFirstChild(), nullptr);
    }
    // Open elements alone, as a damaged file holds them.
    EXPECT_EQ(doc.Parse(CString(nested(100000).str().substr(0, 300000))), 0);
    EXPECT_NE(doc.GetError().Find("nested"), -1) << doc.GetError().str();
}

TEST(XmlDocument, Base64SkipsWhatIsNotInTheAlphabet)
{
    EXPECT_EQ(scriptlibrary::DecodeBase64("TWFu"), "Man");
    EXPECT_EQ(scriptlibrary::DecodeBase64("TW\r\nE=\t"), "Ma");
    EXPECT_EQ(scriptlibrary::DecodeBase64("TQ=="), "M");
    EXPECT_EQ(scriptlibrary::DecodeBase64(""), "");
}

} // namespace
