/*
 * Gives the views' settings participant, which resets the contour options on load, and titled
 * copies of the axis defaults.
 */
#include "ViewOptions.h"

SettingsParticipant ViewOptionsParticipant(ViewOptions& options, const ProgramSettings& program) {
    SettingsParticipant participant;
    // Captured by reference, so both records must outlive the participant.
    participant.load = [&options, &program](const IniStore&) {
        Contour_Module::SetContourDefaults(options.Contour, program.DefaultFont, program.DefaultColor);
        return Outcome::Ok();
    };
    participant.defaults = [&options](const IniStore&) {
        // Copied before the flags clear, so measured points keep their symbols and labels.
        options.MeasuredPost = options.Contour.PointPost;
        options.Contour.PointPost.ShowSymbols = false;
        options.Contour.PointPost.ShowLabels = false;
    };
    return participant;
}

ValueAxis TitledAxis(const ValueAxis& defaults, std::string_view title) {
    ValueAxis axis = defaults;
    axis.Title.Caption = title;
    return axis;
}
