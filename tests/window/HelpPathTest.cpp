/*
 * Checks how HelpFilePath turns the program's path into that of its help file: what follows the
 * last dot of the file name is cut off, then ".hlp" for Japanese or "-en.hlp" for English is
 * added. Each row of the table gives one program path and both results, compared as plain text.
 */
#include "window/HelpPath.h"

#include <gtest/gtest.h>

namespace {

struct THelpPathCase {
    // Becomes the test's name, so it must be unique and hold only letters, digits and underscores.
    const char* name;
    // Read as UTF-8, on which the row with Japanese folders depends.
    const char* program;
    const char* help;
    const char* englishHelp;
};

class HelpPathTest : public testing::TestWithParam<THelpPathCase> {};

TEST_P(HelpPathTest, ReplacesTheProgramsExtensionByTheHelpsOfEachLanguage) {
    const QString program = QString::fromUtf8(GetParam().program);
    EXPECT_EQ(HelpFilePath(program, TLanguage::Japanese), QString::fromUtf8(GetParam().help));
    EXPECT_EQ(HelpFilePath(program, TLanguage::English), QString::fromUtf8(GetParam().englishHelp));
}

// A dot counts only after the last '/', '\' or ':', so the folder "v1.2" stays whole. A dot that
// starts the name does count: "/home/u/.fourfold" loses its whole name and gives "/home/u/.hlp".
// An empty path still gives the bare ending.
INSTANTIATE_TEST_SUITE_P(
    Paths, HelpPathTest,
    testing::Values(
        THelpPathCase{"NoExtension", "/usr/local/bin/fourfold", "/usr/local/bin/fourfold.hlp",
                      "/usr/local/bin/fourfold-en.hlp"},
        THelpPathCase{"DotInFolderNameWithoutExtension", "/opt/fourfold-1.2/bin/fourfold",
                      "/opt/fourfold-1.2/bin/fourfold.hlp",
                      "/opt/fourfold-1.2/bin/fourfold-en.hlp"},
        THelpPathCase{"Extension", "/home/u/fourfold.exe", "/home/u/fourfold.hlp",
                      "/home/u/fourfold-en.hlp"},
        THelpPathCase{"OnlyTheLastExtension", "/home/u/four.fold.bin", "/home/u/four.fold.hlp",
                      "/home/u/four.fold-en.hlp"},
        THelpPathCase{"TrailingDot", "/home/u/fourfold.", "/home/u/fourfold.hlp",
                      "/home/u/fourfold-en.hlp"},
        THelpPathCase{"HiddenName", "/home/u/.fourfold", "/home/u/.hlp", "/home/u/-en.hlp"},
        THelpPathCase{"BackslashFolders", "C:\\Tools\\FOURFOLD.EXE", "C:\\Tools\\FOURFOLD.hlp",
                      "C:\\Tools\\FOURFOLD-en.hlp"},
        THelpPathCase{"DotBeforeBackslash", "C:\\v1.2\\fourfold", "C:\\v1.2\\fourfold.hlp",
                      "C:\\v1.2\\fourfold-en.hlp"},
        THelpPathCase{"DotBeforeColon", "disk.a:fourfold", "disk.a:fourfold.hlp",
                      "disk.a:fourfold-en.hlp"},
        THelpPathCase{"DotBeforeBackslashInAPosixPath", "/tmp/x.y\\fourfold",
                      "/tmp/x.y\\fourfold.hlp", "/tmp/x.y\\fourfold-en.hlp"},
        THelpPathCase{"JapaneseFolder", "/home/利用者/統計.d/fourfold",
                      "/home/利用者/統計.d/fourfold.hlp", "/home/利用者/統計.d/fourfold-en.hlp"},
        THelpPathCase{"Empty", "", ".hlp", "-en.hlp"}),
    [](const auto& info) { return info.param.name; });

} // namespace
