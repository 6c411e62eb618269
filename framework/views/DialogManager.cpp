/*
 * Registers the dialogs found below the manager, then makes the ones listed in resources. Update
 * makes one a frame, while a lookup by name through Dialogs first makes all that remain, so
 * callers don't notice the delay. Showing goes by name and leaves other dialogs open; the latest
 * show order decides which is on top.
 */
#include "framework/views/DialogManager.h"

#include <algorithm>

#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "framework/views/NoticeDialog.h"

void DialogManager::Start() {
    Ins();
    LoadFromChildren();
    // Only the paths are listed here. When a notice is waiting, the Registered call below makes
    // all of these dialogs at once.
    pending_ = eng::Resources::List("Dialogs");
    // Notices raised before there was a screen to show them on.
    if (NoticeDialog::HasPending())
        if (auto* notice = dynamic_cast<NoticeDialog*>(Registered("Notice"))) notice->ShowPending();
}

void DialogManager::Update() {
    if (!pending_.empty()) LoadPending(1);
}

const std::map<std::string, eng::Ref<Dialog>>& DialogManager::Dialogs() const {
    // The lookup is const to its callers, yet it may have to fill the map first.
    if (!pending_.empty()) const_cast<DialogManager*>(this)->LoadPending(pending_.size());
    return dialogs_;
}

// Reads the map directly, so asking for the top dialog doesn't make the pending ones.
Dialog* DialogManager::TopDialog() const {
    Dialog* top = nullptr;
    for (const auto& [dialogName, ref] : dialogs_)  // one not made yet is not on screen
        if (Dialog* d = ref.get(); d && d->IsShown() && (!top || d->shownOrder() > top->shownOrder())) top = d;
    return top;
}

Dialog* DialogManager::Registered(const std::string& dialogName) const {
    const auto& dialogs = Dialogs();
    auto it = dialogs.find(dialogName);
    return it == dialogs.end() ? nullptr : it->second.get();
}

Dialog* DialogManager::ShowWithParams(const std::string& dialogName, const eng::MethodArgs& params) {
    Dialog* dialog = Registered(dialogName);
    if (!dialog) {
        eng::Debug::Log("ShowDialog - " + dialogName + " dialog not loaded. Try Find In Children!!");
        // Catches an active child that was not registered; it is shown but stays unregistered.
        dialog = FindInChildren(dialogName);
        if (!dialog) {
            eng::Debug::LogError("ShowDialog - " + dialogName + " dialog does not exist!!");
            return nullptr;
        }
    }
    // Showing a dialog that is already open gives it a new order, which brings it to the top for
    // TopDialog.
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
    // Registering hides the dialog at once, which also runs its OnWillHide.
    dialog->Hide(true);
    dialogs_[dialog->name] = dialog;
}

void DialogManager::LoadFromChildren() {
    for (Dialog* d : gameObject()->GetComponentsInChildren<Dialog>(false)) RegisterDialog(d);
}

void DialogManager::LoadPending(size_t count) {
    // Taken off the list first: Registered() below must not come back here.
    const size_t n = std::min(count, pending_.size());
    const std::vector<std::string> paths(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(n));
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(n));
    for (const std::string& path : paths) {
        const eng::GameObject* prefab = eng::Resources::Load<eng::GameObject>(path);
        const Dialog* templ = prefab ? prefab->GetComponent<Dialog>() : nullptr;
        if (!templ || !templ->HasRectTransform()) continue;
        // A live dialog already registered under the name wins over the prefab; an entry whose
        // dialog is gone is filled again.
        if (auto it = dialogs_.find(templ->name); it != dialogs_.end() && it->second) continue;
        Dialog* d = eng::Instantiate(templ, transform());
        d->StretchToParent();
        RegisterDialog(d);
    }
}
