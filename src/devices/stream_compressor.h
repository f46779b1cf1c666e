// The compression of a document's streams beside its drawing: each stream
// stands alone (the encoder's output depends on its data only), so while
// the main thread draws the next page, worker threads compress the pages
// drawn before, and the writer takes the results in the order the streams
// were handed over. The streams go to the workers in batches, and a
// document of a few pages starts no thread: the caller compresses any
// stream it needs that no worker has taken.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "devices/flate_encoder.h"

namespace moonleaf {

class StreamCompressor {
public:
    // At most most_workers threads; with none, every stream is compressed by
    // the caller of front. Without a number, some of the machine's other
    // cores: the encoder takes about as long as the drawing of the pages,
    // so that one keeps up with it, two with room.
    StreamCompressor() = default;
    explicit StreamCompressor(unsigned most_workers) : most_workers_(most_workers) {}
    StreamCompressor(const StreamCompressor&) = delete;
    StreamCompressor& operator=(const StreamCompressor&) = delete;
    // Stops the workers once their batches are done, and waits for them.
    ~StreamCompressor();

    // Hands over a copy of the data to compress.
    void push(std::string_view data);
    // Streams handed over and not yet popped.
    std::size_t size() const { return size_; }
    // Whether the oldest stream is compressed, so that front will not wait.
    bool front_done();
    // The oldest stream compressed: compressed here (with the rest of its
    // batch) if no worker has taken it, else when its worker is done. Valid
    // until pop. A failure of the encoder is thrown here.
    std::string_view front();
    void pop();

private:
    // A page is compressed in a few microseconds, about what waking a thread
    // costs: the streams go to the workers a batch at a time.
    enum class State { open, waiting, taken, done };
    struct Batch {
        std::vector<std::string> data;        // none for a batch compressed as it came
        std::vector<std::string> compressed;  // one for each stream, once done
        std::exception_ptr failure;
        State state = State::open;  // open: the caller is still adding to it
    };

    // A string with the room of one popped before.
    std::string spare();
    bool may_start_worker();
    void start_worker();
    void work();
    static void compress(FlateEncoder& encoder, Batch& batch);

    // Asked of the machine when a worker is first wanted.
    std::optional<unsigned> most_workers_;
    // Guards the queue and the batches' states; a batch's data and results
    // belong to whoever took it, or to the caller while it is open.
    std::mutex mutex_;
    std::condition_variable batch_waiting_;
    std::condition_variable batch_done_;
    // References to batches stay valid while others are added and removed
    // at the ends.
    std::deque<Batch> batches_;
    std::size_t first_ = 0;  // the front stream's place in the first batch
    std::size_t size_ = 0;
    std::size_t handed_over_ = 0;  // bytes of all the streams pushed
    std::size_t waiting_count_ = 0;  // batches no one has taken
    unsigned idle_ = 0;              // workers waiting for a batch
    bool front_waited_for_ = false;  // the caller waits in front
    bool stopping_ = false;
    std::vector<std::thread> workers_;
    FlateEncoder encoder_;  // the caller's
    std::vector<std::string> spare_;  // the strings of popped streams, for their room
};

}  // namespace moonleaf
