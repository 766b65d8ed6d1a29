#pragma once
// Connecting and disconnecting the counter. One instrument at a time is connected; while none is, the
// program is offline.
#include <memory>

class CInstrument;
namespace lib488 {
class ILink;
}

// A new instrument on the link when its identification names a supported counter, else null and the
// link stays with the caller.
std::unique_ptr<CInstrument> CreateInstrument(lib488::ILink* link);

// Makes the counter on the link the connected instrument: sets the link's time-out from the setting
// "GPIBtimeout" (1000 ms without it), resets the counter when asked, switches its display off, reads the
// input names from "inputs.xml" in the data folder, starts the signal monitor and shows the model
// "online". Null when the counter is not supported, or while another instrument is connected; the link
// then stays with the caller.
CInstrument* ConnectInstrument(lib488::ILink* link, bool reset);

// Stops the signal monitor (keeping its mode in the setting "CheckSignalMode"), stops the run that claims
// the counter and waits until nothing else talks to it, switches the counter's display back on, deletes the
// instrument (which hands its link back) and shows "Offline". Every reference to the instrument turns null
// before it is deleted.
void DisconnectInstrument();

// The connected instrument, or null while offline.
CInstrument* GetCurrentInstrument();
