#pragma once
// The simulated counter's bench follows the capture mode, so that each mode measures a signal it can analyse:
// modulation-domain capture a slow sinusoidal FM, FM capture a fast one, FSK capture two-level keying, burst
// capture bursts, every other mode the plain carrier. It changes nothing on a real counter.
void SelectDemoBenchForMode(int mode);
