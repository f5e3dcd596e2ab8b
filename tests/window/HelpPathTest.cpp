/*
 * Checks how a program's path is turned into the path of its help file, as a table of path pairs
 * run through one comparison. The pairs settle which dot begins an extension and what happens when
 * there is none.
 */
#include "window/HelpPath.h"

#include <gtest/gtest.h>

namespace {

struct THelpPathCase {
    const char* name;
    const char* program;
    const char* help;
};

class HelpPathTest : public testing::TestWithParam<THelpPathCase> {};

TEST_P(HelpPathTest, ReplacesTheProgramsExtensionByHlp) {
    EXPECT_EQ(HelpFilePath(QString::fromUtf8(GetParam().program)),
              QString::fromUtf8(GetParam().help));
}

// The last dot counts only if no slash, backslash or colon follows it. So "disk.a:fourfold" keeps
// its dot and gains ".hlp", while "four.fold.bin" loses just ".bin". A dot that opens the name
// counts too, hence "/home/u/.hlp", and an empty path gives ".hlp" alone.
INSTANTIATE_TEST_SUITE_P(
    Paths, HelpPathTest,
    testing::Values(
        THelpPathCase{"NoExtension", "/usr/local/bin/fourfold", "/usr/local/bin/fourfold.hlp"},
        THelpPathCase{"DotInFolderNameWithoutExtension", "/opt/fourfold-1.2/bin/fourfold",
                      "/opt/fourfold-1.2/bin/fourfold.hlp"},
        THelpPathCase{"Extension", "/home/u/fourfold.exe", "/home/u/fourfold.hlp"},
        THelpPathCase{"OnlyTheLastExtension", "/home/u/four.fold.bin", "/home/u/four.fold.hlp"},
        THelpPathCase{"TrailingDot", "/home/u/fourfold.", "/home/u/fourfold.hlp"},
        THelpPathCase{"HiddenName", "/home/u/.fourfold", "/home/u/.hlp"},
        THelpPathCase{"BackslashFolders", "C:\\Tools\\FOURFOLD.EXE", "C:\\Tools\\FOURFOLD.hlp"},
        THelpPathCase{"DotBeforeBackslash", "C:\\v1.2\\fourfold", "C:\\v1.2\\fourfold.hlp"},
        THelpPathCase{"DotBeforeColon", "disk.a:fourfold", "disk.a:fourfold.hlp"},
        THelpPathCase{"DotBeforeBackslashInAPosixPath", "/tmp/x.y\\fourfold",
                      "/tmp/x.y\\fourfold.hlp"},
        THelpPathCase{"JapaneseFolder", "/home/利用者/統計.d/fourfold",
                      "/home/利用者/統計.d/fourfold.hlp"},
        THelpPathCase{"Empty", "", ".hlp"}),
    [](const auto& info) { return info.param.name; });

} // namespace
