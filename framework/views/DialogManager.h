#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "framework/foundation/SingletonMono.h"
#include "framework/views/Dialog.h"

// Keeps the dialogs and shows them over the current view. Dialogs have no stack.
class DialogManager : public SingletonMono<DialogManager> {
public:
    void Start() override;
    // Makes the next dialog from resources that is not made yet.
    void Update() override;

    Dialog* Show(const std::string& dialogName) { return ShowWithParams(dialogName, {}); }
    Dialog* ShowWithParams(const std::string& dialogName, const eng::MethodArgs& params);

    Dialog* FindDialog(const std::string& dialogName) const { return FindDialog<Dialog>(dialogName); }
    // The registered dialog of that name if it is a T; logs and yields null for an unknown name.
    template <class T>
    T* FindDialog(const std::string& dialogName) const {
        const auto& dialogs = Dialogs();
        auto it = dialogs.find(dialogName);
        if (it == dialogs.end() || !it->second) {
            eng::Debug::LogError("FindView - " + dialogName + " view does not exist!!");
            return nullptr;
        }
        return dynamic_cast<T*>(it->second.get());
    }
    // The dialog on screen that was shown last, or null.
    Dialog* TopDialog() const;
    // The first active dialog below the manager with that name, registered or not.
    Dialog* FindInChildren(const std::string& dialogName) const;
    void RegisterDialog(Dialog* dialog);
    void LoadFromChildren();

    // The registered dialog of that name, or null (without FindDialog's error line).
    Dialog* Registered(const std::string& dialogName) const;

private:
    void LoadPending(size_t count);
    // The registered dialogs, those not made yet included (they are made first).
    const std::map<std::string, eng::Ref<Dialog>>& Dialogs() const;

    std::map<std::string, eng::Ref<Dialog>> dialogs_;
    // Resource paths of dialogs not made yet. The main scene's load would otherwise make them all
    // in its one frame: they come one a frame after Start, and all at once when one is asked for.
    std::vector<std::string> pending_;
};
