#include "tools/BatchRun.h"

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
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Lines a chunk takes at most; input that arrives slowly is passed on in
// smaller chunks, so that its records come out as its lines come in.
constexpr std::size_t ChunkLines = 256;

struct BatchJob {
    std::uint64_t lineNumber = 0;
    BatchLine line;
};

struct BatchChunk {
    std::vector<BatchJob> jobs;
    std::string output;
    bool anyError = false;
};

void ComputeChunk(BatchChunk& chunk, const ToolOptions& options, const RecordWriter& writer) {
    chunk.output.clear();
    chunk.anyError = false;
    for (BatchJob& job : chunk.jobs) {
        Record record = job.line.kind == BatchLine::Kind::Input
                            ? options.design->compute(job.line.input, options.record)
                            : UnreadRecord(*options.design, std::move(job.line.reason));
        if (!record.error.empty()) {
            record.error.insert(0, "line " + std::to_string(job.lineNumber) + ": ");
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
            queue.Stop();
            return false;
        }
        anyError = anyError || chunk->anyError;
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

// Reads the lines into chunks until the input ends or the work is stopped;
// false on a read error.
bool ReadChunks(int fd, OrderedChunkQueue<BatchChunk>& queue) {
    LineReader reader(fd);
    BatchLineParser parser;
    std::uint64_t lineNumber = 0;
    BatchChunk* chunk = nullptr;
    for (;;) {
        if (!chunk) {
            chunk = queue.NextFree();
            if (!chunk)
                return true;
            chunk->jobs.clear();
        }
        std::string_view text;
        const LineReader::Result result = reader.Next(text);
        if (result == LineReader::Result::End || result == LineReader::Result::ReadError) {
            if (!chunk->jobs.empty())
                queue.Submit();
            if (result == LineReader::Result::End)
                return true;
            std::fprintf(stderr, "fourfold-report: cannot read the batch input: %s\n",
                         std::strerror(reader.ErrorNumber()));
            return false;
        }
        ++lineNumber;
        BatchLine line =
            result == LineReader::Result::LineTooLong ? LineTooLong() : parser.Parse(text);
        if (line.kind != BatchLine::Kind::Skipped)
            chunk->jobs.push_back({lineNumber, std::move(line)});
        if (chunk->jobs.size() == ChunkLines ||
            (!chunk->jobs.empty() && !reader.HasBufferedLine())) {
            queue.Submit();
            chunk = nullptr;
        }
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

    const bool read = ReadChunks(fd, queue);
    queue.Close();
    output.join();
    workers.clear();
    if (!fromStandardInput)
        close(fd);
    return read && written && !anyError ? 0 : 1;
}
