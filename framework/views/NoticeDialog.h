#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "framework/views/Dialog.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

// A message with a close button; as a confirmation, with a second button that goes ahead.
class NoticeDialog : public Dialog {
public:
    eng::Ref<eng::Text> txtNotice;
    // The close button, its label, and the go-ahead button of a confirmation (hidden otherwise).
    eng::Ref<eng::Button> okButton;
    eng::Ref<eng::Text> txtOk;
    eng::Ref<eng::Button> confirmButton;
    eng::Ref<eng::Text> txtConfirm;

    void OnWillShow(const eng::MethodArgs& params) override;
    void OnWillHide() override;
    void OnBack() { Hide(); }
    // The go-ahead button: closes the dialog, then runs what was asked for.
    void OnConfirm();
    // The message shown last.
    const std::string& Message() const { return message_; }
    bool IsConfirmation() const { return static_cast<bool>(onConfirm_); }

    // Asks before something that can't be undone: the close button reads `cancelLabel` and runs
    // `onCancel` (the back key too); `confirmLabel` runs `onConfirm`. Null, having run neither,
    // when there is no notice dialog.
    static NoticeDialog* Confirm(const std::string& message, const std::string& confirmLabel,
                                 const std::string& cancelLabel, std::function<void()> onConfirm,
                                 std::function<void()> onCancel = {});
    // Tells the player something once per process (the same text again is dropped): at once
    // when the notice dialog is up, else as soon as it is.
    static void Notify(const std::string& message);
    // Notices told before there was a dialog to show them.
    static bool HasPending();
    // Shows what Notify kept back (the dialog manager calls it once the dialog is there).
    void ShowPending();

    void Reflect(eng::Fields& f) override;
    void RegisterMethods(eng::MethodTable& t) override;

private:
    void Layout(bool confirmation);

    std::string message_;
    std::function<void()> onConfirm_, onCancel_;
    std::function<void()> armed_, armedCancel_;  // the confirmation the next show turns into
    std::string confirmLabel_, cancelLabel_;
};
