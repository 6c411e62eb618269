#include "framework/views/DialogManager.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "framework/views/NoticeDialog.h"

void DialogManager::Start() {
    Ins();
    LoadFromChildren();
    LoadFromResources();
    // Notices raised before there was a screen to show them on.
    if (auto* notice = dynamic_cast<NoticeDialog*>(Registered("Notice"))) notice->ShowPending();
}

Dialog* DialogManager::TopDialog() const {
    Dialog* top = nullptr;
    for (const auto& [dialogName, ref] : dialogs_)
        if (Dialog* d = ref.get(); d && d->IsShown() && (!top || d->shownOrder() > top->shownOrder())) top = d;
    return top;
}

Dialog* DialogManager::Registered(const std::string& dialogName) const {
    auto it = dialogs_.find(dialogName);
    return it == dialogs_.end() ? nullptr : it->second.get();
}

Dialog* DialogManager::ShowWithParams(const std::string& dialogName, const eng::MethodArgs& params) {
    Dialog* dialog = Registered(dialogName);
    if (!dialog) {
        eng::Debug::Log("ShowDialog - " + dialogName + " dialog not loaded. Try Find In Children!!");
        dialog = FindInChildren(dialogName);
        if (!dialog) {
            eng::Debug::LogError("ShowDialog - " + dialogName + " dialog does not exist!!");
            return nullptr;
        }
    }
    dialog->Show(params);
    return dialog;
}

Dialog* DialogManager::FindInChildren(const std::string& dialogName) const {
    for (Dialog* d : gameObject()->GetComponentsInChildren<Dialog>(false))
        if (d->name == dialogName) return d;
    return nullptr;
}

void DialogManager::RegisterDialog(Dialog* dialog) {
    if (!dialog) return;
    dialog->Hide(true);
    dialogs_[dialog->name] = dialog;
}

void DialogManager::LoadFromChildren() {
    for (Dialog* d : gameObject()->GetComponentsInChildren<Dialog>(false)) RegisterDialog(d);
}

void DialogManager::LoadFromResources() {
    for (const std::string& path : eng::Resources::List("Dialogs")) {
        const eng::GameObject* prefab = eng::Resources::Load<eng::GameObject>(path);
        const Dialog* templ = prefab ? prefab->GetComponent<Dialog>() : nullptr;
        if (!templ || !templ->HasRectTransform() || Registered(templ->name)) continue;
        Dialog* d = eng::Instantiate(templ, transform());
        d->StretchToParent();
        RegisterDialog(d);
    }
}
