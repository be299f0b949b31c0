#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/ftpreply.h"

using net::detail::IsSafeCommandArgument;
using net::detail::ReplyCollector;

TEST(FtpReply, KeepsTheLastCompleteReplyWithoutLineBreaks)
{
    struct Case {
        std::vector<std::string> lines;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{"550 No such file.\r\n"}, "550 No such file."},
        {{"220 ready\r\n", "331 send password\r\n", "530 Login incorrect.\r\n"}, "530 Login incorrect."},
        // A multi-line reply is one reply; its lines are joined as they come.
        {{"230-Welcome\r\n", "230-Rules\r\n", "230 Done\r\n"}, "230-Welcome230-Rules230 Done"},
        // An unfinished reply does not replace the last complete one.
        {{"250 ok\r\n", "226-Transfer\r\n"}, "250 ok"},
        {{"200\r\n"}, "200"},
        // Lines without a code outside a reply are not the server's.
        {{"Content-Length: 5\r\n", "213 5\r\n"}, "213 5"},
        {{"230-Hello\r\n", "  rules apply\r\n", "230 ok\r\n"}, "230-Hello  rules apply230 ok"},
    };
    for (const auto& c : cases) {
        ReplyCollector reply;
        for (const auto& line : c.lines)
            reply.addLine(line.data(), line.size());
        EXPECT_EQ(reply.last(), c.expected) << c.lines.front();
    }
}

TEST(FtpReply, CommandArgumentsCannotCarryASecondCommand)
{
    EXPECT_TRUE(IsSafeCommandArgument("menubar"));
    EXPECT_TRUE(IsSafeCommandArgument("a b/c.gif"));
    EXPECT_FALSE(IsSafeCommandArgument(""));
    EXPECT_FALSE(IsSafeCommandArgument("x\r\nDELE index.html"));
    EXPECT_FALSE(IsSafeCommandArgument("x\nDELE y"));
    EXPECT_FALSE(IsSafeCommandArgument(std::string("x\0y", 3)));
}
