#pragma once

#include "HtmlBuffer.h"

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>

namespace html_wizard {

// Builds pieces of output one ahead of their reader, on a thread of its own: while the reader
// writes one piece, the next one is being built. `fill` is given the two buffers in turn and
// appends the next piece to the one it is given (already emptied); a piece left empty ends the
// output.
class PieceProducer {
public:
    using Fill = std::function<void(HtmlBuffer&)>;
    PieceProducer(Fill fill, HtmlBuffer& first, HtmlBuffer& second);
    // Stops the thread, also half way through the output.
    ~PieceProducer();
    PieceProducer(const PieceProducer&) = delete;
    PieceProducer& operator=(const PieceProducer&) = delete;

    // The next piece, valid until the next call; empty at the end. Throws what `fill` threw.
    std::string_view next();

private:
    void run();

    Fill m_fill;
    HtmlBuffer* m_buffers[2];
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::size_t m_built = 0; // pieces built
    std::size_t m_freed = 0; // pieces the reader is done with
    bool m_reading = false;  // the reader holds piece m_freed
    bool m_stop = false;
    std::exception_ptr m_failure;
    std::thread m_thread;
};

} // namespace html_wizard
