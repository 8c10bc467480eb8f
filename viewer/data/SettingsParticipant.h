// One part of the viewer that keeps settings in the settings file "QX_NVL.ini".
//
// The file is owned as a whole by LoadSettings, InitDefaults and SaveSettings (ViewerSettings.h), but
// its sections belong to the libraries whose settings they hold: the program settings and the working
// settings here, the plot defaults and the series lines in the charting library, the views' options in
// the session. Each of them gives a participant, and the session lists the participants in the order
// in which their sections stand in the file, so that this library names nothing above it.
//
// A step that a participant leaves empty is skipped. A participant works on objects it was given when
// it was made; they must outlive it.
#pragma once

#include <functional>
#include <vector>

#include "IniStore.h"
#include "Outcome.h"

struct SettingsParticipant {
    // Once at start-up, after the file has been read into the store. A failure says why; the store is
    // then emptied, so that the participants after it start from their defaults (and the next exit
    // writes a fresh file).
    std::function<Outcome(const IniStore& store)> load;
    // At start-up after the load, and before every project is read: the fixed start values, then the
    // keys the store holds.
    std::function<void(const IniStore& store)> defaults;
    // At exit: the participant's sections into the store.
    std::function<void(IniStore& store)> save;
};

using SettingsParticipants = std::vector<SettingsParticipant>;
