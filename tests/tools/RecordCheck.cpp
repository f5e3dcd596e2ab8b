/*
 * Helpers with which the tests read a record and judge its values. TsvRecord joins header and
 * values by position; WritesValue compares one such text with the value it should stand for, first
 * by kind and then, if finite, by digits and distance. Both report a mismatch through gtest
 * together with the text concerned.
 */
#include "tests/tools/RecordCheck.h"

#include "tests/tools/ToolProcess.h"

#include <cmath>
#include <cstdlib>

const char* const FieldNamesLine =
    "a\tb\tc\td\tn1_\tn2_\tn_1\tn_2\tn\tEa\tEb\tEc\tEd\tyates_condition\tchisq\tchisq_p\t"
    "yates_chisq\tyates_p\tfisher_two_sided\tfisher_one_sided\tfisher_less\tfisher_greater\t"
    "midp_less\tmidp_greater\tmidp_two_sided\tg2\tg2_p\tor_sample\tor_woolf_lower\t"
    "or_woolf_upper\tor_haldane\tor_haldane_lower\tor_haldane_upper\tor_cmle\tor_exact_lower\t"
    "or_exact_upper\tor_midp_lower\tor_midp_upper\tor_mue\trr\trr_katz_lower\trr_katz_upper\t"
    "rr_haldane\trr_haldane_lower\trr_haldane_upper\trd\trd_wald_lower\trd_wald_upper\t"
    "rd_newcombe_lower\trd_newcombe_upper\tnnt\tphi\tnnt_lower\tnnt_upper\terror";

std::map<std::string, std::string> TsvRecord(const std::string& header, const std::string& line) {
    const std::vector<std::string> names = TabFields(header);
    const std::vector<std::string> values = TabFields(line);
    EXPECT_EQ(values.size(), names.size()) << line;
    std::map<std::string, std::string> record;
    // The expectation above doesn't stop the function, so the loop ends with the shorter list.
    for (std::size_t k = 0; k < names.size() && k < values.size(); ++k)
        record[names[k]] = values[k];
    return record;
}

testing::AssertionResult WritesValue(const std::string& text, const MeasureValue& expected) {
    switch (expected.kind) {
    case MeasureValue::Kind::NA:
        return text == "NA" ? testing::AssertionSuccess()
                            : testing::AssertionFailure() << text << " for NA";
    case MeasureValue::Kind::PlusInf:
        return text == "Inf" ? testing::AssertionSuccess()
                             : testing::AssertionFailure() << text << " for Inf";
    case MeasureValue::Kind::MinusInf:
        return text == "-Inf" ? testing::AssertionSuccess()
                              : testing::AssertionFailure() << text << " for -Inf";
    case MeasureValue::Kind::Finite:
        break;
    }
    const std::size_t mantissaEnd = std::min(text.find_first_of("eE"), text.size());
    const std::string mantissa = text.substr(0, mantissaEnd);
    const std::size_t firstSignificant = mantissa.find_first_of("123456789");
    std::size_t digits = 0;
    // Leading zeros don't count but later ones do: 0.0250 has three digits. Without a nonzero
    // digit the start is npos and the loop doesn't run.
    for (std::size_t k = firstSignificant; k < mantissa.size(); ++k)
        digits += mantissa[k] >= '0' && mantissa[k] <= '9';
    char* end = nullptr;
    const long double written = std::strtold(text.c_str(), &end);
    if (text.empty() || *end != '\0' || digits > 17)
        return testing::AssertionFailure() << "'" << text << "' is no number of 17 digits";
    const long double x = expected.value;
    // The place value of the 17th digit: for 41.4 the logarithm floors to 1, which gives 1e-15.
    // Zero has no logarithm; its unit of 0 demands an exact zero.
    const long double unit =
        x == 0 ? 0 : std::pow(10.0L, std::floor(std::log10(std::fabs(x))) - 16);
    if (std::fabs(written - x) <= unit / 2 + std::fabs(x) * 0x1p-63L)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << text << " for " << static_cast<double>(x);
}
