#include "clsBthFile.h"

#include "Utilities.h"
#include "clsControlFile.h"

namespace {

// The name joined to the control file's folder unless it is absolute. Kept here so the library needs
// nothing of the shell.
std::string AgainstFolder(const std::string& controlFile, const std::string& name) {
    if (name.empty() || name.front() == '/') return name;
    const size_t slash = controlFile.rfind('/');
    return slash == std::string::npos ? name : controlFile.substr(0, slash + 1) + name;
}

}  // namespace

void clsBthFile::InitByCF(clsControlFile& cf) {
    CF = &cf;
    NWB = cf.GlobalParam.NWB();
    NBR = cf.GlobalParam.NBR();
    IMX = cf.GlobalParam.IMX1();
    KMX = cf.GlobalParam.KMX();
}

std::string clsBthFile::Resolve(const std::string& name) const {
    if (CF == nullptr) return name;
    return AgainstFolder(CF->CFFileName, std::string(Utilities::TrimBlanks(name)));
}

std::string clsBthFile::BathymetryPath(int32_t jw) const {
    if (CF == nullptr) return {};
    return Resolve(CF->FileNames.BTHFN(jw));
}

void clsBthFile::WriteToFiles() {
    if (!read_) return;
    // Reading and writing the bathymetry arrive with the bathymetry editor; until then nothing is
    // ever read, so there is nothing to write.
}
