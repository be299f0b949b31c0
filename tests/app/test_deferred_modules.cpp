// The network layer and the compound-file layer reach libcurl and libgsf
// through modules loaded on first use. Without the module, each entry point
// fails with a sentence naming the missing file, instead of crashing or
// failing at start; once the module is there again, the next call loads it.
// Nothing in this program loads either module before the test runs.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <string>

#include "net/ftpsession.h"
#include "net/httpclient.h"
#include "platform/compoundfile.h"
#include "platform/cp1252.h"
#include "platform/loadablemodule.h"
#include "render/httpget.h"

namespace {

// Bytes that pass the signature check, so that reading goes to the module.
std::vector<uint8_t> SignatureOnly()
{
    std::vector<uint8_t> bytes = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    bytes.resize(512, 0);
    return bytes;
}

struct Step
{
    const char* name;
    // Runs the entry point; returns the failure text it gave (empty on success).
    std::function<std::string()> run;
};

const std::vector<Step>& Steps()
{
    static const std::vector<Step> steps = {
        {"http get", [] { return net::HttpClient().get("http://127.0.0.1:1/").detail; }},
        {"http post", [] { return net::HttpClient().postForm("http://127.0.0.1:1/", {{"a", "b"}}).detail; }},
        {"ftp connect",
         [] { return net::FtpSession().connect("127.0.0.1", 1, "u", "p", true, 2).detail; }},
        {"download",
         [] {
             httpget::Limits limits;
             limits.connectTimeoutMs = 2000;
             limits.totalTimeoutMs = 2000;
             return std::string(httpget::Download("http://127.0.0.1:1/a.png", "a.png", limits).error.GetString());
         }},
        {"read page",
         [] {
             compoundfile::Document doc;
             QString error;
             compoundfile::ReadBytes(SignatureOnly(), doc, &error);
             return error.toStdString();
         }},
        {"write page",
         [] {
             compoundfile::Document doc;
             std::vector<uint8_t> out;
             QString error;
             compoundfile::WriteBytes(doc, out, &error);
             return error.toStdString();
         }},
    };
    return steps;
}

const char* ModuleOf(const std::string& step)
{
    return step == "read page" || step == "write page" ? "libveltrano_compoundfile.so" : "libveltrano_curl.so";
}

} // namespace

TEST(DeferredModules, MissingModuleIsNamedWhenUsedAndLoadedOnceThere)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    qputenv(modules::kPathVariable, empty.path().toLocal8Bit());
    for (const Step& step : Steps()) {
        const std::string text = step.run();
        EXPECT_NE(text.find(ModuleOf(step.name)), std::string::npos) << step.name << ": " << text;
        EXPECT_NE(text.find(empty.path().toStdString()), std::string::npos) << step.name << ": " << text;
    }
    // Bytes that are no compound file need no module.
    compoundfile::Document doc;
    EXPECT_EQ(compoundfile::ReadBytes({'a', 'b', 'c'}, doc), compoundfile::ReadResult::NotCompound);

    qunsetenv(modules::kPathVariable);
    for (const Step& step : Steps()) {
        const std::string text = step.run();
        EXPECT_EQ(text.find(".so"), std::string::npos) << step.name << ": " << text;
    }
    // Loaded, the module does the work: a page written and read back.
    doc = compoundfile::Document();
    doc.hasContents = true;
    doc.contents = {1, 2, 3};
    std::vector<uint8_t> bytes;
    QString error;
    ASSERT_TRUE(compoundfile::WriteBytes(doc, bytes, &error)) << error.toStdString();
    compoundfile::Document back;
    ASSERT_EQ(compoundfile::ReadBytes(bytes, back, &error), compoundfile::ReadResult::Ok) << error.toStdString();
    EXPECT_EQ(back.contents, doc.contents);
#ifdef VELTRANO_HAVE_KEYCHAIN_MODULE
    // The password store's module loads and offers its entry point.
    QString why;
    EXPECT_NE(modules::Resolve("veltrano_keychain", "veltrano_keychain_run", &why), nullptr) << why.toStdString();
#endif
}
