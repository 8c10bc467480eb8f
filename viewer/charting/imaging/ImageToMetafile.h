// A bitmap as a Windows metafile: the WMF route of the image export.
//
// The file begins with the placeable header (the frame and its units per inch, from the image's
// resolution, so that readers draw the picture at its size on paper), then the metafile header; it
// sets the anisotropic mapping mode with a window of the frame's size, and holds the image as one
// StretchDIB record of 24-bit pixels drawn over the whole window. The pixels are written row by row
// as they are converted, without a copy of the image. The charting engine's metafile device writes
// charts as vector metafiles through the same entry point type (`MetafileWriter`); this one serves
// any bitmap.
#pragma once

#include <QImage>
#include <QSize>
#include <filesystem>
#include <functional>
#include <string>

#include "ImageCodecs.h"
#include "Outcome.h"

namespace GIS_Module {

// Writes a metafile of the image to the target: the whole previous content is replaced (through a
// temporary file renamed over it), or the target is left as it was when anything fails. `frame` is
// the logical extent in pixels; an empty frame (0 or less either way) takes the image's own size.
Outcome ImageToMetafile(const QImage& image, const std::filesystem::path& target, QSize frame = {});

// The bytes of that metafile.
Outcome EncodeImageAsWmf(const QImage& image, QSize frame, std::string& bytes);
Outcome EncodeImageAsWmf(const QImage& image, QSize frame, Imaging::ByteSink& sink);

// What a metafile writer offers the image export: the drawn image, the target and the frame.
using MetafileWriter = std::function<Outcome(const QImage&, const std::filesystem::path&, QSize)>;

}  // namespace GIS_Module
