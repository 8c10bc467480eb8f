#include "ParameterForm.h"

struct ParameterForm::Impl {
    std::string kind;
    EditorPrompts* prompts = nullptr;
    bool dirty = false;
    bool loaded = false;
};

std::unique_ptr<ParameterForm> ParameterForm::Create(const std::string&, EditorPrompts&, QWidget*) { return nullptr; }

ParameterForm::ParameterForm(std::string kind, EditorPrompts& prompts, QWidget* parent)
    : QWidget(parent), d_(std::make_unique<Impl>()) {
    d_->kind = std::move(kind);
    d_->prompts = &prompts;
}
ParameterForm::~ParameterForm() = default;
const std::string& ParameterForm::Kind() const { return d_->kind; }
bool ParameterForm::bDirty() const { return d_->dirty; }
void ParameterForm::setbDirty(bool value) { d_->dirty = value; }
void ParameterForm::Load() { d_->loaded = true; }
bool ParameterForm::IsLoaded() const { return d_->loaded; }
void ParameterForm::setText() {}
bool ParameterForm::setValue() { return true; }
bool ParameterForm::Unload() {
    d_->loaded = false;
    emit Closed();
    return true;
}
bool ParameterForm::DesignedMaximised() const { return false; }
