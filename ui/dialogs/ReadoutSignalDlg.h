#pragma once
// The signal readout: period, pulse width and voltage extremes of inputs A and B, measured once by the
// signal-readout capture into the readout document. "STOP" ends the run early; once the values are shown the
// button reads "OK" and closes the dialog. The capture thread only posts to the dialog's window that the run
// has ended; the fields are written on the user-interface thread. Closing destroys the capture, which waits
// for its thread while serving the hand-overs the thread may still be making.
#include <string>

#include "engine/capture/ReadoutSignal.h"
#include "framework/win32/Dialog.h"
#include "ui/dialogs/ReadoutDoc.h"

class CReadoutSignalDlg : public CDialog, public IReadoutListener {
public:
    CReadoutSignalDlg();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // Writes the text of the value into the field: "No signal" when it was not measured.
    virtual void ShowValue(int controlId, double value, const std::string& unit);
    // On the capture thread, at the end of the run.
    void ShowResults() override;

protected:
    void OnDestroy();
    LRESULT OnResultsArrived(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // The values of both inputs into the fields, and the button back to "OK".
    void WriteResults();

    CReadoutSignal m_capture;
};
