#include "tools/BatchRun.h"

#include "analysis/stratified/StratifiedMeasures.h"
#include "tools/BatchLine.h"
#include "tools/BatchProgress.h"
#include "tools/LineReader.h"
#include "tools/OrderedChunkQueue.h"
#include "tools/StandardOutput.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Lines a chunk takes at most; input that arrives slowly is passed on in
// smaller chunks, so that its records come out as its lines come in.
constexpr std::size_t ChunkLines = 256;

// The input of one record: a line, or the lines of a set, from lineNumber to
// lastLineNumber (a bad set's: the first bad line).
struct BatchJob {
    std::uint64_t lineNumber = 0;
    std::uint64_t lastLineNumber = 0;
    BatchLine line;
};

// The reader fills jobs, then one worker sets output and anyError; the queue's hand-over is what
// lets them go without a lock of their own.
struct BatchChunk {
    std::vector<BatchJob> jobs;
    std::string output;
    bool anyError = false;
};

void ComputeChunk(BatchChunk& chunk, const ToolOptions& options, const RecordWriter& writer) {
    chunk.output.clear();
    chunk.anyError = false;
    for (BatchJob& job : chunk.jobs) {
        Record record =
            job.line.kind == BatchLine::Kind::Input
                ? options.design->compute(job.line.input, options.record)
                : UnreadRecord(*options.design, std::move(job.line.reason), job.line.input.name);
        if (!record.error.empty()) {
            std::string lines = job.lastLineNumber == job.lineNumber ? "line " : "lines ";
            lines.append(std::to_string(job.lineNumber));
            if (job.lastLineNumber != job.lineNumber)
                lines.append("-").append(std::to_string(job.lastLineNumber));
            record.error.insert(0, lines.append(": "));
            chunk.anyError = true;
        }
        writer.Append(chunk.output, record);
    }
}

// Writes the chunks in order; false once a line failed or the output did.
bool WriteChunks(OrderedChunkQueue<BatchChunk>& queue, bool& anyError) {
    BatchProgress progress;
    std::uint64_t tablesDone = 0;
    while (BatchChunk* chunk = queue.NextInOrder()) {
        if (!WriteStandardOutput(chunk->output)) {
            // Without this the reader could wait forever for a slot that is no longer released.
            queue.Stop();
            return false;
        }
        // A failed line only raises the flag; the chunks after it are still written.
        anyError = anyError || chunk->anyError;
        // Must come before Release, after which the reader may clear the jobs.
        tablesDone += chunk->jobs.size();
        queue.Release();
        progress.Update(tablesDone);
    }
    progress.Finish(tablesDone);
    return true;
}

BatchLine LineTooLong() {
    return {BatchLine::Kind::Bad,
            {},
            "longer than " + std::to_string(LineReader::MaximumLineLength) + " characters"};
}

// Takes a line of a named set into the set being gathered when it has the
// set's name; a bad line makes the set bad, and the set holds no more than a
// design takes of its tables, counting the rest.
void GatherLine(BatchJob& set, std::uint64_t lineNumber, BatchLine& line) {
    if (set.line.kind == BatchLine::Kind::Bad)
        return; // its record names its first bad line
    if (line.kind == BatchLine::Kind::Bad) {
        set.line.kind = BatchLine::Kind::Bad;
        set.line.reason = std::move(line.reason);
        set.line.input.tables = {};
        set.lineNumber = set.lastLineNumber = lineNumber;
        return;
    }
    set.lastLineNumber = lineNumber;
    if (set.line.input.tables.size() < MostStrata)
        set.line.input.tables.push_back(line.input.tables.front());
    else
        ++set.line.input.tablesBeyond;
}

// Reads the lines into chunks until the input ends or the work is stopped;
// false on a read error. A chunk is handed on once it holds ChunkLines tables,
// or when the next line has not yet come; a named set once a line of another
// name follows it, or the input ends.
bool ReadChunks(int fd, OrderedChunkQueue<BatchChunk>& queue, bool namedSets) {
    LineReader reader(fd);
    BatchLineParser parser(namedSets);
    std::uint64_t lineNumber = 0;
    BatchChunk* chunk = nullptr;
    std::size_t chunkTables = 0;
    const auto submit = [&] {
        if (chunk && !chunk->jobs.empty()) {
            queue.Submit();
            chunk = nullptr;
        }
    };
    // False once the work is stopped.
    const auto add = [&](BatchJob job) {
        if (!chunk) {
            chunk = queue.NextFree();
            if (!chunk)
                return false;
            chunk->jobs.clear();
            chunkTables = 0;
        }
        chunkTables += std::max<std::size_t>(1, job.line.input.tables.size());
        chunk->jobs.push_back(std::move(job));
        if (chunkTables >= ChunkLines)
            submit();
        return true;
    };
    std::optional<BatchJob> set; // the named set being gathered

    for (;;) {
        std::string_view text;
        const LineReader::Result result = reader.Next(text);
        if (result == LineReader::Result::End || result == LineReader::Result::ReadError) {
            if (set && !add(std::move(*set)))
                return true;
            submit();
            if (result == LineReader::Result::End)
                return true;
            std::fprintf(stderr, "fourfold-report: cannot read the batch input: %s\n",
                         std::strerror(reader.ErrorNumber()));
            return false;
        }
        ++lineNumber;
        BatchLine line =
            result == LineReader::Result::LineTooLong ? LineTooLong() : parser.Parse(text);
        const bool ofTheSet =
            namedSets && set && !line.input.name.empty() && line.input.name == set->line.input.name;
        if (line.kind == BatchLine::Kind::Skipped) {
            // nothing to take
        } else if (ofTheSet) {
            GatherLine(*set, lineNumber, line);
        } else {
            if (set && !add(std::move(*std::exchange(set, std::nullopt))))
                return true;
            // A line without a readable name is a set of its own.
            if (namedSets && !line.input.name.empty())
                set = BatchJob{lineNumber, lineNumber, std::move(line)};
            else if (!add({lineNumber, lineNumber, std::move(line)}))
                return true;
        }
        if (!reader.HasBufferedLine())
            submit();
    }
}

} // namespace

int RunBatch(const ToolOptions& options) {
    const bool fromStandardInput = options.batchInput.empty() || options.batchInput == "-";
    const int fd =
        fromStandardInput ? STDIN_FILENO : open(options.batchInput.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::fprintf(stderr, "fourfold-report: cannot open '%s': %s\n", options.batchInput.c_str(),
                     std::strerror(errno));
        return 1;
    }
    const RecordWriter writer(options.format, *options.design, options.record);
    if (!WriteStandardOutput(writer.Header()))
        return 1;

    const unsigned threads =
        options.threads ? options.threads : std::max(1u, std::thread::hardware_concurrency());
    OrderedChunkQueue<BatchChunk> queue(4 * threads);
    std::vector<std::jthread> workers;
    for (unsigned k = 0; k < threads; ++k)
        workers.emplace_back([&] {
            while (BatchChunk* chunk = queue.TakeWork()) {
                ComputeChunk(*chunk, options, writer);
                queue.Done(chunk);
            }
        });
    bool anyError = false;
    bool written = true;
    std::jthread output([&] { written = WriteChunks(queue, anyError); });

    const bool read = ReadChunks(fd, queue, options.design->namedSets);
    queue.Close();
    output.join();
    workers.clear();
    if (!fromStandardInput)
        close(fd);
    return read && written && !anyError ? 0 : 1;
}
