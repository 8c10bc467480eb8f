// The bathymetry of a control file's water bodies, one file per water body named by the document's
// "BTH FILE" card. The object is bound to the document it was made for; until its files have been
// read it holds nothing and writes nothing, so Save after a plain open leaves the bathymetry files
// alone.
#pragma once

#include <cstdint>
#include <string>

class clsControlFile;

class clsBthFile {
  public:
    explicit clsBthFile(clsControlFile* cf = nullptr) : CF(cf) {}

    // The document the bathymetry belongs to.
    clsControlFile* CF = nullptr;

    // Binds the object to `cf` and takes its water-body, branch, segment and layer counts. Relative
    // file names are from then on resolved against the control file's folder; the process's current
    // folder is left alone.
    void InitByCF(clsControlFile& cf);

    // The bathymetry file of water body `jw` (1-based) as a path to open: the document's name,
    // resolved against the control file's folder.
    std::string BathymetryPath(int32_t jw) const;
    // Any name the control file gives (a bathymetry file, "graph.npt"), resolved against its folder.
    std::string Resolve(const std::string& name) const;

    bool IsRead() const { return read_; }

    // Writes every water body's bathymetry file once they have been read; nothing until then.
    void WriteToFiles();

    int32_t NWB = 0;
    int32_t NBR = 0;
    int32_t IMX = 0;
    int32_t KMX = 0;

  private:
    bool read_ = false;
};
