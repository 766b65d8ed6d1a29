#pragma once
// Creating a parameter from a definition element of the capture-parameter files.
#include <memory>

#include "engine/settings/Parameter.h"

// The element's name gives the id, its "type" the class (1 to 5; 6 and others give none), its "scpi" the
// header, and the capture-parameter text of the id the display name. Value, limits, unit and entries are
// still to be read by the caller with CParameter::ReadXml on the same element. Null when the element has
// no usable name or type.
std::unique_ptr<CParameter> ParameterFromXml(const TiXmlElement& element);
