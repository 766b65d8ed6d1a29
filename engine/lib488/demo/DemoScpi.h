#pragma once
// How the simulated counter reads a command line: program units separated by ';', each a header (kept in
// its short form, lower case, without the leading colon), a query mark and the parameters as written.
#include <string>
#include <string_view>
#include <vector>

struct DemoProgramUnit {
    std::string header;
    bool isQuery = false;
    std::string parameters;
};

// The short form of every node of a header: "FORMat:SMAX" and ":form:smax" both give "form:smax"; a node
// longer than four letters keeps four, or three when the fourth is a vowel; a numeric suffix stays.
std::string ScpiShortForm(std::string_view header);

// The units of a command line; ';' inside quotes does not separate, empty units are left out.
std::vector<DemoProgramUnit> SplitProgramMessage(std::string_view message);
