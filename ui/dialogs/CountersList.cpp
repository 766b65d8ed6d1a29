/*
 * Finds the connected devices, lets the user pick one and tries to connect it. OnInitDialog has
 * the bus manager search, then FillTree hangs each device under a driver node, which hangs under a
 * bus node, and stores the device's ILinkInfo pointer as item data. That pointer steers the rest:
 * OnSelectionChanged enables OK only where it is set, and OnOK opens the link with it. The
 * manager's device list is therefore kept until OnDestroy clears it.
 */
#include "ui/dialogs/CountersList.h"

#include "engine/appservices/AppServices.h"
#include "engine/instruments/Connection.h"
#include "engine/lib488/Lib488.h"
#include "engine/settings/TextConversion.h"
#include "framework/win32/WinApp.h"
#include "ui/ResourceIds.h"

namespace {

// Indexed by the interface kind once KnownKind has limited it to 0 to 2, in step with kBusImages:
// kind 1 gives "GPIB" with image 2.
const wchar_t* const kBusNames[] = {L"Unknown", L"GPIB", L"USB"};
const int kBusImages[] = {0, 2, 3};
const wchar_t* const kDriverNames[] = {L"Unknown", L"VISA", L"488.2", L"CEC488"};
const int kDriverImages[] = {0, 4, 5, 6};
constexpr int kDeviceImage = 1;
// Images 0 to 6: unidentified, device, GPIB, USB, VISA, NI-488.2, CEC 488.
const UINT kIcons[] = {IDI_UNIDENTIFIED, IDI_DEVICE, IDI_GPIB, IDI_USB, IDI_VISA, IDI_NI4882, IDI_CEC488};

// A kind that a back end reports outside the known ones counts as unknown.
int KnownKind(int kind, int count)
{
    // With a count of 3, kind 2 stays 2, while 3 and -1 both become 0, so the result can index the
    // name, image and node arrays.
    return kind >= 0 && kind < count ? kind : 0;
}

}

BEGIN_MESSAGE_MAP(CCountersList, CDialog)
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_NOTIFY(TVN_SELCHANGEDW, IDC_INSTRUMENT_TREE, &CCountersList::OnSelectionChanged)
    ON_NOTIFY(NM_DBLCLK, IDC_INSTRUMENT_TREE, &CCountersList::OnTreeDoubleClick)
END_MESSAGE_MAP()

CCountersList::CCountersList(bool* useInstrumentSettings, CWnd* parent)
    : CDialog(IDD_INSTRUMENTS, parent), m_result(useInstrumentSettings)
{
}

bool CCountersList::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_ok.SubclassDlgItem(IDOK, this);
    m_tree.SubclassDlgItem(IDC_INSTRUMENT_TREE, this);
    m_useInstrumentSettings.SubclassDlgItem(IDC_USE_INSTRUMENT_SETTINGS, this);
    m_ok.EnableWindow(false);
    m_useInstrumentSettings.SetCheck(*m_result ? BST_CHECKED : BST_UNCHECKED);
    if (lib488::IManager* manager = GetBusManager()) {
        manager->FindDevices();
        FillTree();
        Layout();
        // The root's child's child is a device, below its bus and driver. Selecting it notifies
        // OnSelectionChanged, which enables the OK button that was disabled above.
        HTREEITEM first = m_tree.GetChildItem(m_tree.GetChildItem(m_tree.GetRootItem()));
        if (manager->GetDeviceCount() > 0 && first)
            m_tree.SelectItem(first);
    }
    CenterWindow();
    return true;
}

void CCountersList::FillTree()
{
    m_images.DeleteImageList();
    m_images.Create(16, 16, ILC_COLOR16 | ILC_MASK, 7, 0);
    for (UINT icon : kIcons)
        m_images.Add(static_cast<HICON>(::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(icon), IMAGE_ICON,
                                                     16, 16, 0)));
    m_tree.SetImageList(&m_images, TVSIL_NORMAL);
    // These handles die with the items deleted below. A stale one would make BusNode or DriverNode
    // return a node that is gone.
    for (HTREEITEM& node : m_busNodes)
        node = nullptr;
    for (HTREEITEM& node : m_driverNodes)
        node = nullptr;
    m_tree.DeleteAllItems();
    lib488::IManager* manager = GetBusManager();
    for (unsigned i = 0; i < manager->GetDeviceCount(); ++i) {
        lib488::ILinkInfo* info = manager->GetDeviceInfo(i);
        if (!info)
            continue;
        const int bus = KnownKind(info->GetInterfaceKind(), kBusKinds);
        const int driver = KnownKind(info->GetDriverKind(), kDriverKinds);
        HTREEITEM device = m_tree.InsertItem(AnsiToCString(info->GetIdentification()), kDeviceImage, kDeviceImage,
                                             DriverNode(bus, driver));
        m_tree.SetItemData(device, reinterpret_cast<DWORD_PTR>(info));
    }
    ExpandAll(m_tree.GetRootItem());
}

HTREEITEM CCountersList::BusNode(int bus)
{
    if (!m_busNodes[bus])
        m_busNodes[bus] = m_tree.InsertItem(kBusNames[bus], kBusImages[bus], kBusImages[bus]);
    return m_busNodes[bus];
}

HTREEITEM CCountersList::DriverNode(int bus, int driver)
{
    // One slot for each pair: USB (2) with VISA (1) is 2 * 4 + 1 = 9, and the last is 2 * 4 + 3 =
    // 11. A driver used on two buses thus gets a node under each.
    HTREEITEM& node = m_driverNodes[bus * kDriverKinds + driver];
    if (!node)
        node = m_tree.InsertItem(kDriverNames[driver], kDriverImages[driver], kDriverImages[driver], BusNode(bus));
    return node;
}

void CCountersList::ExpandAll(HTREEITEM item)
{
    for (; item; item = m_tree.GetNextSiblingItem(item)) {
        ExpandAll(m_tree.GetChildItem(item));
        m_tree.Expand(item, TVE_EXPAND);
    }
}

void CCountersList::Layout()
{
    // WM_SIZE can arrive before OnInitDialog has attached the controls.
    if (!m_tree.m_hWnd)
        return;
    RECT client{};
    GetClientRect(&client);
    const int w = client.right;
    const int h = client.bottom;
    constexpr int kButtonWidth = 90;
    constexpr int kButtonHeight = 27;
    // In a client area 300 high the buttons take 263 to 290, the check box ends at 256 and the
    // tree at 235, which leaves 21 pixels for the box.
    const int buttonTop = h - 37;
    m_ok.MoveWindow(w / 2 - 135, buttonTop, kButtonWidth, kButtonHeight);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    if (cancel)
        cancel->MoveWindow(w / 2 + 45, buttonTop, kButtonWidth, kButtonHeight);
    RECT box{};
    m_useInstrumentSettings.GetWindowRect(&box);
    const int boxHeight = box.bottom - box.top;
    m_useInstrumentSettings.MoveWindow(5, buttonTop - 7 - boxHeight, box.right - box.left, boxHeight);
    m_tree.MoveWindow(5, 5, w - 10, h - 70);
}

void CCountersList::OnSize(UINT type, int cx, int cy)
{
    Default();
    Layout();
}

void CCountersList::OnSelectionChanged(NMHDR* header, LRESULT* result)
{
    const auto* change = reinterpret_cast<NMTREEVIEWW*>(header);
    m_ok.EnableWindow(change->itemNew.hItem && m_tree.GetItemData(change->itemNew.hItem) != 0);
    *result = 0;
}

void CCountersList::OnTreeDoubleClick(NMHDR*, LRESULT* result)
{
    OnOK();
    *result = 0;
}

void CCountersList::OnOK()
{
    // A double click on a bus or driver node also ends up here; the disabled button turns it away.
    if (!m_ok.IsWindowEnabled())
        return;
    *m_result = m_useInstrumentSettings.GetCheck() == BST_CHECKED;
    HTREEITEM selected = m_tree.GetSelectedItem();
    const auto* info = selected ? reinterpret_cast<const lib488::ILinkInfo*>(m_tree.GetItemData(selected)) : nullptr;
    lib488::IManager* manager = GetBusManager();
    if (!manager) {
        CDialog::OnOK();
        return;
    }
    lib488::ILink* link = info ? manager->OpenLink(info) : nullptr;
    // The flag means "keep the settings", so the argument is its opposite. It was stored above,
    // before the attempt, and keeps its new value even if connecting fails.
    if (link && ConnectInstrument(link, !*m_result)) {
        CDialog::OnOK();
        return;
    }
    // A link that was opened but not accepted is closed here; an accepted one stays open after the
    // dialog.
    if (link)
        manager->CloseLink(link);
    // The dialog stays open for another choice, and the next selection of a device enables OK
    // again.
    m_ok.EnableWindow(false);
    AppMessageBox(L"This version of Zelvane does not support selected instrument", kMbOk | kMbIconInformation);
}

void CCountersList::OnDestroy()
{
    if (lib488::IManager* manager = GetBusManager())
        manager->ClearDevices();
    Default();
}
