// Values that the whole editor shares: its title, its folder and the tools it starts.
#pragma once

#include <string>

// The title of the editor's message boxes and the name its per-user settings are filed under.
inline constexpr const char* kAppTitle = "QX_Control V3.7";

// The program's folder, ending in "/".
extern std::string AppFolder;
// The template control file that File > New reads.
extern std::string TemplatePath;
// The model, the model's pre-processor and the output viewer, as the settings file names them.
extern std::string ModelExePath;
extern std::string PreExePath;
extern std::string ViewerExePath;
