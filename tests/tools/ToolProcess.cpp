/*
 * Starts a program with chosen standard streams, gathers what it writes and returns its exit
 * status. RunProgram prepares the descriptors, spawns the child, feeds any paused input, lets
 * Collect drain the outputs and only then waits for the exit; RunTool does the same for the report
 * tool. Each parent copy of a child's descriptor is closed right after the spawn, because the
 * pipes reach their end only when no writer is left.
 */
#include "tests/tools/ToolProcess.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// A write may take only part of the text, so the loop continues from where the last one stopped.
void WriteAll(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote <= 0) {
            ADD_FAILURE() << "cannot write the input";
            return;
        }
        done += wrote;
    }
}

// A file holding the text, already unlinked; its descriptor reads from the start.
int InputFile(const std::string& text) {
    char path[] = "/tmp/fourfold-tool-input-XXXXXX";
    const int fd = mkstemp(path);
    EXPECT_GE(fd, 0) << "mkstemp";
    unlink(path);
    WriteAll(fd, text);
    // The child inherits the file offset with the descriptor; without the rewind it would start at
    // the end and read nothing.
    lseek(fd, 0, SEEK_SET);
    return fd;
}

// Reads both pipes to their end at once, so that neither output can fill
// its pipe and block the process; closes them.
void Collect(int outFd, int errFd, ProcessResult& run, bool firstLineOnly) {
    struct Stream {
        int fd;
        std::string* text;
    };
    std::vector<Stream> open;
    // The descriptor is -1 when the caller has already closed the read end of the output.
    if (outFd >= 0)
        open.push_back({outFd, &run.out});
    open.push_back({errFd, &run.err});
    char buffer[65536];
    while (!open.empty()) {
        std::vector<pollfd> fds;
        for (const Stream& stream : open)
            fds.push_back({stream.fd, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0)
            continue;
        // Goes backwards so that erasing a finished stream does not shift the entries still to be
        // visited; open and fds keep matching indexes.
        for (std::size_t k = open.size(); k-- > 0;) {
            if (fds[k].revents == 0)
                continue;
            const ssize_t got = read(open[k].fd, buffer, sizeof buffer);
            if (got > 0)
                open[k].text->append(buffer, got);
            const std::size_t lineEnd = open[k].text->find('\n');
            // One read may bring many lines, so everything after the first newline is cut off.
            // Closing the descriptor then makes the child's further writes fail.
            const bool headDone =
                firstLineOnly && open[k].fd == outFd && lineEnd != std::string::npos;
            if (headDone)
                open[k].text->erase(lineEnd + 1);
            // Zero is the end of a pipe. The master side of a pseudo-terminal on Linux reports an
            // error instead once the terminal is closed, so that counts as the end too.
            if (got <= 0 || headDone) {
                close(open[k].fd);
                open.erase(open.begin() + k);
            }
        }
    }
}

// The master side of a new pseudo-terminal and the path of its terminal.
int OpenTerminal(std::string& terminalPath) {
    // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test process.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master, 0) << "posix_openpt";
    EXPECT_EQ(grantpt(master), 0);
    EXPECT_EQ(unlockpt(master), 0);
    terminalPath = ptsname(master);
    return master;
}

} // namespace

// The first argument must be a path, since posix_spawn does not search PATH. The arguments are
// taken by value because argv needs writable strings that live until the spawn.
ProcessResult RunProgram(std::vector<std::string> args, const ProcessIo& io) {
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0)
        ADD_FAILURE() << "pipe";
    if (io.outputClosed) {
        // Closed before the child starts, so even its first write finds no reader.
        close(out[0]);
        out[0] = -1;
    }
    int inputPipe[2] = {-1, -1};
    const bool pausedInput = io.inputPause.count() > 0;
    if (pausedInput && pipe(inputPipe) != 0)
        ADD_FAILURE() << "pipe";
    // A pause needs a pipe, because a file would deliver all its text and its end at once.
    const int input = pausedInput ? inputPipe[0] : InputFile(io.input);
    std::string terminalPath;
    if (io.errorToTerminal) {
        close(err[1]);
        err[1] = -1;
        close(err[0]);
        err[0] = OpenTerminal(terminalPath);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, 0);
    // The child must not keep the write end of its own input, or it would never see the end of
    // that input.
    if (pausedInput)
        posix_spawn_file_actions_addclose(&actions, inputPipe[1]);
    if (io.outputPath)
        posix_spawn_file_actions_addopen(&actions, 1, io.outputPath, O_WRONLY, 0);
    else
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    if (io.errorToTerminal)
        posix_spawn_file_actions_addopen(&actions, 2, terminalPath.c_str(), O_RDWR | O_NOCTTY, 0);
    else
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    // If the child held the read end of its own output, its writes would not fail after the reader
    // here has gone.
    if (out[0] >= 0)
        posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(input);
    close(out[1]);
    if (err[1] >= 0)
        close(err[1]);
    EXPECT_EQ(spawned, 0) << argv[0];
    if (pausedInput) {
        // The outputs are read only after all paused input is written, so this mode is for short
        // texts whose output fits in the pipes.
        WriteAll(inputPipe[1], io.input);
        std::this_thread::sleep_for(io.inputPause);
        WriteAll(inputPipe[1], io.laterInput);
        close(inputPipe[1]);
    }

    ProcessResult run{-1, {}, {}};
    // Comes before waitpid: a child blocked on a full pipe would never exit.
    Collect(out[0], err[0], run, io.firstLineOnly);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal gives -1, which no exit status can equal.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

ProcessResult RunTool(std::vector<std::string> args, const ProcessIo& io) {
    args.insert(args.begin(), FOURFOLD_REPORT_TOOL);
    return RunProgram(std::move(args), io);
}

// A final newline adds no empty line, so "a\nb\n" and "a\nb" both give two lines. Blank lines in
// between are kept, as is a CR before the newline.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Empty fields are kept, so "a\t\tb" gives three. A line ending in a tab has an empty last field,
// which is how a record without an error ends.
std::vector<std::string> TabFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}
