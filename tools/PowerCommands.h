#pragma once

#include "analysis/designs/Record.h"
#include "analysis/power/ExactPower.h"

#include <string_view>
#include <vector>

// The subcommands power and sample-size: the exact power of a test of two
// groups, and the sample size that reaches a power. Their records are
// written by the report tool's writers as a design's are.

// The fields of each subcommand's record, in writing order (the error after
// them).
extern const RecordDescription PowerRecordFields;
extern const RecordDescription SampleSizeRecordFields;

Record PowerRecord(const PowerQuestion& question);
Record SampleSizeRecord(const SampleSizeQuestion& question);

// A probability, level, power or ratio as the subcommands take it: a decimal
// number or a fraction of two ("3/10"); none when the text is neither.
std::optional<long double> ParseFraction(std::string_view text);

// The largest n1 whose study, n1 + ceil(ratio n1), is no larger than the
// largest the exact power computes.
std::int64_t LargestFirstGroup(long double ratio);
