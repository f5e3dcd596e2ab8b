// fourfold-report A B C D: analyses one 2x2 table and writes the result report
// to standard output, byte for byte as the window's Copy command puts it on
// the clipboard, with "." as the decimal separator whatever the locale.

#include "analysis/Report.h"

#include "analysis/Errors.h"
#include "analysis/TableAnalysis.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

constexpr const char* Usage =
    "usage: fourfold-report A B C D\n"
    "\n"
    "Tests the independence of the 2x2 table with counts A, B (first row) and\n"
    "C, D (second row): totals, expected frequencies, the Yates condition, the\n"
    "chi-square and the Yates-corrected chi-square with their upper\n"
    "probabilities, and Fisher's exact probability two-sided and one-sided.\n"
    "Writes the 32-line result report to standard output with CR LF line ends\n"
    "and \".\" as the decimal separator.\n"
    "\n"
    "Counts are decimal integers from -2147483648 to 2147483647.\n"
    "Exit status: 0 on success; 1 when a step of the calculation fails (the\n"
    "report as it stands is written, then the error message on standard error)\n"
    "or standard output cannot be written; 2 when the arguments are refused.\n";

// A decimal integer with an optional sign, within the 32-bit range.
std::optional<std::int32_t> ParseCount(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
        digits.remove_prefix(1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    if (text.front() == '+')
        text = digits; // from_chars takes a minus sign only
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc())
        return std::nullopt;
    return value;
}

// Writes the report and flushes it, so that a full disk or a closed file
// shows here and is not reported as success.
bool WriteReport(const TTableAnalysis& table) {
    const std::string report = BuildReport(table, '.');
    std::fwrite(report.data(), 1, report.size(), stdout);
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return true;
    std::fprintf(stderr, "fourfold-report: cannot write the report: %s\n", std::strerror(errno));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (argc != 5) {
        std::fputs("fourfold-report: expected four counts A B C D (see --help)\n", stderr);
        return 2;
    }

    TTableAnalysis table;
    std::int32_t* const cells[] = {&table.a, &table.b, &table.c, &table.d};
    for (int k = 0; k < 4; ++k) {
        const auto count = ParseCount(argv[k + 1]);
        if (!count) {
            std::fprintf(stderr,
                         "fourfold-report: '%s' is not a decimal integer within the 32-bit "
                         "range\n",
                         argv[k + 1]);
            return 2;
        }
        *cells[k] = *count;
    }

    try {
        AnalyseWholeTable(table);
    } catch (const Exception& error) {
        WriteReport(table);
        std::fprintf(stderr, "%s\n", error.Message().c_str());
        return 1;
    }
    return WriteReport(table) ? 0 : 1;
}
