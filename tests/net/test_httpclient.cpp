/*
 * Runs the HTTP client against a local server and checks the status, code and body it reports. The
 * fixture starts a server and makes a client for each of its tests, so a limit or time-out set in
 * one does not reach the next. The last test uses no server, only a port nobody listens on.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "localserver.h"
#include "net/httpclient.h"
#include "support/requiretool.h"

using net::HttpClient;
using net::HttpResponse;
using net::HttpStatus;

namespace net {
void PrintTo(HttpStatus s, std::ostream* os) { *os << ToString(s); }
} // namespace net

namespace {

// 40 rounds of 256 values give 10240 bytes, the body expected from /bytes; the size limit test
// depends on that length.
QByteArray EveryByte()
{
    QByteArray data;
    for (int r = 0; r < 40; ++r)
        for (int i = 0; i < 256; ++i)
            data += static_cast<char>(i);
    return data;
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString error;
        if (!m_server.startHttp(&error))
            SKIP_OR_FAIL_IN_CI("HTTP test server unavailable: " << error.toStdString());
    }
    std::string url(const char* path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_server.port()) + path;
    }

    nettest::LocalServer m_server;
    HttpClient m_client;
};

TEST_F(HttpClientTest, GetReturnsTheBodyByteIdenticalAlsoAfterARedirect)
{
    for (const char* path : {"/bytes", "/redirect"}) {
        const HttpResponse r = m_client.get(url(path));
        EXPECT_EQ(r.status, HttpStatus::Ok) << path << " " << r.detail;
        EXPECT_EQ(r.httpCode, 200) << path;
        EXPECT_EQ(r.body, EveryByte()) << path;
    }
}

TEST_F(HttpClientTest, ErrorStatusKeepsCodeAndBody)
{
    const HttpResponse r = m_client.get(url("/nothing-here"));
    EXPECT_EQ(r.status, HttpStatus::HttpError);
    EXPECT_EQ(r.httpCode, 404);
    EXPECT_EQ(r.body, "missing");
}

TEST_F(HttpClientTest, BodyOverTheLimitIsRefusedWhetherDeclaredOrNot)
{
    // 240 bytes too few for /bytes. Without a Content-Length the excess shows only while the body
    // arrives, and the part already read must not be returned.
    m_client.setMaxBytes(10000);
    for (const char* path : {"/bytes", "/stream"}) {  // with and without Content-Length
        const HttpResponse r = m_client.get(url(path));
        EXPECT_EQ(r.status, HttpStatus::TooLarge) << path;
        EXPECT_TRUE(r.body.isEmpty()) << path;
    }
    m_client.setMaxBytes(10240);  // exactly the size is allowed
    EXPECT_EQ(m_client.get(url("/bytes")).status, HttpStatus::Ok);
}

TEST_F(HttpClientTest, OnlyHttpSchemesAreFollowed)
{
    // The address passed in is http, so checking only that one would miss the redirect's target.
    EXPECT_EQ(m_client.get(url("/ftp-redirect")).status, HttpStatus::Failed);
    const HttpResponse file = m_client.get("file:///etc/hostname");
    EXPECT_EQ(file.status, HttpStatus::Failed);
    EXPECT_TRUE(file.body.isEmpty());
}

TEST_F(HttpClientTest, PostFormSendsEncodedFields)
{
    const HttpResponse r = m_client.postForm(url("/echo"), {{"name", "Jo Doe"}, {"msg", "a&b=c/\xE9"}, {"empty", ""}});
    ASSERT_EQ(r.status, HttpStatus::Ok) << r.detail;
    // A space becomes %20 rather than +, the single byte E9 stays one byte as %E9 instead of
    // turning into UTF-8, and an empty value keeps its name and equals sign.
    EXPECT_EQ(r.body, "application/x-www-form-urlencoded\nname=Jo%20Doe&msg=a%26b%3Dc%2F%E9&empty=");
}

TEST_F(HttpClientTest, SlowAnswerTimesOut)
{
    m_client.setTimeoutSeconds(1);
    EXPECT_EQ(m_client.get(url("/slow")).status, HttpStatus::Timeout);
}

TEST(HttpClientNoServer, ClosedPortCannotConnect)
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // The port in addr is still 0, so bind picks a free one and getsockname reads it back.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), len), 0);
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    ::close(fd);  // nobody listens on the port now
    HttpClient client;
    client.setTimeoutSeconds(5);
    const HttpResponse r = client.get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/");
    EXPECT_EQ(r.status, HttpStatus::CannotConnect);
    EXPECT_EQ(r.httpCode, 0);
}

} // namespace
