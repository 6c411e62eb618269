#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/sdk/SdkTask.h"

namespace eng {

struct FirebaseNotification {
    std::string Title;
    std::string Body;
};

struct FirebaseMessage {
    std::string From;
    std::string Link;
    bool HasNotification = false;
    FirebaseNotification Notification;
    std::map<std::string, std::string> Data;
};

struct TokenReceivedEventArgs {
    std::string Token;
};
struct MessageReceivedEventArgs {
    FirebaseMessage Message;
};

// Stand-in of push messaging. Registration makes a token (kept in the data folder, so it
// stays the same across runs) and raises TokenReceived on the main thread. Received
// messages are injected by dropping a file into the data folder (messagingInboxFile,
// default "push_inbox.json"): a JSON array of messages, or one message object, each
// {"from", "link", "notification": {"title", "body"}, "data": {key: text}}. Poll() reads
// and removes the file and raises MessageReceived for each message; a file that can't be
// read is renamed "<name>.rejected" and logged.
class FirebaseMessaging {
public:
    static inline Action<const TokenReceivedEventArgs&> TokenReceived;
    static inline Action<const MessageReceivedEventArgs&> MessageReceived;

    // Registers the device (once per run): the token arrives through TokenReceived.
    static void Register();
    static SdkTask<> SubscribeAsync(const std::string& topic);
    // Granted or denied by the services settings (messagingPermissionGranted).
    static SdkTask<> RequestPermissionAsync();
    static const std::vector<std::string>& subscribedTopics();
    static std::string token();

    // Delivers injected messages; called every frame by the services backend.
    static void Poll();

    // The first 6 characters and the length: tokens are credentials and never logged whole.
    static std::string Redact(const std::string& token);

    static void Reset();
};

}  // namespace eng
