// The main window's Vectors and Contours: the longitudinal-profile window of a slot.
#include <QListWidget>

#include "PrinterPage.h"
#include "frmLongProfile.h"
#include "frmZE_Vuzo.h"

// Asks about landscape only when the page state's orientation is 1, the value the question calls
// portrait. It returns false just for Cancel, so the caller drops the open; No keeps the page as
// it is and still opens.
bool frmZE_Vuzo::OfferLandscape() {
    General_Utilities::PageSetup& page = session_.Page;
    if (page.PageOrientation != 1) return true;
    const UserPrompts::Answer answer =
        prompts_.Ask(this, {}, "Page orientation is set to Portrait.  Change to landscape for better viewing?",
                     UserPrompts::Buttons::YesNoCancel, UserPrompts::Icon::Question);
    if (answer == UserPrompts::Answer::Cancel) return false;
    // Yes turns the printer to landscape and stores 2 as the orientation. It then rereads the
    // printer's metrics and paper size, so the page width and height follow the new orientation.
    if (answer == UserPrompts::Answer::Yes) {
        printer_.setPageOrientation(QPageLayout::Landscape);
        page.PageOrientation = 2;
        General_Utilities::ReadPrinterMetrics(printer_, page.PageOrientation, page);
        const General_Utilities::PaperDimensions size = General_Utilities::GetPaperSize(page);
        page.PageWidth = size.width;
        page.PageHeight = size.height;
    }
    return true;
}

void frmZE_Vuzo::OpenLongProfile(int slot, int mode) {
    if (!LinkageSlots::ValidSlot(slot)) return;
    // Any mode other than 2 opens vectors.
    const LongProfile::Mode m = mode == 2 ? LongProfile::Mode::Contours : LongProfile::Mode::Vectors;
    int position = 0;
    // Contours need exactly one chosen parameter. Its list row becomes the window's position; for
    // example, the third row gives 2.
    if (m == LongProfile::Mode::Contours) {
        const QListWidget* list = slotControls[static_cast<size_t>(slot)].lstParameter;
        const QList<QListWidgetItem*> chosen = list->selectedItems();
        if (chosen.size() > 1) {
            prompts_.Tell(this, "You can only choose one parameter to Contour at a time.",
                          UserPrompts::Icon::Exclamation);
            return;
        }
        if (chosen.empty()) {
            prompts_.Tell(this, "Please select a constituent to contour!");
            return;
        }
        position = list->row(chosen.front());
    }
    // Asked only after the parameter check, so a wrong choice is reported before any page
    // question.
    if (!OfferLandscape()) return;
    if (m == LongProfile::Mode::Contours) {
        // A new contour window starts from the parameter's range.
        session_.Options.bRecomputeContours = true;
        session_.Options.Contour.ResetLevels = true;
    }
    frmLongProfile view(session_, slot, m, position, ViewServicesFor(), this);
    if (const Outcome opened = view.Open(); !opened) {
        prompts_.Tell(this, QString::fromStdString(opened.Message()), UserPrompts::Icon::Exclamation);
        return;
    }
    view.exec();
}
