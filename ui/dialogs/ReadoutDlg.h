#pragma once
// The measurement readout: the live value of the current single-shot function, one reading after another,
// until OK or Cancel. The readout engine measures on its own thread and posts every value to the dialog's
// window, so the text changes on the user-interface thread only; the dialog never waits for the engine's
// thread: after asking it to stop it looks every half second whether the thread has ended, and only then
// closes.
#include <memory>

#include "engine/capture/IReadoutHost.h"
#include "engine/capture/ReadoutEngine.h"
#include "framework/win32/Dialog.h"

class CReadoutDlg : public CDialog, public IReadoutHost {
public:
    CReadoutDlg();
    ~CReadoutDlg() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // On the engine's thread.
    void OnReadoutValue(double value) override;

protected:
    void OnTimer(UINT_PTR id);
    LRESULT OnValueArrived(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void RequestStop();

    HWND m_text = nullptr;
    HWND m_valueTarget = nullptr;  // the window the engine's thread posts to, set before the engine starts
    std::unique_ptr<CReadoutEngine> m_engine;
};
