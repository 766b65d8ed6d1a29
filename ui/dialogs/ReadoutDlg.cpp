#include "ui/dialogs/ReadoutDlg.h"

#include <bit>

#include "engine/settings/LangStrings.h"
#include "engine/settings/TextConversion.h"
#include "ui/ResourceIds.h"
#include "ui/dialogs/ReadoutTexts.h"

namespace {

constexpr UINT kMsgReadoutValue = kWmApp + 0x1200;  // WPARAM: the value's bits
constexpr UINT_PTR kCloseTimer = 1;
constexpr UINT kClosePollMs = 500;
constexpr int kCaptionText = 120;

static_assert(sizeof(WPARAM) == sizeof(double), "the value travels in WPARAM");

}

BEGIN_MESSAGE_MAP(CReadoutDlg, CDialog)
    ON_WM_TIMER()
    ON_MESSAGE(kMsgReadoutValue, &CReadoutDlg::OnValueArrived)
END_MESSAGE_MAP()

CReadoutDlg::CReadoutDlg() : CDialog(IDD_MEASUREMENT_READOUT), m_engine(std::make_unique<CReadoutEngine>()) {}

// The engine's destructor stops a readout still running and waits for its thread.
CReadoutDlg::~CReadoutDlg() = default;

bool CReadoutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_text = ::GetDlgItem(m_hWnd, IDC_READOUT_VALUE);
    ::SetWindowTextW(m_text, L"Starting...");
    SetWindowText(GetLangString(kCaptionText));
    CenterWindow();
    m_valueTarget = m_hWnd;
    if (!m_engine->Start(this))
        ::SetWindowTextW(m_text, L"No data");  // no single-shot capture or the counter is in use
    return true;
}

void CReadoutDlg::OnOK()
{
    RequestStop();
}

void CReadoutDlg::OnCancel()
{
    RequestStop();
}

void CReadoutDlg::RequestStop()
{
    m_engine->Stop();
    SetTimer(kCloseTimer, kClosePollMs);
}

void CReadoutDlg::OnTimer(UINT_PTR id)
{
    if (id != kCloseTimer || !m_engine->IsFinished())
        return;
    KillTimer(kCloseTimer);
    EndDialog(IDOK);
}

void CReadoutDlg::OnReadoutValue(double value)
{
    // Posted, never sent: the thread must not wait for a window whose dialog may be waiting for the thread.
    // A value posted after the window has gone is dropped with it.
    ::PostMessageW(m_valueTarget, kMsgReadoutValue, std::bit_cast<WPARAM>(value), 0);
}

LRESULT CReadoutDlg::OnValueArrived(WPARAM wParam, LPARAM)
{
    const int reading = ++dialogs::g_readoutCounter;
    const std::string text = dialogs::LiveReadoutText(reading, std::bit_cast<double>(wParam), m_engine->GetUnit());
    ::SetWindowTextW(m_text, AnsiToCString(text));
    return 0;
}
