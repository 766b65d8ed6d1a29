#pragma once
// The result values that some documents add to the "Data" element of the file header. Doubles are written
// with every significant digit, so a value survives the file unchanged whatever its size (a burst length
// of microseconds, a gap of 2.2e-308 s).
class TiXmlElement;

void WriteDoubleAttribute(TiXmlElement& element, const char* name, double value);
// false, and value untouched, when the attribute is missing or holds no number.
bool ReadDoubleAttribute(const TiXmlElement& element, const char* name, double& value);
