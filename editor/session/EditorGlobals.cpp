/*
 * Storage for the shared paths that the header declares extern.
 */
#include "EditorGlobals.h"

std::string AppFolder;
std::string TemplatePath;
std::string ModelExePath;
std::string PreExePath;
std::string ViewerExePath;
