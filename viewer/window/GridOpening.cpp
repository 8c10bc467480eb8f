// The main window's Grid button and "&Grid" (the grid viewer) and its Plan View button (the plan of the
// results): the grid window of the slot, shown modally.
#include "frmBathView.h"
#include "frmZE_Vuzo.h"

void frmZE_Vuzo::OpenGrid(int slot, bool results) {
    if (!gridMemory_) gridMemory_ = std::make_shared<PlanView::GridWindowMemory>();
    frmBathView view(session_, slot, ViewServicesFor(), *gridMemory_, results, this);
    if (const Outcome opened = view.Open(); !opened) {
        prompts_.Tell(this, QString::fromStdString(opened.Message()), UserPrompts::Icon::Exclamation);
        return;
    }
    view.exec();
}
