#pragma once
// The semicolon-separated export of a document: four header lines, an empty line, then one line
// "x; y;" per sample of the first series. Numbers carry up to 15 significant digits and look the same in
// every locale and both builds; lines end with "\r\n", so the file opens in a spreadsheet as it is.
#include <string>

class CFile;
class IData;

struct CsvHeader {
    std::string date;        // the document's time field (date and time)
    std::string instrument;  // the identification of the counter
    std::string data;        // the name of the first series
};

// Writes the export text of the series (none: no sample lines) to an open file. Throws CFileException
// when a write fails.
void WriteCsv(CFile& file, const CsvHeader& header, const IData* series);
