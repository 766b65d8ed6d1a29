#pragma once
// Reading the program's XML files, and telling the user when one of them is damaged, so that nothing is
// lost or replaced without a word.
#include <string>

#include "engine/settings/XmlFile.h"

// A file the program ships in its data folder (capture parameters, rules, inputs). Returns as LoadXmlFile;
// a file that is there but cannot be read is reported once per run of the program, naming the file and why.
bool LoadSuppliedXmlFile(const std::string& path, TiXmlDocument& document, XmlEncoding encoding);

// A file the program keeps the user's values in (Settings.xml, CaptureParameters.xml). Returns as
// LoadXmlFile; a file that is there but cannot be read is moved aside as "<file>.damaged" (replacing an
// older one) and the user is told, so the defaults that take its place are never saved over it unseen.
bool LoadUserValuesXmlFile(const std::string& path, TiXmlDocument& document, XmlEncoding encoding);

// The name the damaged file keeps beside the new one.
std::string DamagedFileBackupPath(const std::string& path);
