#pragma once

#include "analysis/designs/Record.h"

#include <string>
#include <string_view>

// What one line of batch input holds.
struct BatchLine {
    enum class Kind { Skipped, Input, Bad };

    Kind kind = Kind::Skipped;
    RecordInput input;  // for a line of a named set, its name also when the line is bad
    std::string reason; // why a bad line holds no input
};

// Reads the lines of a batch input in order: four counts separated by tabs,
// commas or spaces (blanks around a comma belong to it; two commas in a row
// leave an empty field), after the name of their set for a design of named
// sets. Blank lines and lines starting with # are skipped, and so is the
// first other line when none of its fields looks like a number (a header of
// column names).
class BatchLineParser {
public:
    explicit BatchLineParser(bool namedSets = false) : FNamedSets(namedSets) {}

    BatchLine Parse(std::string_view line);

private:
    bool FNamedSets;
    bool FContentSeen = false;
};
