/*
 * Cuts the bytes of a descriptor into lines within one buffer. Next looks for an LF in the unread
 * range from FBegin to FEnd and calls Fill for more bytes when there is none. FScanned remembers
 * how far the search got, so neither a refill nor a HasBufferedLine call before Next makes it
 * start over.
 */
#include "tools/LineReader.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

constexpr std::size_t BufferSize = 64 * 1024;
// Next keeps at most MaximumLineLength unread bytes when it calls Fill, so the read there has
// room; a read of zero bytes would look like the end of the input.
static_assert(BufferSize > LineReader::MaximumLineLength);

// Hands the line over without its CR.
LineReader::Result Serve(std::string_view text, bool cut, std::string_view& line) {
    if (text.ends_with('\r'))
        text.remove_suffix(1);
    line = text;
    return cut || line.size() > LineReader::MaximumLineLength ? LineReader::Result::LineTooLong
                                                              : LineReader::Result::Line;
}

} // namespace

LineReader::LineReader(int fd) : FFd(fd), FBuffer(BufferSize) {}

const char* LineReader::FindLineEnd() {
    const char* const data = FBuffer.data();
    if (FScanned < FBegin)
        FScanned = FBegin;
    const void* found = std::memchr(data + FScanned, '\n', FEnd - FScanned);
    // Stops on the LF rather than after it, so that asking again finds the same line end at once.
    FScanned = found ? static_cast<const char*>(found) - data : FEnd;
    return static_cast<const char*>(found);
}

bool LineReader::HasBufferedLine() {
    return FindLineEnd() != nullptr;
}

bool LineReader::Fill() {
    if (FAtEnd)
        return false;
    if (FScanned < FBegin)
        FScanned = FBegin;
    std::memmove(FBuffer.data(), FBuffer.data() + FBegin, FEnd - FBegin);
    FEnd -= FBegin;
    FScanned -= FBegin;
    FBegin = 0;
    for (;;) {
        const ssize_t got = read(FFd, FBuffer.data() + FEnd, FBuffer.size() - FEnd);
        if (got > 0) {
            FEnd += got;
            return true;
        }
        if (got < 0 && errno == EINTR)
            continue;
        // Stays set along with the error number, so later calls repeat the outcome without reading
        // again.
        FAtEnd = true;
        FErrorNumber = got < 0 ? errno : 0;
        return false;
    }
}

LineReader::Result LineReader::Next(std::string_view& line) {
    bool tooLong = false;
    for (;;) {
        if (const char* end = FindLineEnd()) {
            const char* const begin = FBuffer.data() + FBegin;
            FBegin = end + 1 - FBuffer.data();
            return Serve({begin, end}, tooLong, line);
        }
        if (FEnd - FBegin > MaximumLineLength) {
            tooLong = true;
            FBegin = FScanned = FEnd; // drop what is read of the line
        }
        if (!Fill()) {
            if (FErrorNumber != 0)
                return Result::ReadError;
            // An overlong last line may have been dropped from the buffer entirely; tooLong still
            // gets it reported before the end is.
            if (FBegin == FEnd && !tooLong)
                return Result::End;
            const char* const begin = FBuffer.data() + FBegin;
            FBegin = FScanned = FEnd;
            return Serve({begin, FBuffer.data() + FEnd}, tooLong, line);
        }
    }
}
