#pragma once

#include "analysis/numeric/MeasureValue.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

// The field names of the tsv header and json members, as documented, tab-separated.
extern const char* const FieldNamesLine;

// The fields of a tsv header line and one record line, by name.
std::map<std::string, std::string> TsvRecord(const std::string& header, const std::string& line);

// Whether a tsv or json value is the expected one: the word for NA, Inf and
// -Inf, otherwise a number of at most 17 significant digits within half a
// unit of the 17th digit of the value.
testing::AssertionResult WritesValue(const std::string& text, const MeasureValue& expected);
