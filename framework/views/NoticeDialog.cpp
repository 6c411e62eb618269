/*
 * Shows one message dialog in two forms: a plain notice, or a question with a second button.
 * Confirm arms the callbacks and shows the dialog; OnWillShow then moves them into place, and
 * closing runs the cancel one unless OnConfirm has cleared it. Notify queues texts shared by the
 * whole process, and ShowPending joins them into one notice as soon as a dialog exists.
 */
#include "framework/views/NoticeDialog.h"

#include <set>
#include <utility>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/FindObjectsOfType.h"
#include "engine/core/GameObject.h"
#include "engine/core/GlobalState.h"
#include "engine/platform/PageState.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/views/DialogManager.h"

namespace {

struct Notices {
    std::vector<std::string> pending;
    // Texts stay here after they were shown, which is how a repeat is recognised.
    std::set<std::string> told;
};
Notices& N() {
    static Notices n;
    // Enrolled once, on first use; the reset empties both the queue and the told texts, so a text
    // can be told again after it.
    [[maybe_unused]] static const bool enrolled =
        eng::GlobalState::Enrol("NoticeDialog notices", [] { N() = Notices{}; }, eng::GlobalState::Framework);
    return n;
}

// The close button alone in the middle, or beside the go-ahead one.
constexpr float kAloneWidth = 320.0f, kPairWidth = 250.0f, kPairOffset = 140.0f;

}  // namespace

void NoticeDialog::OnWillShow(const eng::MethodArgs& params) {
    message_.clear();
    if (!params.empty()) eng::detail::ArgCast(params[0], message_);
    if (auto* t = txtNotice.get()) t->SetText(message_);
    // Taking the armed callbacks leaves them empty, so the next plain show doesn't turn into the
    // old question.
    onConfirm_ = std::exchange(armed_, nullptr);
    onCancel_ = std::exchange(armedCancel_, nullptr);
    // Must follow the exchange above, because IsConfirmation reads onConfirm_.
    Layout(IsConfirmation());
}

void NoticeDialog::OnWillHide() {
    // Closed any other way than by its go-ahead button: the question was turned down.
    onConfirm_ = nullptr;
    // Emptied before the call, so a callback that hides this dialog again doesn't run twice.
    if (std::function<void()> cancel = std::exchange(onCancel_, nullptr)) cancel();
}

void NoticeDialog::OnConfirm() {
    std::function<void()> go = std::exchange(onConfirm_, nullptr);
    // Cleared before Hide, since OnWillHide would otherwise run the cancel callback as well.
    onCancel_ = nullptr;
    Hide();
    // Runs last, from a local copy, so it can open another question in this same dialog without
    // that being closed or overwritten here.
    if (go) go();
}

// A question makes the close button 250 wide at x -140, a plain notice 320 wide at x 0; its height
// and y stay as laid out.
void NoticeDialog::Layout(bool confirmation) {
    if (auto* ok = okButton ? dynamic_cast<eng::RectTransform*>(okButton->transform()) : nullptr) {
        ok->SetSizeDelta({confirmation ? kPairWidth : kAloneWidth, ok->sizeDelta().y});
        ok->SetAnchoredPosition({confirmation ? -kPairOffset : 0.0f, ok->anchoredPosition().y});
    }
    if (auto* t = txtOk.get()) t->SetText(confirmation ? cancelLabel_ : "OK");
    if (auto* b = confirmButton.get()) b->gameObject()->SetActive(confirmation);
    if (auto* t = txtConfirm.get()) t->SetText(confirmLabel_);
}

NoticeDialog* NoticeDialog::Confirm(const std::string& message, const std::string& confirmLabel,
                                    const std::string& cancelLabel, std::function<void()> onConfirm,
                                    std::function<void()> onCancel) {
    DialogManager* dm = DialogManager::Ins();
    auto* notice = dm ? dm->FindDialog<NoticeDialog>("Notice") : nullptr;
    if (!notice) return nullptr;
    notice->confirmLabel_ = confirmLabel;
    notice->cancelLabel_ = cancelLabel;
    // Armed before the show, because OnWillShow picks them up during it. An empty onConfirm gives
    // the plain layout.
    notice->armed_ = std::move(onConfirm);
    notice->armedCancel_ = std::move(onCancel);
    dm->ShowWithParams("Notice", {std::string(message)});
    return notice;
}

void NoticeDialog::Notify(const std::string& message) {
    // The insert fails for a text told before, and the repeat is dropped.
    if (!N().told.insert(message).second) return;
    N().pending.push_back(message);
    // Before the main scene there is no dialog manager yet, and asking for one would make it.
    const std::vector<DialogManager*> managers = eng::FindObjectsOfType<DialogManager>();
    // The text stays queued, and DialogManager::Start shows it.
    if (managers.empty()) return;
    if (auto* n = dynamic_cast<NoticeDialog*>(managers.front()->Registered("Notice"))) n->ShowPending();
}

bool NoticeDialog::HasPending() { return !N().pending.empty(); }

void NoticeDialog::ShowPending() {
    if (N().pending.empty()) return;
    std::string text;
    // "A" and "B" become one message with a blank line between them.
    for (const std::string& m : N().pending) text += (text.empty() ? "" : "\n\n") + m;
    // Emptied before the show, so a notice raised during it is queued afresh and not lost.
    N().pending.clear();
    eng::PageState::Set("notice", text);
    Show({std::move(text)});
}

void NoticeDialog::Reflect(eng::Fields& f) {
    Dialog::Reflect(f);
    f("txtNotice", txtNotice);
    f("okButton", okButton);
    f("txtOk", txtOk);
    f("confirmButton", confirmButton);
    f("txtConfirm", txtConfirm);
}

void NoticeDialog::RegisterMethods(eng::MethodTable& t) {
    Dialog::RegisterMethods(t);
    // OnBack is a name that BackButton accepts and OnConfirm is not, so the back key declines a
    // question.
    t.Add("OnBack", &NoticeDialog::OnBack);
    t.Add("OnConfirm", &NoticeDialog::OnConfirm);
}
