// What the bathymetry views need of the window that hosts them: the open document, its bathymetry
// object and the working copy the views show, the two merge buttons of the toolbar, and the questions
// and messages, which the host asks in its own way (and a test answers in its place).
#pragma once

class QString;
class QWidget;
class bthCommon;
class clsBthFile;
class clsControlFile;

class BthHost {
  public:
    enum class Icon { Information, Exclamation, Critical };

    virtual ~BthHost() = default;

    // The open document and its bathymetry; either may be missing.
    virtual clsControlFile* Document() = 0;
    virtual clsBthFile* Bathymetry() = 0;
    // The working copy, its selection and outlines; it outlives the views.
    virtual bthCommon& Work() = 0;

    virtual void EnableMergeSegButton(bool enabled) = 0;
    virtual void EnableMergeLayerButton(bool enabled) = 0;

    virtual void Tell(QWidget* parent, const QString& text, Icon icon) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool AskYesNo(QWidget* parent, const QString& text) = 0;
};
