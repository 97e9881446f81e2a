#pragma once

#include <windows.h>

#include <string>

namespace guitest {

// Refuses the creation of every window of one class on this thread (a CBT hook), as a failing
// system would, for the scope. One at a time.
class RefuseWindowCreation {
public:
    explicit RefuseWindowCreation(std::wstring className);
    ~RefuseWindowCreation();
    RefuseWindowCreation(const RefuseWindowCreation&) = delete;
    RefuseWindowCreation& operator=(const RefuseWindowCreation&) = delete;
    bool Active() const { return m_hHook != nullptr; }

private:
    static LRESULT CALLBACK Hook(int nCode, WPARAM wParam, LPARAM lParam);

    HHOOK m_hHook;
};

} // namespace guitest
