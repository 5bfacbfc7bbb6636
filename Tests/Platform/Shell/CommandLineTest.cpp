/*
 * Checks that prepended text is split at white space outside quotes, while an appended argument
 * stays whole.
 */
#include "Platform/Shell/CommandLine.h"

#include <gmock/gmock.h>

TEST(CommandLine, SplitsTextsButNotTheProcessArguments)
{
    CCommandLine line;
    line.Append("-name=two words");
    line.Prepend(" -a=1=2\t-flag\r\n-NAME=\"x  y\" -empty= \"-open ended");

    EXPECT_THAT(std::vector(line.GetOptions().begin(), line.GetOptions().end()),
                testing::ElementsAre(tagOPTION{"-a", "1=2"}, tagOPTION{"-flag"}, tagOPTION{"-NAME", "x  y"},
                                     tagOPTION{"-empty", ""}, tagOPTION{"-open ended"},
                                     tagOPTION{"-name", "two words"}));
    // Case is ignored and the later of two matches wins, but a mere beginning of a name finds
    // nothing.
    EXPECT_EQ(line.Find("-Name")->value, "two words");
    EXPECT_EQ(line.Find("-nam"), nullptr);
}
