/*
 * Maps leaf keys of the section tree to factories of their parameter forms, kept in one static map
 * that is built on first use. CreateFormDescription makes a new form on each call, and
 * FormLeafKeys lists the keys.
 */
#include "FormCatalogue.h"

#include <functional>
#include <map>

#include "frmGP_Title.h"
#include "frmSS_Pipe.h"

namespace {

const std::map<std::string, std::function<std::unique_ptr<ParamFormDescription>()>>& Catalogue() {
    static const std::map<std::string, std::function<std::unique_ptr<ParamFormDescription>()>> forms = {
        {"GP_TITL", [] { return std::make_unique<frmGP_Title>(); }},
        {"SS_PIPE", [] { return std::make_unique<frmSS_Pipe>(); }},
    };
    return forms;
}

}  // namespace

std::unique_ptr<ParamFormDescription> CreateFormDescription(const std::string& leafKey) {
    const auto it = Catalogue().find(leafKey);
    // An unknown key gives nullptr; it adds no entry to the map.
    return it == Catalogue().end() ? nullptr : it->second();
}

std::vector<std::string> FormLeafKeys() {
    std::vector<std::string> keys;
    // The keys come out in the map's sorted order, so GP_TITL comes before SS_PIPE.
    for (const auto& [key, make] : Catalogue()) keys.push_back(key);
    return keys;
}
