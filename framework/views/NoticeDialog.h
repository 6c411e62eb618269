#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "framework/views/Dialog.h"

namespace eng {
class Text;
}

// A message with a close button.
class NoticeDialog : public Dialog {
public:
    eng::Ref<eng::Text> txtNotice;

    void OnWillShow(const eng::MethodArgs& params) override;
    void OnBack() { Hide(); }
    // The message shown last.
    const std::string& Message() const { return message_; }

    void Reflect(eng::Fields& f) override;
    void RegisterMethods(eng::MethodTable& t) override;

private:
    std::string message_;
};
