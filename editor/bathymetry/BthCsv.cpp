/*
 * Recognizes the comma-separated bathymetry layout by its title cell, quoted or not, and names
 * what separates a failed row: a semicolon in any field outranks a tab, even one in an earlier
 * field.
 */
#include "BthCsv.h"

#include "CsvText.h"

namespace BthCsv {

bool IsCsvTitle(std::string_view firstLine) {
    if (!firstLine.empty() && firstLine.front() == '"') firstLine.remove_prefix(1);
    return !firstLine.empty() && firstLine.front() == '$';
}

std::string ForeignSeparator(std::string_view line) {
    bool tab = false;
    for (const std::string& field : qx::SplitCsvLine(line, ",").fields) {
        if (field.find(';') != std::string::npos) return "semicolons";
        tab = tab || field.find('\t') != std::string::npos;
    }
    return tab ? "tabs" : std::string();
}

}  // namespace BthCsv
