#include "devices/stream_compressor.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace moonleaf {
namespace {

// Some 40 kB of page streams, a few tens of microseconds of work: waking a
// sleeping worker costs the drawing thread about as much as compressing a
// page, so it wakes one for a batch of them.
constexpr std::size_t streams_in_batch = 8;

// A thread is started once the document has this much to compress, a
// quarter of a millisecond's work: before, starting one costs more than it
// gains, as a desk year of 100 pages holds a fifth of it.
constexpr std::size_t bytes_before_workers = 256 * 1024;

constexpr std::size_t most_spares = 64;

}  // namespace

StreamCompressor::~StreamCompressor() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    batch_waiting_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

bool StreamCompressor::may_start_worker() {
    if (!most_workers_) {
        const unsigned cores = std::thread::hardware_concurrency();
        most_workers_ = std::min(cores > 0 ? cores - 1 : 0, 2u);
    }
    return workers_.size() < *most_workers_;
}

void StreamCompressor::compress(FlateEncoder& encoder, Batch& batch) {
    try {
        batch.compressed.resize(batch.data.size());
        for (std::size_t i = 0; i < batch.data.size(); ++i)
            batch.compressed[i].assign(encoder.compress(batch.data[i]));
    } catch (...) {
        batch.failure = std::current_exception();
    }
}

std::string StreamCompressor::spare() {
    if (spare_.empty()) return {};
    std::string room = std::move(spare_.back());
    spare_.pop_back();
    return room;
}

void StreamCompressor::push(std::string_view data) {
    handed_over_ += data.size();
    if (workers_.empty() && handed_over_ < bytes_before_workers) {
        // A short document's streams are compressed as they come, while
        // they are at hand.
        std::string compressed = spare();
        compressed.assign(encoder_.compress(data));
        const std::lock_guard lock(mutex_);
        Batch& batch = batches_.emplace_back();
        batch.compressed.push_back(std::move(compressed));
        batch.state = State::done;
        ++size_;
        return;
    }
    // The stream is copied: the caller's buffer stays in its core's cache
    // for the next, where one the workers read from would be fetched back
    // line by line as the drawing writes it.
    std::string copy = spare();
    copy.assign(data);
    bool start = false;
    bool wake = false;
    {
        const std::lock_guard lock(mutex_);
        if (batches_.empty() || batches_.back().state != State::open) batches_.emplace_back();
        Batch& batch = batches_.back();
        batch.data.push_back(std::move(copy));
        if (batch.data.size() == streams_in_batch) {
            batch.state = State::waiting;
            ++waiting_count_;
            // A sleeping worker takes it; with none, another starts.
            wake = idle_ > 0;
            start = !wake && handed_over_ >= bytes_before_workers && may_start_worker();
        }
    }
    ++size_;
    if (wake) batch_waiting_.notify_one();
    if (start) start_worker();
}

void StreamCompressor::start_worker() {
    // Without another thread the caller compresses every stream itself.
    try {
        workers_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
    }
}

void StreamCompressor::work() {
    FlateEncoder encoder;
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        batch_waiting_.wait(lock, [&] { return stopping_ || waiting_count_ > 0; });
        --idle_;
        if (stopping_) return;
        // A reference, which the queue's growth leaves valid.
        Batch& batch = *std::ranges::find(batches_, State::waiting, &Batch::state);
        batch.state = State::taken;
        --waiting_count_;
        lock.unlock();
        compress(encoder, batch);
        lock.lock();
        batch.state = State::done;
        if (front_waited_for_) batch_done_.notify_one();
    }
}

bool StreamCompressor::front_done() {
    const std::lock_guard lock(mutex_);
    return batches_.front().state == State::done;
}

std::string_view StreamCompressor::front() {
    std::unique_lock lock(mutex_);
    Batch& batch = batches_.front();
    if (batch.state == State::open || batch.state == State::waiting) {
        if (batch.state == State::waiting) --waiting_count_;
        batch.state = State::taken;
        lock.unlock();
        compress(encoder_, batch);
        lock.lock();
        batch.state = State::done;
    }
    front_waited_for_ = true;
    batch_done_.wait(lock, [&] { return batch.state == State::done; });
    front_waited_for_ = false;
    if (batch.failure) std::rethrow_exception(batch.failure);
    return batch.compressed[first_];
}

void StreamCompressor::pop() {
    const std::lock_guard lock(mutex_);
    Batch& batch = batches_.front();
    // As many as the streams that may wait at once are kept for their room.
    for (std::string* used : {first_ < batch.data.size() ? &batch.data[first_] : nullptr, &batch.compressed[first_]})
        if (used != nullptr && spare_.size() < most_spares) spare_.push_back(std::move(*used));
    --size_;
    if (++first_ == batch.compressed.size()) {
        batches_.pop_front();
        first_ = 0;
    }
}

}  // namespace moonleaf
