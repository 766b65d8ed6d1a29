#pragma once
// The capture classes an instrument can create, and where their constructors are found. The capture
// modes live above the instrument layer, so each of them registers its constructor here at start-up;
// an instrument asks for the class that its model uses for a mode, and gets null while none is
// registered for it.
class CInstrument;
class ICapture;

enum class CaptureClass {
    Singleshot940,  // mode 0 on the first model
    Singleshot941,  // mode 0 on the second model
    Repetitive,     // mode 1
    Waveform,       // mode 2
    MDA,            // mode 5
    FM,             // mode 6
    Burst,          // mode 7
    TIE,            // mode 8, second model only
    FSK,            // mode 9, second model only
};
constexpr int kCaptureClassCount = 9;

// Builds a capture on the instrument; the caller owns it.
using CaptureCreator = ICapture* (*)(CInstrument& instrument);

// Registers (or, with null, removes) the constructor of a class. Done at start-up, before any capture is
// created; safe from any thread.
void RegisterCaptureCreator(CaptureClass captureClass, CaptureCreator creator);
// A new capture of the class on the instrument, or null when no constructor is registered.
ICapture* CreateRegisteredCapture(CaptureClass captureClass, CInstrument& instrument);
