#pragma once

#include <deque>
#include <utility>
#include <vector>

namespace platform {

// The test seam of something that asks the user (a message box, a dialog) or the system (the
// printer). Scripted, nothing is shown: each request is recorded and answered with the next
// queued answer, or with the caller's fallback once the queue is empty.
template <typename Request, typename Answer> class ScriptedAnswers {
public:
    void setScripted(bool scripted) { m_scripted = scripted; }
    bool isScripted() const { return m_scripted; }

    void queueAnswer(Answer answer) { m_answers.push_back(std::move(answer)); }
    const std::vector<Request>& requests() const { return m_requests; }
    // Forgets the queued answers and the recorded requests; scripted or not stays.
    void reset() {
        m_answers.clear();
        m_requests.clear();
    }

    void record(Request request) { m_requests.push_back(std::move(request)); }
    // The next queued answer, `fallback` when none is left.
    Answer nextAnswer(Answer fallback) {
        if (m_answers.empty())
            return fallback;
        Answer next = std::move(m_answers.front());
        m_answers.pop_front();
        return next;
    }
    // Records `request` and takes the next answer.
    Answer answer(Request request, Answer fallback) {
        record(std::move(request));
        return nextAnswer(std::move(fallback));
    }

private:
    bool m_scripted = false;
    std::deque<Answer> m_answers;
    std::vector<Request> m_requests;
};

} // namespace platform
