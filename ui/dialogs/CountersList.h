#pragma once
// The instrument selection dialog: the counters the bus library found, as a tree of bus kind, driver and
// device; OK connects the selected one. Its check box "Use instrument settings" keeps the counter's present
// settings (no reset) and goes back to the caller.
#include "framework/win32/ControlsBasic.h"
#include "framework/win32/ControlsImageList.h"
#include "framework/win32/ControlsTreeCtrl.h"
#include "framework/win32/Dialog.h"

class CCountersList : public CDialog {
public:
    static constexpr int kBusKinds = 3;
    static constexpr int kDriverKinds = 4;

    CCountersList(bool* useInstrumentSettings, CWnd* parent);
    bool OnInitDialog() override;
    void OnOK() override;

    CTreeCtrl& Tree() { return m_tree; }

protected:
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    void OnSelectionChanged(NMHDR* header, LRESULT* result);
    void OnTreeDoubleClick(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void FillTree();
    HTREEITEM BusNode(int bus);
    HTREEITEM DriverNode(int bus, int driver);
    void ExpandAll(HTREEITEM item);
    void Layout();

    CButton m_ok;
    CTreeCtrl m_tree;
    CImageList m_images;
    CButton m_useInstrumentSettings;
    bool* m_result;
    HTREEITEM m_busNodes[kBusKinds] = {};
    HTREEITEM m_driverNodes[kBusKinds * kDriverKinds] = {};
};
