#include "propgrid/core/PropertyLook.h"

#include "propgrid/core/PropertyValue.h"

CString TGXPropertyLook::GetDisplayString() { return m_value ? m_value->GetStringValue(nullptr) : CString(); }
