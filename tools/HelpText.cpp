/*
 * Builds the help texts of the tool as strings: one for the main command and one each for the
 * subcommands power and sample-size. The prose is held in constant literals, while the field lists
 * of the main help are generated from the record descriptions that Designs() returns, so a field
 * added to a design appears in the help without an edit here. The subcommand texts are literals
 * throughout, their field lists included. The functions keep no state between calls and return the
 * text to the caller instead of printing it.
 */
#include "tools/HelpText.h"

#include "analysis/designs/Designs.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// The limits and defaults in this text are plain characters, not taken from the constants the code
// uses, so a change to a limit such as the number of strata or to a default must be repeated here
// by hand. Lines are broken by hand to stay within 80 columns. The text ends with a line end but
// no blank line; HelpText adds that.
const char* const Usage =
    "usage: fourfold-report [--design D] [--format report|tsv|json] [--conf-level X]\n"
    "                       [--prevalence P] [--unconditional] A B C D\n"
    "       fourfold-report --design stratified [--format report|tsv|json]\n"
    "                       [--conf-level X] [--strata] A1 B1 C1 D1 A2 B2 C2 D2 ...\n"
    "       fourfold-report --batch [FILE] [--design D] [--format tsv|json]\n"
    "                       [--conf-level X] [--prevalence P] [--unconditional]\n"
    "                       [--strata] [--threads N]\n"
    "       fourfold-report power --p1 X --p2 Y --n1 N1 [--n2 N2] [options]\n"
    "       fourfold-report sample-size --p1 X --p2 Y --power P [--ratio R] [options]\n"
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
    "and absent in the columns) gives the accuracy of the test. The stratified\n"
    "design takes a set of strata, each a table of the independent design, four\n"
    "counts a stratum (strata with no count above 0 are dropped; a set holds at\n"
    "most 10000 strata), and gives the Mantel-Haenszel estimates, the Cochran-\n"
    "Mantel-Haenszel and Breslow-Day tests and the exact conditional test,\n"
    "estimate and interval of a common odds ratio. The exact values are NA, with\n"
    "the reason in error (\"too large for the exact conditional test\"), beyond a\n"
    "bound computed from the counts: the convolution of the strata's\n"
    "distributions at the estimate (each about 30 standard deviations wide)\n"
    "at over 1e9 products, or all of them at over 4e9. The subcommands power and\n"
    "sample-size, as the first argument, give the exact power of a test and the\n"
    "sample size that reaches a power (see fourfold-report power --help).\n"
    "Counts are decimal integers from -2147483648 to 2147483647.\n"
    "\n"
    "Options (a value follows as the next argument or after '='; the counts or FILE\n"
    "may stand anywhere among them, an argument that reads as a number is a count,\n"
    "and -- ends the options):\n"
    "  --design D       independent (the default), paired, diagnostic or stratified\n"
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
    "  --unconditional  the independent design's exact unconditional tests too\n"
    "                   (Boschloo's, Barnard's with the pooled and the unpooled\n"
    "                   variance), for tables of n up to 20000: tsv and json after\n"
    "                   the other fields, the report in a section [UNCONDITIONAL\n"
    "                   TESTS] after it\n"
    "  --strata         json: each stratified record gets strata_detail, one object\n"
    "                   a kept stratum (with the stratified design only)\n"
    "  --batch [FILE]   read tables from FILE, or from standard input when FILE is\n"
    "                   missing or '-', and write one record a table in input order\n"
    "  --threads N      compute the batch on N threads; default one for each core\n"
    "  --help           show this text (power --help, sample-size --help: theirs)\n"
    "  --version        show the version\n";

const char* const Values =
    "Counts and totals are integers; reals have 17 significant digits, correctly\n"
    "rounded, written like 0.53164561581931878, 1.5e-05 or 1e+20 (\".\" whatever\n"
    "the locale). A value that is undefined is NA, an infinite one Inf or -Inf;\n"
    "json writes these words, yates_condition (OK or NG) and error as strings.\n"
    "fisher_two_sided and fisher_one_sided are given for every table, also beyond\n"
    "the size the report computes. error is empty when all went well, otherwise\n"
    "the message of the step that failed; the values that step and the later\n"
    "steps of the report would have given are then NA; the reasons of steps that\n"
    "failed are joined by \"; \". Lines end with LF. haldane is true or false.\n"
    "\n"
    "Batch input: one table a line, four counts separated by tabs, commas or\n"
    "spaces. Blank lines and lines starting with # are skipped, and so is a\n"
    "first line of words that are no numbers (a header). A line that holds no\n"
    "table gets a record whose error gives the line number and the reason, with\n"
    "every other value NA, and the batch goes on. Under the stratified design a\n"
    "line is the name of a set (any text without a separator) and the four counts\n"
    "of one of its strata; consecutive lines of the same name form one set, and\n"
    "each set gets a record, in input order (a name that comes back after another\n"
    "set starts a new set). A bad line makes its set's record an error record\n"
    "naming the line; a line without a readable name is a set of its own. The\n"
    "error of a set's record begins with its lines (lines 2-5: ...). On a\n"
    "terminal, standard error shows the progress of batches that take longer\n"
    "than a second.\n"
    "\n"
    "Exit status: 0 on success; 1 when a step of the calculation fails (report:\n"
    "the report as it stands is written, then the error message on standard\n"
    "error; tsv and json: the record carries the message), when a batch line\n"
    "holds no table or its table fails a step, when the batch input cannot be\n"
    "read, or when standard output cannot be written (full disk, closed pipe);\n"
    "2 when the arguments are refused.\n";

// Ends in the middle of its option list: TestOptions has to follow directly, with no blank line
// between, for the options to read as one list.
const char* const PowerUsage =
    "usage: fourfold-report power --p1 X --p2 Y --n1 N1 [--n2 N2] [--alpha A]\n"
    "                       [--test T] [--format tsv|json]\n"
    "\n"
    "The exact power of a test of two groups of n1 and n2 (default n2 = n1) whose\n"
    "events have the probabilities p1 and p2: the probability of the tables the\n"
    "test rejects at the level alpha (its p-value at most alpha), with the normal\n"
    "approximations of the pooled variance and of the arcsine (Cohen's h) beside\n"
    "it. Options:\n"
    "  --p1 X, --p2 Y   the probabilities of an event, from 0 to 1\n"
    "  --n1 N1, --n2 N2 the sizes of the groups, whole numbers from 1; n1 + n2 up\n"
    "                   to 20000 for the exact power\n";

// Like PowerUsage, it stops inside the option list that TestOptions continues. As an example of
// the sizes it describes, a ratio of 1.5 with n1 = 7 gives 10.5, so n2 = 11. If the power reached
// the target at n1 = 20, fell below it at 21 and held from 22 on, n1_first would be 20 and
// n1_stable 22.
const char* const SampleSizeUsage =
    "usage: fourfold-report sample-size --p1 X --p2 Y --power P [--ratio R]\n"
    "                       [--alpha A] [--test T] [--format tsv|json]\n"
    "\n"
    "The sample size at which the exact power of a test reaches the target P:\n"
    "the smallest n1 (n2 = ceil(R n1)) whose power reaches it (n1_first), and,\n"
    "since exact power is not monotone in n, the smallest n1 from which it stays\n"
    "at or above it for every n1 up to twice that value (n1_stable), the check\n"
    "stopping at n1 + n2 = 20000 (error then says so). Options:\n"
    "  --p1 X, --p2 Y   the probabilities of an event, from 0 to 1\n"
    "  --power P        the target power, between 0 and 1 (exclusive)\n"
    "  --ratio R        n2 / n1, a number above 0; default 1\n";

// Shared by both subcommands, so an edit here changes both help texts. That is why the closing
// sentence on fractions names the power and the ratio, which only sample-size takes as options.
const char* const TestOptions =
    "  --alpha A        the level of the test, between 0 and 1 (exclusive); default\n"
    "                   0.05\n"
    "  --test T         fisher (two-sided, the default), fisher-greater (H1: p1 >\n"
    "                   p2), fisher-less (p1 < p2), midp (two-sided mid-p), chisq\n"
    "                   (Pearson's), yates (Yates-corrected), boschloo (two-sided;\n"
    "                   the statistic Fisher's two-sided probability, not twice the\n"
    "                   smaller one-sided one), barnard (pooled variance, two-sided)\n"
    "  --format F       tsv (the default: a header line and a line of values) or\n"
    "                   json (one object on one line)\n"
    "  --help           show this text\n"
    "p1, p2, alpha, the power and the ratio may also be written as fractions\n"
    "(3/10).\n";

// These names are typed in, not generated as DesignFields does for the designs, so a field that is
// added, renamed or moved in the power record must be changed here too. The indent of two matches
// that of WrappedNames.
const char* const PowerValues =
    "Fields, in this order:\n"
    "  test alpha p1 p2 n1 n2 power_exact power_normal_pooled power_normal_arcsine\n"
    "  error\n"
    "Exit status: 0 on success, 1 when error is not empty or the output cannot be\n"
    "written, 2 when the arguments are refused.\n";

// Also kept by hand in the order of the output. The sizes and the power come as two triples, first
// for the smallest n1 that reaches the target, then for the one from which the power stays there.
const char* const SampleSizeValues =
    "Fields, in this order:\n"
    "  test alpha p1 p2 ratio target_power n1_first n2_first power_first n1_stable\n"
    "  n2_stable power_stable error\n"
    "Exit status: 0 on success, 1 when error is not empty or the output cannot be\n"
    "written, 2 when the arguments are refused.\n";

// The names indented by two and wrapped within 80 columns.
std::string WrappedNames(const std::vector<std::string_view>& names) {
    // lineLength counts the characters since the last line end, indent included; 0 means that the
    // line has not been started. An empty list gives just a line end.
    std::string text;
    std::size_t lineLength = 0;
    for (const std::string_view name : names) {
        // The 1 is the space before the name. A line holds at most 79 characters: at length 70 a
        // name of 8 still fits (70 + 1 + 8 = 79), while one of 9 would make 80 and moves to the
        // next line. The test for a started line keeps a name too long for any line from producing
        // an empty line first; such a name stands alone and runs over, as names are never split.
        if (lineLength > 0 && lineLength + 1 + name.size() > 79) {
            text.push_back('\n');
            lineLength = 0;
        }
        // Reached for the first name and again right after a break, since the break resets the
        // length to 0. The separating space is added only before a further name on the same line,
        // so no line ends in a blank.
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

// The fields of a design always written, then those of each group and the
// rows that a flag switches on.
std::string DesignFields(const RecordDescription& design) {
    // Both vectors hold views into the design's strings, not copies, so they must not outlive the
    // description.
    std::vector<std::string_view> always, groups;
    // The linear search keeps the groups distinct and in the order of their first field, which a
    // sorted set would lose. Fields a, b, c with only b in a group G give the list "a c" and the
    // one group G.
    for (const FieldDescription& field : design.fields)
        if (field.group.empty())
            always.push_back(field.name);
        else if (std::find(groups.begin(), groups.end(), field.group) == groups.end())
            groups.push_back(field.group);
    // Added by hand because error closes every record, behind the grouped fields too; a
    // description that listed it among its own fields would show it twice.
    always.push_back("error");
    std::string text = "Fields of tsv and json under --design ";
    text.append(design.name).append(", in this order:\n").append(WrappedNames(always));
    // A second pass over the fields collects the members of each group. No list can come out
    // empty, because a group is known only from a field that carries it. The wording places
    // grouped fields after all ungrouped ones, so it holds only for designs that order their
    // fields that way.
    for (const std::string_view group : groups) {
        std::vector<std::string_view> names;
        for (const FieldDescription& field : design.fields)
            if (field.group == group)
                names.push_back(field.name);
        text.append("With ").append(group).append(", after them and before error:\n");
        text.append(WrappedNames(names));
    }
    // An empty name means that the design has no array of rows. The sentence speaks of json alone,
    // since a line of tabbed values has no place for nested objects.
    if (!design.rows.name.empty()) {
        std::vector<std::string_view> names;
        for (const FieldDescription& field : design.rows.fields)
            names.push_back(field.name);
        text.append("With ")
            .append(design.rows.group)
            .append(", json adds before error ")
            .append(design.rows.name)
            .append(", an array of objects of:\n")
            .append(WrappedNames(names));
    }
    return text;
}

} // namespace

// The first literal is made a std::string because two character pointers cannot be added; from
// there each + appends to a string. The lone "\n" sets the field list apart from the options.
std::string PowerHelpText() {
    return std::string(PowerUsage) + TestOptions + "\n" + PowerValues;
}

std::string SampleSizeHelpText() {
    return std::string(SampleSizeUsage) + TestOptions + "\n" + SampleSizeValues;
}

// A new design needs no change here: it is listed where Designs() puts it. Each block from
// DesignFields ends its own last line, so the blocks and Values follow one another without further
// separators.
std::string HelpText() {
    std::string text(Usage);
    text.append("\n");
    for (const RecordDescription* design : Designs())
        text.append(DesignFields(*design));
    return text.append(Values);
}
