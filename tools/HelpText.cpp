#include "tools/HelpText.h"

#include "analysis/designs/Designs.h"

#include <string_view>
#include <vector>

namespace {

const char* const Usage =
    "usage: fourfold-report [--design D] [--format report|tsv|json] [--conf-level X]\n"
    "                       [--prevalence P] A B C D\n"
    "       fourfold-report --batch [FILE] [--design D] [--format tsv|json]\n"
    "                       [--conf-level X] [--prevalence P] [--threads N]\n"
    "       fourfold-report --help | --version\n"
    "\n"
    "Analyses the 2x2 table with counts A, B (first row) and C, D (second row)\n"
    "under a study design. The independent design (two groups in the rows, event\n"
    "and no event in the columns; the default) tests the independence of the\n"
    "table: totals, expected frequencies, the Yates condition, the chi-square and\n"
    "the Yates-corrected chi-square with their upper probabilities, Fisher's exact\n"
    "probability two-sided and one-sided, and in tsv and json the effect measures\n"
    "with their confidence intervals, the mid-p probabilities and the\n"
    "likelihood-ratio test. The paired design (pairs observed twice: a both yes,\n"
    "b first yes and second no, c first no and second yes, d both no) gives\n"
    "McNemar's tests, the paired odds ratio and the paired difference. The\n"
    "diagnostic design (test positive and negative in the rows, condition present\n"
    "and absent in the columns) gives the accuracy of the test.\n"
    "Counts are decimal integers from -2147483648 to 2147483647.\n"
    "\n"
    "Options (a value follows as the next argument or after '='; the counts or FILE\n"
    "may stand anywhere among them, an argument that reads as a number is a count,\n"
    "and -- ends the options):\n"
    "  --design D       independent (the default), paired or diagnostic\n"
    "  --format report  the text report with CR LF line ends and \".\" as the decimal\n"
    "                   separator (the default for one table): under the\n"
    "                   independent design the 32-line result report, under the\n"
    "                   others sections [DESIGN], [SAMPLE VALUES] and one a group of\n"
    "                   measures, one name=value line a field, NA, Inf and -Inf as\n"
    "                   words, reals with 15 significant digits\n"
    "  --format tsv     a header line of the field names and one line of values,\n"
    "                   separated by tabs (the default for --batch)\n"
    "  --format json    one JSON object on one line (--batch: one a line)\n"
    "  --conf-level X   confidence level of the intervals, a number between 0 and 1\n"
    "                   (exclusive); default 0.95\n"
    "  --prevalence P   the diagnostic design's ppv_at and npv_at at the prevalence\n"
    "                   P, a number from 0 to 1 (with the diagnostic design only)\n"
    "  --batch [FILE]   read tables from FILE, or from standard input when FILE is\n"
    "                   missing or '-', and write one record a table in input order\n"
    "  --threads N      compute the batch on N threads; default one for each core\n"
    "  --help           show this text\n"
    "  --version        show the version\n";

const char* const Values =
    "Counts and totals are integers; reals have 17 significant digits, correctly\n"
    "rounded, written like 0.53164561581931878, 1.5e-05 or 1e+20 (\".\" whatever\n"
    "the locale). A value that is undefined is NA, an infinite one Inf or -Inf;\n"
    "json writes these words, yates_condition (OK or NG) and error as strings.\n"
    "fisher_two_sided and fisher_one_sided are given for every table, also beyond\n"
    "the size the report computes. error is empty when all went well, otherwise\n"
    "the message of the step that failed; the values that step and the later\n"
    "steps of the report would have given are then NA. Lines end with LF.\n"
    "\n"
    "Batch input: one table a line, four counts separated by tabs, commas or\n"
    "spaces. Blank lines and lines starting with # are skipped, and so is a\n"
    "first line of words that are no numbers (a header). A line that holds no\n"
    "table gets a record whose error gives the line number and the reason, with\n"
    "every other value NA, and the batch goes on. On a terminal, standard error\n"
    "shows the progress of batches that take longer than a second.\n"
    "\n"
    "Exit status: 0 on success; 1 when a step of the calculation fails (report:\n"
    "the report as it stands is written, then the error message on standard\n"
    "error; tsv and json: the record carries the message), when a batch line\n"
    "holds no table or its table fails a step, when the batch input cannot be\n"
    "read, or when standard output cannot be written (full disk, closed pipe);\n"
    "2 when the arguments are refused.\n";

// The names indented by two and wrapped within 80 columns.
std::string WrappedNames(const RecordDescription& design) {
    std::vector<std::string_view> names;
    for (const FieldDescription& field : design.fields)
        names.push_back(field.name);
    names.push_back("error");
    std::string text;
    std::size_t lineLength = 0;
    for (const std::string_view name : names) {
        if (lineLength > 0 && lineLength + 1 + name.size() > 79) {
            text.push_back('\n');
            lineLength = 0;
        }
        if (lineLength == 0) {
            text.append(2, ' ');
            lineLength = 2;
        } else {
            text.push_back(' ');
            ++lineLength;
        }
        text.append(name.data(), name.size());
        lineLength += name.size();
    }
    text.push_back('\n');
    return text;
}

} // namespace

std::string HelpText() {
    std::string text(Usage);
    text.append("\n");
    for (const RecordDescription* design : Designs())
        text.append("Fields of tsv and json under --design ")
            .append(design->name)
            .append(", in this order:\n")
            .append(WrappedNames(*design));
    return text.append(Values);
}
