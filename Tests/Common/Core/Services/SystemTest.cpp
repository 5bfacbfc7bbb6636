/*
 * Checks how mail addresses are escaped and cut, that a started thread is joined through its
 * handle, and that addresses reach the opening program as one untouched argument.
 */
#include "Common/Core/Services/System.h"

#include "Tests/Support/ChildProcess.h"
#include "Tests/Support/SandboxTest.h"

namespace
{
TEST(MailUrl, NoTextCanAddAField)
{
    EXPECT_EQ(MakeMailUrl("a@b.c?cc=x", "Q&bcc=y#", "100% sure\r\n&attach=z"),
              "mailto:a@b.c%3Fcc=x?subject=Q%26bcc=y%23&body=100%25 sure%0D%0A%26attach=z");
}

TEST(MailUrl, IsCutBetweenEscapes)
{
    EXPECT_EQ(MakeMailUrl("", "", std::string(5000, 'x')).size(), 4095u);
    // An escape is dropped whole when it no longer fits, and the final x must not slip into the
    // gap.
    EXPECT_THAT(MakeMailUrl("", "", std::string(5000, '\n') + 'x'), testing::EndsWith("%0A"));
}

TEST(Thread, HasRunByTheTimeItsHandleIsGone)
{
    std::thread::id runner;
    // The returned handle dies at the end of this statement, so runner is written before it is
    // read.
    StartThread([](void* pRunner) { *static_cast<std::thread::id*>(pRunner) = std::this_thread::get_id(); }, &runner);
    EXPECT_THAT(runner, testing::Not(testing::AnyOf(std::thread::id(), std::this_thread::get_id())));
}

using COpenUrlTest = CSandboxTest;

TEST_F(COpenUrlTest, HandsTheAddressOverWithoutAShell)
{
    const std::string path = std::getenv("PATH");
    const CScopeExit restorePath([&] { setenv("PATH", path.c_str(), 1); });
    // With only the test folder in PATH, no installed opener can be found.
    setenv("PATH", folder.c_str(), 1);
    EXPECT_FALSE(OpenUrl("https://example.com/")) << "nothing can open it";

    WriteTestFile("xdg-open", "#!/bin/sh\necho \"$# $1\" >opened.txt\n");
    std::filesystem::permissions("xdg-open", std::filesystem::perms::owner_all);
    EXPECT_FALSE(OpenUrl("--manual"));
    EXPECT_TRUE(OpenUrl("https://example.com/?a b&$(id);'"));
    // The opener runs on its own, so its output has to be awaited. The leading 1 is its argument
    // count.
    EXPECT_TRUE(WaitUntil([] { return ReadTestFile("opened.txt") == "1 https://example.com/?a b&$(id);'\n"; }));
    EXPECT_TRUE(SendMail("a@b.c", "Hello", "1\n2"));
    EXPECT_TRUE(WaitUntil([] { return ReadTestFile("opened.txt") == "1 mailto:a@b.c?subject=Hello&body=1%0A2\n"; }));
}
} // namespace
