#pragma once

#include <chrono>
#include <string>
#include <vector>

struct ProcessResult {
    int status; // exit status; -1 when the process did not exit normally
    std::string out;
    std::string err;
};

// Where a process reads and writes besides the pipes the result collects.
struct ProcessIo {
    std::string input;                // standard input (from a temporary file)
    const char* outputPath = nullptr; // standard output to this file instead
    bool outputClosed = false;        // standard output a pipe without a reader
    bool firstLineOnly = false;       // stop reading standard output after a line, as head -1
    bool errorToTerminal = false;     // standard error a pseudo-terminal
    // When not zero, standard input is a pipe that gets the input, then after
    // this pause the later input.
    std::chrono::milliseconds inputPause{0};
    std::string laterInput;
};

// Runs the program (argv[0] a path) to its end, collecting standard output
// and standard error.
ProcessResult RunProgram(std::vector<std::string> argv, const ProcessIo& io = {});

// Runs the report tool with the given arguments.
ProcessResult RunTool(std::vector<std::string> args, const ProcessIo& io = {});

// The lines of a text ended by LF, without their ends.
std::vector<std::string> Lines(const std::string& text);

// The tab-separated fields of a line.
std::vector<std::string> TabFields(const std::string& line);
