#pragma once
// Text in the settings files. They are declared "windows-1251" while the engine keeps its text in the
// ANSI code page, so every attribute a parameter writes or reads is converted on the way.
#include <string>

class CParameter;
class TiXmlElement;

std::string AnsiToSettingsText(const std::string& text);
std::string SettingsTextToAnsi(const std::string& text);

// CParameter::WriteXml into the element, in the files' code page; attributes the parameter does not write
// (such as "scpi") stay as they are.
void WriteParameterAttributes(const CParameter& parameter, TiXmlElement& element);
// CParameter::ReadXml of the element, its attributes converted to the ANSI code page first.
bool ReadParameterAttributes(CParameter& parameter, const TiXmlElement& element);
