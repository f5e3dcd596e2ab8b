#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

// Hands chunks of work from one producer to several workers and their results
// to one consumer in the order the producer submitted them. At most `slots`
// chunks are in flight, so memory stays bounded however much passes through;
// the chunks are reused.
template <typename Chunk> class OrderedChunkQueue {
public:
    explicit OrderedChunkQueue(std::size_t slots) : FChunks(slots), FDone(slots, false) {}

    // Producer: the chunk to fill next, once one is free; nullptr after Stop.
    Chunk* NextFree() {
        std::unique_lock lock(FMutex);
        FProducerWakes.wait(lock, [&] { return FStopped || FSubmitted - FReleased < Slots(); });
        return FStopped ? nullptr : &FChunks[FSubmitted % Slots()];
    }
    // Producer: the chunk from NextFree is filled.
    void Submit() {
        {
            std::lock_guard lock(FMutex);
            FDone[FSubmitted % Slots()] = false;
            ++FSubmitted;
        }
        FWorkerWakes.notify_one();
    }
    // Producer: nothing more will be submitted.
    void Close() {
        {
            std::lock_guard lock(FMutex);
            FClosed = true;
        }
        FWorkerWakes.notify_all();
        FConsumerWakes.notify_all();
    }

    // Worker: a submitted chunk to work on; nullptr when none is left.
    Chunk* TakeWork() {
        std::unique_lock lock(FMutex);
        FWorkerWakes.wait(lock, [&] { return FStopped || FClosed || FTaken < FSubmitted; });
        if (FStopped || FTaken == FSubmitted)
            return nullptr;
        return &FChunks[FTaken++ % Slots()];
    }
    // Worker: the chunk from TakeWork is done.
    void Done(Chunk* chunk) {
        {
            std::lock_guard lock(FMutex);
            FDone[chunk - FChunks.data()] = true;
        }
        FConsumerWakes.notify_one();
    }

    // Consumer: the next chunk in submission order once it is done; nullptr
    // at the end or after Stop.
    Chunk* NextInOrder() {
        std::unique_lock lock(FMutex);
        FConsumerWakes.wait(lock, [&] {
            return FStopped || (FReleased < FSubmitted && FDone[FReleased % Slots()]) ||
                   (FClosed && FReleased == FSubmitted);
        });
        if (FStopped || FReleased == FSubmitted)
            return nullptr;
        return &FChunks[FReleased % Slots()];
    }
    // Consumer: the chunk from NextInOrder is used up and free again.
    void Release() {
        {
            std::lock_guard lock(FMutex);
            ++FReleased;
        }
        FProducerWakes.notify_one();
    }

    // Anyone: the work is abandoned; every waiting call returns nullptr.
    void Stop() {
        {
            std::lock_guard lock(FMutex);
            FStopped = true;
        }
        FProducerWakes.notify_all();
        FWorkerWakes.notify_all();
        FConsumerWakes.notify_all();
    }

private:
    std::size_t Slots() const { return FChunks.size(); }

    std::mutex FMutex;
    std::condition_variable FProducerWakes;
    std::condition_variable FWorkerWakes;
    std::condition_variable FConsumerWakes;
    std::vector<Chunk> FChunks;
    std::vector<bool> FDone;
    std::uint64_t FSubmitted = 0;
    std::uint64_t FTaken = 0;
    std::uint64_t FReleased = 0;
    bool FClosed = false;
    bool FStopped = false;
};
