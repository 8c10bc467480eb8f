// The main window's Animate button and "&Animate": the parameters chosen in the slots' lists become
// the animation's panels, and the animation window shows them; afterwards each panel's colour range goes
// back to its parameter.
#include <QApplication>
#include <QListWidget>

#include "Animation.h"
#include "frmAnimate.h"
#include "frmZE_Vuzo.h"

void frmZE_Vuzo::OpenAnimation() {
    Animation::ListSelection selection;
    for (int s = 1; s <= ViewerSession::kSlots; ++s) {
        // A file behind a closed tab gives no panel: its list cannot be seen to be chosen from.
        if (!session_.SlotInViews(s)) continue;
        const QListWidget* list = slotControls[static_cast<size_t>(s)].lstParameter;
        auto& texts = selection.lists[static_cast<size_t>(s)];
        auto& selected = selection.selected[static_cast<size_t>(s)];
        for (int row = 0; row < list->count(); ++row) {
            texts.push_back(list->item(row)->text().toStdString());
            if (list->item(row)->isSelected()) selected.push_back(row);
        }
        session_.Animation.branch[static_cast<size_t>(s)] = session_.Slot[static_cast<size_t>(s)].SelectedBranch;
    }
    if (const Outcome chosen = Animation::ChoosePanels(session_.Animation, selection, session_.Parameters); !chosen) {
        prompts_.Tell(this, QString::fromStdString(chosen.Message()), UserPrompts::Icon::Exclamation);
        return;
    }
    std::array<QString, 4> captions;
    for (size_t n = 0; n < session_.Animation.panels.size(); ++n) {
        const Animation::Panel& panel = session_.Animation.panels[n];
        captions[n] = QString::fromStdString(
            selection.lists[static_cast<size_t>(panel.slot)][static_cast<size_t>(panel.position)]);
    }
    ++session_.Options.AnimationCount;
    {
        frmAnimate view(session_, ViewServicesFor(), captions, this);
        if (const Outcome opened = view.Open(); !opened)
            prompts_.Tell(this, QString::fromStdString(opened.Message()), UserPrompts::Icon::Exclamation);
        else
            view.exec();
    }
    Animation::WriteBackRanges(session_.Animation, selection, session_.Parameters);
}
