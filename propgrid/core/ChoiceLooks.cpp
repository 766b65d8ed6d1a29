/*
 * Supplies each line's text, labels for boxes and choice texts for buttons; the tooltip repeats
 * that same text.
 */
#include "propgrid/core/ChoiceLooks.h"

#include "propgrid/core/ChoiceRules.h"

CString TGXPropertyChoiceLinesLook::GetTooltipString(int line) { return LineText(line); }

CString TGXPropertyMultiCheckboxLook::LineText(int line) { return gx::ChoiceLabel(m_value, line); }

CString TGXPropertyRadioButtonLook::LineText(int line) { return gx::ChoiceText(m_value, line); }
