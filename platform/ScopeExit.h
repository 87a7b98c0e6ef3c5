#pragma once

#include <utility>

namespace platform {

// Runs `action` when it leaves its scope, however it leaves: the end of a command that must
// always tidy up, also after a failure half way.
template <typename Action> class ScopeExit {
public:
    explicit ScopeExit(Action action) : m_action(std::move(action)) {}
    ~ScopeExit() { m_action(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    Action m_action;
};

} // namespace platform
