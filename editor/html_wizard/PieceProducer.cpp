/*
 * A worker thread fills two buffers in turn while the reader takes the pieces out through next().
 * Both sides meet in m_built and m_freed under m_mutex and signal changes through m_changed, while
 * the filling itself runs outside the lock. The reader has to stop at the empty piece, because the
 * thread ends after building it.
 */
#include "PieceProducer.h"

namespace html_wizard {

PieceProducer::PieceProducer(Fill fill, HtmlBuffer& first, HtmlBuffer& second)
    : m_fill(std::move(fill)), m_buffers{&first, &second}, m_thread([this] { run(); }) {}

PieceProducer::~PieceProducer() {
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void PieceProducer::run() {
    try {
        for (std::size_t piece = 0;; ++piece) {
            {
                // Piece n goes where piece n - 2 was: the reader must be done with it.
                std::unique_lock lock(m_mutex);
                // Piece 2 reuses the buffer of piece 0, so it waits until m_freed is 1.
                m_changed.wait(lock, [&] { return m_stop || piece < m_freed + 2; });
                if (m_stop)
                    return;
            }
            HtmlBuffer& out = *m_buffers[piece % 2];
            out.reset();
            m_fill(out);
            {
                const std::lock_guard lock(m_mutex);
                m_built = piece + 1;
            }
            m_changed.notify_all();
            if (out.text().empty())
                return;
        }
    } catch (...) {
        {
            const std::lock_guard lock(m_mutex);
            m_failure = std::current_exception();
        }
        m_changed.notify_all();
    }
}

std::string_view PieceProducer::next() {
    std::unique_lock lock(m_mutex);
    if (m_reading) {
        ++m_freed;
        m_reading = false;
        lock.unlock();
        m_changed.notify_all();
        lock.lock();
    }
    m_changed.wait(lock, [&] { return m_failure || m_built > m_freed; });
    // Pieces built before a failure are handed out first; the exception comes only after them.
    if (m_built <= m_freed)
        std::rethrow_exception(m_failure);
    m_reading = true;
    return m_buffers[m_freed % 2]->text();
}

} // namespace html_wizard
