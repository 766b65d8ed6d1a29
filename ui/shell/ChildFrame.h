#pragma once
// The child frame of every document window; the framework's MDI child does all of it.
#include "framework/win32/MDIFrameWnd.h"

class CChildFrame : public CMDIChildWnd {};
