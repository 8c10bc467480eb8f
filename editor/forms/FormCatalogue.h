// The parameter forms by the key of their leaf in the section tree.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ParamFormEngine.h"

// The form of a leaf, or nullptr when the leaf has no form in this version.
std::unique_ptr<ParamFormDescription> CreateFormDescription(const std::string& leafKey);
// The keys of the leaves that have a form.
std::vector<std::string> FormLeafKeys();
