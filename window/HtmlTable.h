#pragma once

#include <QString>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

// A table of the window's values for the clipboard as HTML (UTF-8): one
// value per cell, its label in the first cell of its row (a header cell), so
// that a spreadsheet takes each value into a cell of its own.
class THtmlTable {
public:
    void Row(std::initializer_list<std::string> cells, const char* tag = "td");
    void Row(const std::vector<std::string>& cells, const char* tag = "td");
    std::string Html() const;

private:
    std::string FHtml;
};

// Why a cell is left empty, in the order the last row names them.
enum class TOmission {
    NotCalculated,
    CalculationStopped,
    CountsChanged,
    LevelChanged,
    PrevalenceChanged,
    FisherNotComputed,
    AllCountsZero,
};

// The reasons of the cells left empty, which a last row of the table names.
class TOmissions {
public:
    // The text of a cell left empty for that reason.
    std::string Omitted(TOmission why) {
        FReasons.insert(why);
        return {};
    }
    // The last row, when a cell was left empty.
    void AddNote(THtmlTable& table) const;

private:
    std::set<TOmission> FReasons;
};
