#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// Reads an input a line at a time through a buffer of fixed size, so that
// memory stays the same however long the input and its lines are.
class LineReader {
public:
    // Longer lines are reported as such and skipped to their end.
    static constexpr std::size_t MaximumLineLength = 4096;

    enum class Result { Line, LineTooLong, End, ReadError };

    explicit LineReader(int fd);

    // The next line without its LF (nor a CR before it); the last line needs
    // no LF. The view stays valid until the next call.
    Result Next(std::string_view& line);

    // Whether the next line is already buffered, so that Next will not wait
    // for the input.
    bool HasBufferedLine();

    // The errno of the failed read after ReadError.
    int ErrorNumber() const { return FErrorNumber; }

private:
    // Moves the unread rest to the front and reads more after it; false at
    // the end of the input or on an error.
    bool Fill();
    const char* FindLineEnd();

    int FFd;
    std::vector<char> FBuffer;
    std::size_t FBegin = 0;
    std::size_t FEnd = 0;
    std::size_t FScanned = 0; // [FBegin, FScanned) holds no LF
    bool FAtEnd = false;
    int FErrorNumber = 0;
};
