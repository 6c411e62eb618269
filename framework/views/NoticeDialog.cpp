#include "framework/views/NoticeDialog.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#if __has_include("engine/ui/Text.h")
#include "engine/ui/Text.h"
#define OD_HAS_UI_TEXT 1
#endif

void NoticeDialog::OnWillShow(const eng::MethodArgs& params) {
    message_.clear();
    if (!params.empty()) eng::detail::ArgCast(params[0], message_);
#ifdef OD_HAS_UI_TEXT
    if (auto* t = txtNotice.get()) t->SetText(message_);
#endif
}

void NoticeDialog::Reflect(eng::Fields& f) {
    Dialog::Reflect(f);
#ifdef OD_HAS_UI_TEXT
    f("txtNotice", txtNotice);
#endif
}

void NoticeDialog::RegisterMethods(eng::MethodTable& t) {
    Dialog::RegisterMethods(t);
    t.Add("OnBack", &NoticeDialog::OnBack);
}

REGISTER_COMPONENT(NoticeDialog)
