#include "framework/views/NoticeDialog.h"

#include "engine/core/Fields.h"
#include "engine/ui/Text.h"

void NoticeDialog::OnWillShow(const eng::MethodArgs& params) {
    message_.clear();
    if (!params.empty()) eng::detail::ArgCast(params[0], message_);
    if (auto* t = txtNotice.get()) t->SetText(message_);
}

void NoticeDialog::Reflect(eng::Fields& f) {
    Dialog::Reflect(f);
    f("txtNotice", txtNotice);
}

void NoticeDialog::RegisterMethods(eng::MethodTable& t) {
    Dialog::RegisterMethods(t);
    t.Add("OnBack", &NoticeDialog::OnBack);
}
