#pragma once

#include <windows.h>

#include <string>

namespace guitest {

// Where the refused creation fails: at once (the hook says no before the window sees a message),
// or after WM_NCCREATE, when the window's WM_CREATE answers -1 as a class whose own creation step
// fails does. The window object has then been attached to the window and sees it destroyed.
enum class RefuseStage { AtCreation, AfterNcCreate };

// Refuses the creation of every window of one class on this thread (a CBT hook), as a failing
// system would, for the scope. One at a time.
class RefuseWindowCreation {
public:
    explicit RefuseWindowCreation(std::wstring className, RefuseStage stage = RefuseStage::AtCreation);
    ~RefuseWindowCreation();
    RefuseWindowCreation(const RefuseWindowCreation&) = delete;
    RefuseWindowCreation& operator=(const RefuseWindowCreation&) = delete;
    bool Active() const { return m_hHook != nullptr; }

private:
    static LRESULT CALLBACK Hook(int nCode, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK FailCreate(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

    HHOOK m_hHook;
};

} // namespace guitest
